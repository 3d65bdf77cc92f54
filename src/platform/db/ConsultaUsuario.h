#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/db/ReglaConsulta.h"
#include "platform/db/TraductorAccess.h"

namespace forrax {
class AppError;
}

namespace forrax::db {

class Conexion;

// The columns of the program's own tables that hold days or times: the local file keeps
// them as texts and declares them so. Given once when the program starts; a user's query
// on the local file then compares, sorts and groups them as days, which keeps their
// indexes in use.
void columnasDeDias(QSet<QString> nombres);

// The error of a query stopped before its end (by the user or by the time limit); a text
// the read-only path refuses raises kSoloLectura (ReglaConsulta.h).
inline constexpr int kConsultaDetenida = 3712;

// How a user's text is run.
struct OpcionesConsulta {
    // The text is written in the old program's SQL and is translated first (stored and
    // downloaded report definitions, what the author types); false for a text the
    // program wrote itself in the engine's SQL.
    bool textoAccess = true;
    // The most rows kept; the result says when there were more.
    int topeFilas = 100000;
    // A query still running after this many seconds is stopped; 0: no limit.
    int segundosMaximos = 0;
    // Called now and then while the query runs on the local file and between rows on
    // the server, for instance to let the window handle its stop button.
    std::function<void()> mientrasCorre = {};
};

struct ResultadoConsulta {
    QStringList columnas;               // the result's field names, marks included
    QVector<QVector<QVariant>> filas;   // the values as the database returns them
    bool recortada = false;             // there were more rows than the limit
};

class ConsultaUsuario;

// A user's query read forward a few rows at a time, for a window that shows a long
// result while it is still being read. It reads on its query's session: while it is
// open, that session runs nothing else, and opening another reading or running another
// query there ends it (it then reads no further row). Dropping it ends the query.
class LecturaUsuario {
public:
    LecturaUsuario() = default;
    LecturaUsuario(LecturaUsuario&&) noexcept = default;
    LecturaUsuario& operator=(LecturaUsuario&&) noexcept = default;
    ~LecturaUsuario();

    const QStringList& columnas() const { return columnas_; }
    // Up to `cuantas` more rows, fewer at the end; none once the result is read, the
    // limit of rows reached or the reading ended. Failures raise AppError as a query does.
    QVector<QVector<QVariant>> leer(int cuantas);
    // Every row has been read (or the limit reached).
    bool terminada() const;
    // The query gave more rows than the limit: the rows past it are not read.
    bool recortada() const { return recortada_; }

    struct Fuente;

private:
    friend class ConsultaUsuario;
    LecturaUsuario(ConsultaUsuario* consulta, QStringList columnas, std::shared_ptr<Fuente> fuente);

    ConsultaUsuario* consulta_ = nullptr;
    QStringList columnas_;
    std::shared_ptr<Fuente> fuente_;  // the statement being read, its session's settings
    int leidas_ = 0;
    bool recortada_ = false;
};

// The one way a text that a user wrote (a report option, a drill-down, a filter's
// choice list, the SQL test window) reaches the database: one statement that only
// reads the farm's own tables, checked by comprobarConsulta() on the text as the engine
// reads it, on a path that cannot write whatever the text holds, in a session of its own
// beside the program's connection. On the local file that session is opened read-only,
// and the statement is prepared under an authorizer that refuses every write, every
// function outside funcionPermitida() and every other database, and run with
// `query_only` on; on the server the session is read-only (on the farm's reports
// account when the settings name one), the statement is sent prepared, so that the
// server takes one statement only, and it runs inside a read-only transaction that is
// rolled back. Failures raise AppError: kSoloLectura for a text that the rule refuses,
// kSqlIntraducible for an old-program construct with no translation, kConsultaDetenida
// for a stopped query, and the engine's refusal in plain words otherwise.
class ConsultaUsuario {
public:
    explicit ConsultaUsuario(Conexion& conexion, OpcionesConsulta opciones = {});
    ~ConsultaUsuario();
    ConsultaUsuario(const ConsultaUsuario&) = delete;
    ConsultaUsuario& operator=(const ConsultaUsuario&) = delete;

    OpcionesConsulta& opciones() { return opciones_; }

    // The text as it goes to the engine (translated when it is in the old program's SQL).
    QString textoDelMotor(const QString& sql) const;
    // Runs the text and keeps at most the limit of rows.
    ResultadoConsulta leer(const QString& sql);
    // Runs the text and hands its rows over as they are read. The consulta must outlive it.
    LecturaUsuario abrir(const QString& sql);
    // The names of the result's columns, in order, read from the statement's description
    // without reading any row.
    QStringList columnas(const QString& sql);
    // Stops the query that is running: from any thread, or from `mientrasCorre`.
    void detener();

private:
    friend class LecturaUsuario;
    struct Sesion;
    Sesion& sesion();
    LecturaUsuario run(const QString& sql, bool rows);
    LecturaUsuario runLocal(const QString& sql, bool rows);
    LecturaUsuario runServer(const QString& sql, bool rows);
    // The next row of an open reading into `fila`; false past the last one.
    bool siguiente(LecturaUsuario::Fuente& fuente, QVector<QVariant>& fila);
    [[noreturn]] void raiseServerError(const AppError& error);
    // Whether the query is to stop now; calls `mientrasCorre` at most every few tens of ms.
    bool debeParar();
    [[noreturn]] void raiseStopped() const;
    static int progress(void* self);

    // The text checked last, as it goes to the engine: the designer lists and runs the
    // same option again and again.
    struct Comprobado {
        QString sql;
        bool textoAccess = false;
        QString texto;
    };
    const QString& comprobado(const QString& sql);
    // What the farm's tables hold in a column of that name, read from the database the
    // first time a translation asks.
    TipoValor tipoDeColumna(const QString& columna) const;

    Conexion& conexion_;
    OpcionesConsulta opciones_;
    std::optional<Comprobado> ultimo_;
    mutable std::optional<QHash<QString, TipoValor>> tiposColumnas_;
    std::unique_ptr<Sesion> sesion_;
    // The reading open on the session, ended when the session takes another query.
    std::weak_ptr<LecturaUsuario::Fuente> abierta_;
    std::atomic<bool> detener_{false};
    bool porTiempo_ = false;
    QElapsedTimer reloj_;
    qint64 ultimoAviso_ = 0;
};

// The engine's refusal of a user's text, said in plain words ("No existe la columna
// kilos"), with the engine's own text after it.
QString errorEnPalabras(const QString& textoDelMotor);

}  // namespace forrax::db

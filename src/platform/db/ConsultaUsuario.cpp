#include "platform/db/ConsultaUsuario.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/DbErrors.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/TraductorAccess.h"

namespace forrax::db {

// Outside the unnamed namespace: LecturaUsuario::Fuente, a member of a class of the
// header, holds one.
struct FinalizaConsulta {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using SentenciaConsulta = std::unique_ptr<sqlite3_stmt, FinalizaConsulta>;

namespace {

const QString kDetenida = QStringLiteral("La consulta se detuvo antes de terminar.");
const QString kPorTiempo = QStringLiteral("La consulta se detuvo porque pasaron %1 segundos sin que terminara.");
// How often, in ms, the caller's hook runs while a query runs.
constexpr qint64 kAvisoCadaMs = 50;
// SQLite's virtual-machine steps between two looks at the stop flag.
constexpr int kPasosEntreMiradas = 1000;

// The mode the server reads a user's text in: texts in single or double quotes with
// backslash escapes, names in backquotes, as comprobarConsulta() reads them whatever the
// server's own default says (ANSI_QUOTES, NO_BACKSLASH_ESCAPES).
const QString kModoSql = QStringLiteral("NO_ENGINE_SUBSTITUTION");

// What a column's declared type holds, as the old engine's "+" tells values apart.
TipoValor tipoDeclarado(const QString& declarado)
{
    const QString t = declarado.toUpper();
    const auto any = [&](std::initializer_list<const char*> parts) {
        return std::any_of(parts.begin(), parts.end(), [&](const char* p) { return t.contains(QLatin1String(p)); });
    };
    if (any({"CHAR", "TEXT", "CLOB"}))
        return TipoValor::Texto;
    if (any({"DATE", "TIME", "YEAR"}))
        return TipoValor::Fecha;
    if (any({"INT", "REAL", "DOUB", "FLOA", "DEC", "NUM"}))
        return TipoValor::Numero;
    return TipoValor::Desconocido;
}

// The local engine's last refusal, in plain words.
[[noreturn]] void raiseLocalRefusal(sqlite3* handle)
{
    throw AppError(AppError::kDatabaseError, errorEnPalabras(QString::fromUtf8(sqlite3_errmsg(handle))));
}

// Only reads of the file's own tables, with the functions a user's query may call, get
// past: every other action is refused while the statement is prepared. A refused
// function's name is kept in `refused`, for the message.
int authorize(void* refused, int action, const char*, const char* name, const char* database, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        return !database || qstrcmp(database, "main") == 0 ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        if (name && funcionPermitida(QString::fromUtf8(name)))
            return SQLITE_OK;
        *static_cast<QString*>(refused) = QString::fromUtf8(name ? name : "");
        return SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// A stop of the query the server is running, asked on a connection of its own.
void killQuery(const ConnectionSettings& settings, qint64 id)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("forrax-detener-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("KILL QUERY %1").arg(id));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

// The session of the user's queries, its own: a read-only transaction on the server
// never meets (and never commits) the program's own work, and the window that lets the
// user press "stop" while a query runs on the local file may meanwhile use the program's
// connection.
struct ConsultaUsuario::Sesion {
    Conexion conexion;
    std::atomic<qint64> id{0};  // on the server
    std::atomic<bool> corriendo{false};
};

// An open reading: on the local file its statement, stepped under query_only and the
// stop handler; on the server its cursor inside the read-only transaction.
struct LecturaUsuario::Fuente {
    sqlite3* handle = nullptr;
    SentenciaConsulta stmt;
    std::optional<Cursor> cursor;
    ConsultaUsuario::Sesion* sesion = nullptr;
    bool abierta = true;

    ~Fuente() { cerrar(); }

    // Ends the query and gives its session back as it was.
    void cerrar()
    {
        if (!std::exchange(abierta, false))
            return;
        stmt.reset();
        if (handle) {
            sqlite3_progress_handler(handle, 0, nullptr, nullptr);
            sqlite3_exec(handle, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
        }
        if (sesion) {
            cursor.reset();
            try {
                sesion->conexion.execute(QStringLiteral("ROLLBACK"));
            } catch (const AppError&) {
                // A session that cannot roll back has dropped: the server undid the transaction.
            }
            sesion->corriendo = false;
        }
    }
};

LecturaUsuario::LecturaUsuario(ConsultaUsuario* consulta, QStringList columnas, std::shared_ptr<Fuente> fuente)
    : consulta_(consulta), columnas_(std::move(columnas)), fuente_(std::move(fuente))
{
}

LecturaUsuario::~LecturaUsuario() = default;

bool LecturaUsuario::terminada() const
{
    return !fuente_ || !fuente_->abierta;
}

QVector<QVector<QVariant>> LecturaUsuario::leer(int cuantas)
{
    QVector<QVector<QVariant>> filas;
    if (terminada())
        return filas;
    try {
        QVector<QVariant> fila;
        while (filas.size() < cuantas) {
            if (!consulta_->siguiente(*fuente_, fila)) {
                fuente_->cerrar();
                break;
            }
            if (leidas_ == consulta_->opciones_.topeFilas) {
                recortada_ = true;
                fuente_->cerrar();
                break;
            }
            ++leidas_;
            filas << std::move(fila);
        }
    } catch (...) {
        fuente_->cerrar();
        throw;
    }
    return filas;
}

QString errorEnPalabras(const QString& motor)
{
    struct Forma {
        const char* pattern;
        const char* palabras;
    };
    static const Forma formas[] = {
        {R"(no such column: ([^\s]+))", "No existe la columna %1"},
        {R"(Unknown column '([^']+)')", "No existe la columna %1"},
        {R"(no such table: ([^\s]+))", "No existe la tabla %1"},
        {R"(Table '(?:[^'.]+\.)?([^']+)' doesn't exist)", "No existe la tabla %1"},
        {R"re(near "([^"]*)": syntax error)re", "Hay un error de escritura cerca de \"%1\""},
        {R"(syntax to use near '(.*)' at line)", "Hay un error de escritura cerca de \"%1\""},
        {R"(incomplete input)", "La consulta está incompleta"},
        {R"(ambiguous column name: ([^\s]+))", "La columna %1 está en más de una tabla: nómbrela con su tabla"},
        {R"(Column '([^']+)' in .* is ambiguous)", "La columna %1 está en más de una tabla: nómbrela con su tabla"},
        {R"(no such function: ([^\s]+))", "No existe la función %1"},
        {R"(FUNCTION (?:[^ .]+\.)?([^ ]+) does not exist)", "No existe la función %1"},
        {R"(wrong number of arguments to function ([^\s(]+))", "La función %1 no lleva esa cantidad de argumentos"},
        {R"(Incorrect parameter count in the call to native function '([^']+)')",
         "La función %1 no lleva esa cantidad de argumentos"},
        {R"(misuse of aggregate|Invalid use of group function)", "Una suma, promedio o cuenta está donde no corresponde"},
    };
    for (const Forma& forma : formas) {
        const QRegularExpression re(QString::fromUtf8(forma.pattern));
        const QRegularExpressionMatch m = re.match(motor);
        if (m.hasMatch()) {
            QString text = QString::fromUtf8(forma.palabras);
            if (text.contains(QLatin1String("%1")))
                text = text.arg(m.captured(1));
            return text + QStringLiteral(" (") + motor.trimmed() + QLatin1Char(')');
        }
    }
    return QStringLiteral("La base de datos no aceptó la consulta (") + motor.trimmed() + QLatin1Char(')');
}

ConsultaUsuario::ConsultaUsuario(Conexion& conexion, OpcionesConsulta opciones)
    : conexion_(conexion), opciones_(std::move(opciones))
{
}

ConsultaUsuario::~ConsultaUsuario()
{
    // A reading kept past its consulta reads nothing more.
    if (const std::shared_ptr<LecturaUsuario::Fuente> abierta = abierta_.lock())
        abierta->cerrar();
}

QString ConsultaUsuario::textoDelMotor(const QString& sql) const
{
    if (!opciones_.textoAccess)
        return sql;
    return traducirAccess(sql, conexion_.dialect(), [this](const QString& columna) { return tipoDeColumna(columna); });
}

namespace {

QSet<QString>& dias()
{
    static QSet<QString> nombres;
    return nombres;
}

}  // namespace

void columnasDeDias(QSet<QString> nombres)
{
    dias() = std::move(nombres);
}

TipoValor ConsultaUsuario::tipoDeColumna(const QString& columna) const
{
    if (!tiposColumnas_) {
        const Recordset filas = conexion_.query(
            conexion_.engine() == Engine::Sqlite
                ? QStringLiteral("SELECT p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                 "WHERE m.type IN ('table', 'view')")
                : QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                 "WHERE table_schema = DATABASE()"));
        QHash<QString, TipoValor> tipos;
        for (int i = 0; i < filas.RecordCount(); ++i) {
            const QString nombre = filas.at(i, 0).toString().toLower();
            TipoValor tipo = tipoDeclarado(filas.at(i, 1).toString());
            if (tipo == TipoValor::Texto && conexion_.engine() == Engine::Sqlite && dias().contains(nombre))
                tipo = TipoValor::Fecha;
            const auto otra = tipos.constFind(nombre);
            tipos.insert(nombre, otra == tipos.constEnd() || *otra == tipo ? tipo : TipoValor::Desconocido);
        }
        tiposColumnas_ = std::move(tipos);
    }
    return tiposColumnas_->value(columna, TipoValor::Desconocido);
}

ResultadoConsulta ConsultaUsuario::leer(const QString& sql)
{
    LecturaUsuario lectura = run(sql, true);
    ResultadoConsulta result{lectura.columnas(), {}, false};
    result.filas = lectura.leer(opciones_.topeFilas);
    lectura.leer(1);  // the row past the limit, if any, says the result was cut
    result.recortada = lectura.recortada();
    return result;
}

LecturaUsuario ConsultaUsuario::abrir(const QString& sql)
{
    return run(sql, true);
}

QStringList ConsultaUsuario::columnas(const QString& sql)
{
    return run(sql, false).columnas();
}

void ConsultaUsuario::detener()
{
    detener_ = true;
    // On the session's own account, which may always stop its own queries.
    if (sesion_ && sesion_->corriendo && sesion_->id != 0)
        killQuery(sesion_->conexion.settings(), sesion_->id);
}

ConsultaUsuario::Sesion& ConsultaUsuario::sesion()
{
    if (!sesion_) {
        ConnectionSettings settings = conexion_.settings();
        settings.readOnly = true;
        settings.createIfMissing = false;
        if (settings.engine == Engine::MariaDb && !settings.reportsUser.isEmpty()) {
            settings.user = settings.reportsUser;
            settings.password = settings.reportsPassword;
        }
        auto nueva = std::make_unique<Sesion>();
        nueva->conexion.open(settings);
        if (settings.engine == Engine::MariaDb)
            nueva->id = nueva->conexion.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        sesion_ = std::move(nueva);
    }
    return *sesion_;
}

bool ConsultaUsuario::debeParar()
{
    if (opciones_.segundosMaximos > 0 && reloj_.elapsed() > qint64(opciones_.segundosMaximos) * 1000)
        porTiempo_ = true;
    if (!porTiempo_ && !detener_ && opciones_.mientrasCorre && reloj_.elapsed() - ultimoAviso_ >= kAvisoCadaMs) {
        ultimoAviso_ = reloj_.elapsed();
        opciones_.mientrasCorre();
    }
    return porTiempo_ || detener_;
}

void ConsultaUsuario::raiseStopped() const
{
    throw AppError(kConsultaDetenida, porTiempo_ ? kPorTiempo.arg(opciones_.segundosMaximos) : kDetenida);
}

int ConsultaUsuario::progress(void* self)
{
    return static_cast<ConsultaUsuario*>(self)->debeParar() ? 1 : 0;
}

const QString& ConsultaUsuario::comprobado(const QString& sql)
{
    if (!ultimo_ || ultimo_->sql != sql || ultimo_->textoAccess != opciones_.textoAccess) {
        ultimo_.reset();
        const QString texto = textoDelMotor(sql);
        comprobarConsulta(texto, conexion_.engine(), conexion_.settings().database);
        ultimo_ = Comprobado{sql, opciones_.textoAccess, texto};
    }
    return ultimo_->texto;
}

LecturaUsuario ConsultaUsuario::run(const QString& sql, bool rows)
{
    // The session runs one query at a time: a reading still open ends here.
    if (const std::shared_ptr<LecturaUsuario::Fuente> abierta = abierta_.lock())
        abierta->cerrar();
    const QString texto = comprobado(sql);
    detener_ = false;
    porTiempo_ = false;
    ultimoAviso_ = 0;
    reloj_.start();
    return conexion_.engine() == Engine::Sqlite ? runLocal(texto, rows) : runServer(texto, rows);
}

LecturaUsuario ConsultaUsuario::runLocal(const QString& sql, bool rows)
{
    sqlite3* handle = sqliteHandle(sesion().conexion.database());
    if (!handle)
        raiseObjectClosed();

    // Three locks, each enough alone: query_only while rows are read, the authorizer,
    // and the statement's own word that it only reads. The reading turns the first and
    // the stop handler off when it ends.
    auto fuente = std::make_shared<LecturaUsuario::Fuente>();
    if (rows) {
        fuente->handle = handle;
        sqlite3_exec(handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    }
    QString refused;
    sqlite3_set_authorizer(handle, authorize, &refused);
    const auto authorizer = qScopeGuard([handle] { sqlite3_set_authorizer(handle, nullptr, nullptr); });
    sqlite3_progress_handler(handle, kPasosEntreMiradas, &ConsultaUsuario::progress, this);
    const auto progressOff = qScopeGuard([handle, rows] {
        if (!rows)
            sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    });

    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &raw, &tail);
    SentenciaConsulta stmt(raw);
    if (rc == SQLITE_AUTH && !refused.isEmpty())
        rechazarFuncion(refused);
    if (rc == SQLITE_AUTH)
        rechazarNoLectura();
    if (rc != SQLITE_OK)
        raiseLocalRefusal(handle);
    if (!stmt)
        rechazarNoLectura();
    // Nothing but blanks and comments may follow the statement.
    const char* end = utf8.constData() + utf8.size();
    while (tail && tail < end) {
        sqlite3_stmt* more = nullptr;
        const char* next = nullptr;
        rc = sqlite3_prepare_v2(handle, tail, int(end - tail), &more, &next);
        SentenciaConsulta second(more);
        if (rc != SQLITE_OK || second)
            rechazarNoLectura();
        if (next == tail)
            break;
        tail = next;
    }
    if (!sqlite3_stmt_readonly(stmt.get()) || sqlite3_column_count(stmt.get()) == 0)
        rechazarNoLectura();

    QStringList columnas;
    const int count = sqlite3_column_count(stmt.get());
    for (int i = 0; i < count; ++i)
        columnas << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
    if (!rows)
        return LecturaUsuario(this, columnas, nullptr);
    fuente->stmt = std::move(stmt);
    abierta_ = fuente;
    return LecturaUsuario(this, columnas, std::move(fuente));
}

LecturaUsuario ConsultaUsuario::runServer(const QString& sql, bool rows)
{
    Sesion& sesion = this->sesion();
    // Said again for every query: a session opened again after a drop starts writable.
    sesion.conexion.execute(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
    sesion.conexion.execute(QStringLiteral("SET SESSION max_statement_time = %1, sql_mode = '%2'")
                                .arg(QString::number(opciones_.segundosMaximos), kModoSql));
    sesion.conexion.execute(QStringLiteral("START TRANSACTION READ ONLY"));
    sesion.corriendo = true;
    // From here the reading rolls the transaction back when it ends, however it ends.
    auto fuente = std::make_shared<LecturaUsuario::Fuente>();
    fuente->sesion = &sesion;

    QStringList columnas;
    try {
        // Sent prepared: the server takes one statement, whatever the text holds.
        fuente->cursor.emplace(sesion.conexion.streamPrepared(rows ? sql : sinFilas(sql, Engine::MariaDb)));
        for (int i = 0; i < fuente->cursor->fieldCount(); ++i)
            columnas << fuente->cursor->fieldName(i);
        if (!rows) {
            fuente->cerrar();
            return LecturaUsuario(this, columnas, nullptr);
        }
    } catch (const AppError& error) {
        fuente->cerrar();
        raiseServerError(error);
    }
    abierta_ = fuente;
    return LecturaUsuario(this, columnas, std::move(fuente));
}

bool ConsultaUsuario::siguiente(LecturaUsuario::Fuente& fuente, QVector<QVariant>& fila)
{
    fila.clear();
    if (fuente.stmt) {
        const int rc = sqlite3_step(fuente.stmt.get());
        if (rc == SQLITE_DONE)
            return false;
        if (rc == SQLITE_INTERRUPT)
            raiseStopped();
        if (rc != SQLITE_ROW)
            raiseLocalRefusal(fuente.handle);
        const int count = sqlite3_column_count(fuente.stmt.get());
        fila.reserve(count);
        for (int i = 0; i < count; ++i)
            fila << sqliteValue(fuente.stmt.get(), i);
        return true;
    }
    try {
        if (!fuente.cursor->next())
            return false;
        if (debeParar())
            raiseStopped();
        const int count = fuente.cursor->fieldCount();
        fila.reserve(count);
        for (int i = 0; i < count; ++i)
            fila << fuente.cursor->value(i);
        return true;
    } catch (const AppError& error) {
        raiseServerError(error);
    }
}

void ConsultaUsuario::raiseServerError(const AppError& error)
{
    if (error.number() == kConsultaDetenida)
        throw error;
    if (error.description().contains(QLatin1String("max_statement_time"))) {
        porTiempo_ = true;
        raiseStopped();
    }
    if (detener_ || error.description().contains(QLatin1String("interrupted")))
        raiseStopped();
    if (error.description().contains(QLatin1String("READ ONLY")))
        rechazarNoLectura();
    throw AppError(error.number(), errorEnPalabras(error.description()), error.kind());
}

}  // namespace forrax::db

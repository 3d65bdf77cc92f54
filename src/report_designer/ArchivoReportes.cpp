#include "report_designer/ArchivoReportes.h"

#include <array>
#include <optional>
#include <utility>

#include <QStringList>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "platform/files/TextFile.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/FinesDeLinea.h"

namespace forrax::report_designer {

namespace {

const QString kFinDeLinea = QStringLiteral("\r\n");

constexpr int kLlamadaNoValida = 5;
constexpr int kTiposNoCoinciden = 13;
constexpr int kPasadoElFinal = 62;
// The old program kept an option's values (number, name, SQL, then four per filter) in a
// list of this size; a file with more is not one of its files.
constexpr int kValoresPorOpcion = 1000;

// The keys the reading finds anywhere in a line, in the order it tries them at the level
// of the report blocks; a further line of an option's SQL ends at any of them but "Icono:".
const std::array<QLatin1String, 4> kClaves{QLatin1String("Reporte:"), QLatin1String("Icono:"), QLatin1String("Opcion:"),
                                           QLatin1String("Nom:")};

// The first key a line of the text holds, the first `saltadas` lines passed over; `omitida`
// is a key that line is not tested for.
QString claveEnLineas(const QString& texto, qsizetype saltadas, const QString& omitida = {})
{
    const QStringList lineas = texto.split(kFinDeLinea);
    for (qsizetype i = saltadas; i < lineas.size(); ++i)
        for (const QLatin1String clave : kClaves)
            if (clave != omitida && lineas[i].contains(clave))
                return clave;
    return {};
}

// Why the reading would not give back what the file writes of the report, as a clause
// of the refusal; empty when it would. Values read by their place must stay on one
// line, and no line may hold a key where the reading looks for one.
QString porQueNoViaja(const DefinicionReporte& d)
{
    const auto partido = [](const QString& v) { return v.contains(kFinDeLinea); };
    const QString conClave = QStringLiteral("%1 lleva \"%2\", que al importar el archivo se leería como una clave");
    if (partido(d.nombre))
        return QStringLiteral("su nombre tiene saltos de línea");
    for (int n = 0; n < kOpcionesPorReporte; ++n) {
        const OpcionReporte& o = d.opciones[n];
        if (!o.guardada)
            continue;
        const QString opcion = QStringLiteral("la opción %1").arg(n + 1);
        if (partido(o.nombre))
            return QStringLiteral("el nombre de %1 tiene saltos de línea").arg(opcion);
        if (const QString clave = claveEnLineas(o.sql, 1, QStringLiteral("Icono:")); !clave.isEmpty())
            return conClave.arg(QStringLiteral("una línea del SQL de %1").arg(opcion), clave);
        for (const FiltroOpcion& f : o.filtros) {
            if (!f.enUso())
                continue;
            const QString filtro = QStringLiteral("del filtro \"%1\" de %2").arg(f.nombre, opcion);
            if (partido(f.nombre) || partido(f.tipo))
                return QStringLiteral("el nombre o el tipo %1 tiene saltos de línea").arg(filtro);
            if (const QString clave = claveEnLineas(f.nombre, 0, QStringLiteral("Nom:")); !clave.isEmpty())
                return conClave.arg(QStringLiteral("el nombre %1").arg(filtro), clave);
            if (const QString clave = claveEnLineas(f.sql, 1); !clave.isEmpty())
                return conClave.arg(QStringLiteral("una línea del SQL %1").arg(filtro), clave);
        }
    }
    return {};
}

QString bloque(const DefinicionReporte& d)
{
    QString t = kFinDeLinea + QStringLiteral("Reporte: ") + d.nombre + kFinDeLinea + QStringLiteral("Icono: ") + QString::number(d.icono);
    for (int n = 0; n < kOpcionesPorReporte; ++n) {
        const OpcionReporte& o = d.opciones[n];
        if (!o.guardada)
            continue;
        t += kFinDeLinea + QStringLiteral("Opcion: ") + QString::number(n) + kFinDeLinea + QStringLiteral("Nombre: ") + o.nombre +
             kFinDeLinea + QStringLiteral("Sql: ") + o.sql;
        for (int slot = 0; slot < kFiltrosPorOpcion; ++slot) {
            const FiltroOpcion& f = o.filtros[slot];
            if (!f.enUso())
                continue;
            const QString clave = kFinDeLinea + QLatin1Char('F') + QString::number(slot);
            // The replacement text is read by its place, on one line: its line breaks go as
            // LF, which the runner matches with the query's line ends all the same.
            t += clave + QStringLiteral(" Nom: ") + f.nombre + clave + QStringLiteral(" Tipo: ") + f.tipo + clave +
                 QStringLiteral(" Remp: ") + conFinesLF(f.reemplazo) + clave +
                 QStringLiteral(" Sql: ") + f.sql;
        }
    }
    return t;
}

// Reads a file's text line by line as the old program did: keys are found anywhere in a
// line, and the lines after an "Opcion:" or a "Nom:" line are taken by position.
class Lector {
public:
    explicit Lector(const QString& texto)
        : lineas_(texto.split(texto.contains(kFinDeLinea) ? kFinDeLinea : QStringLiteral("\n")))
    {
    }

    std::vector<DefinicionReporte> leer()
    {
        std::optional<QString> devuelta;
        while (devuelta || quedan()) {
            const QString linea = devuelta ? *std::exchange(devuelta, std::nullopt) : tomar(QString());
            devuelta = procesar(linea);
        }
        guardarActual();
        return std::move(reportes_);
    }

private:
    bool quedan() const { return siguiente_ < lineas_.size(); }

    QString tomar(const QString& que)
    {
        if (!quedan())
            fallar(kPasadoElFinal, QStringLiteral("el archivo termina antes de %1").arg(que));
        actual_ = ++siguiente_;
        return lineas_[siguiente_ - 1];
    }

    [[noreturn]] void fallar(int numero, const QString& motivo) const
    {
        throw AppError(numero, QStringLiteral("Línea %1 del archivo: %2.").arg(actual_).arg(motivo));
    }

    // Where the line's key ends; a line that ends there has lost the blank after its key.
    qsizetype dosPuntos(const QString& linea) const
    {
        const qsizetype p = linea.indexOf(QLatin1Char(':'));
        if (p < 0)
            fallar(kLlamadaNoValida, QStringLiteral("se esperaba una clave seguida de \":\" y no la hay"));
        if (p == linea.size() - 1)
            fallar(kLlamadaNoValida, QStringLiteral("la línea termina en \":\", sin el blanco que sigue a la clave"));
        return p;
    }

    // The value: what follows the first colon and the blank after it.
    QString valor(const QString& linea) const { return linea.mid(dosPuntos(linea) + 2); }

    int numero(const QString& linea) const
    {
        const QString texto = linea.mid(dosPuntos(linea) + 1).trimmed();
        bool ok = false;
        const int n = texto.toInt(&ok);
        if (!ok || n < -32768 || n > 32767)
            fallar(kTiposNoCoinciden, QStringLiteral("\"%1\" no es un número entero").arg(texto));
        return n;
    }

    // Handles a line at the level of the report blocks; returns a line read ahead that
    // belongs to that level.
    std::optional<QString> procesar(const QString& linea)
    {
        if (linea.contains(QLatin1String("Reporte:"))) {
            guardarActual();
            reporte_.emplace();
            reporte_->nombre = valor(linea);
            for (OpcionReporte& o : reporte_->opciones)
                o.guardada = true;  // a report read from a file always has its three options
            filtros_ = {};
        } else if (linea.contains(QLatin1String("Icono:"))) {
            icono_ = numero(linea);  // kept for the blocks that come without one
            continuacion_.reset();
        } else if (linea.contains(QLatin1String("Opcion:"))) {
            return leerOpcion(linea);
        } else if (linea.contains(QLatin1String("Nom:"))) {
            leerFiltro(linea);
        } else if (continuacion_) {
            // A filter's choice SQL written on several lines goes on over them.
            QString& sql = reporte_->opciones[continuacion_->first].filtros[continuacion_->second].sql;
            sql += kFinDeLinea + linea;
        }
        return std::nullopt;
    }

    std::optional<QString> leerOpcion(const QString& linea)
    {
        const int n = numero(linea);
        if (n < 0 || n >= kOpcionesPorReporte)
            fallar(kLlamadaNoValida, QStringLiteral("la opción %1 no es 0, 1 ni 2").arg(n));
        if (!reporte_)
            fallar(kLlamadaNoValida, QStringLiteral("hay una opción antes de la primera línea \"Reporte:\""));
        opcion_ = n;
        filtros_[n] = 0;
        continuacion_.reset();
        OpcionReporte& o = reporte_->opciones[n];
        o = OpcionReporte{};
        o.guardada = true;
        o.nombre = valor(tomar(QStringLiteral("el nombre de la opción")));
        o.sql = valor(tomar(QStringLiteral("el SQL de la opción")));
        // The SQL goes on, its line breaks kept, up to the next line that holds a key.
        while (quedan()) {
            const QString s = tomar(QString());
            if (s.contains(QLatin1String("Reporte:")) || s.contains(QLatin1String("Opcion:")) || s.contains(QLatin1String("Nom:")))
                return s;
            o.sql += kFinDeLinea + s;
        }
        return std::nullopt;
    }

    void leerFiltro(const QString& linea)
    {
        if (!reporte_ || opcion_ < 0)
            fallar(kLlamadaNoValida, QStringLiteral("hay un filtro antes de la primera línea \"Opcion:\""));
        FiltroOpcion f;
        f.nombre = valor(linea);
        f.tipo = valor(tomar(QStringLiteral("el tipo del filtro")));
        f.reemplazo = valor(tomar(QStringLiteral("el texto que reemplaza el filtro")));
        f.sql = valor(tomar(QStringLiteral("el SQL de la lista del filtro")));
        const int k = ++filtros_[opcion_];
        if (3 + 4 * k > kValoresPorOpcion)
            fallar(kLlamadaNoValida, QStringLiteral("la opción %1 tiene demasiados filtros").arg(opcion_));
        continuacion_.reset();
        if (k > kFiltrosPorOpcion)  // read, but an option has only ten slots
            return;
        reporte_->opciones[opcion_].filtros[k - 1] = f;
        continuacion_.emplace(opcion_, k - 1);
    }

    void guardarActual()
    {
        continuacion_.reset();
        if (!reporte_)
            return;
        reporte_->icono = icono_;
        reportes_.push_back(std::move(*reporte_));
        reporte_.reset();
    }

    QStringList lineas_;
    int siguiente_ = 0;  // the index of the next line to read
    int actual_ = 0;     // the number, from 1, of the line last read
    std::vector<DefinicionReporte> reportes_;
    std::optional<DefinicionReporte> reporte_;  // the report whose block is being read
    int icono_ = 0;
    int opcion_ = -1;
    std::array<int, kOpcionesPorReporte> filtros_{};  // the filter blocks read for each option
    std::optional<std::pair<int, int>> continuacion_;  // option and slot of the last filter read
};

}  // namespace

QString textoArchivoReportes(const std::vector<DefinicionReporte>& reportes)
{
    QString texto;
    for (const DefinicionReporte& d : reportes)
        texto += bloque(d);
    return texto;
}

std::vector<DefinicionReporte> reportesDelTexto(const QString& texto)
{
    return Lector(texto).leer();
}

void exportarReportes(db::Conexion& conexion, const std::vector<qint64>& ids, const QString& archivo)
{
    QByteArray bytes;
    for (const qint64 id : ids) {
        const std::optional<DefinicionReporte> d = leerReporte(conexion, id);
        if (!d)
            continue;
        if (const QString motivo = porQueNoViaja(*d); !motivo.isEmpty())
            throw AppError(kLlamadaNoValida, QStringLiteral("El reporte \"%1\" no puede ir en un archivo de texto de reportes: %2. "
                                                            "No se escribió el archivo.")
                                                 .arg(d->nombre, motivo));
        const std::optional<QByteArray> b = files::aWindows1252(bloque(*d));
        if (!b)
            throw AppError(kLlamadaNoValida, QStringLiteral("El reporte \"%1\" tiene caracteres que un archivo de texto de reportes "
                                                            "no puede llevar: no se escribió el archivo.")
                                                 .arg(d->nombre));
        bytes += *b;
    }
    files::escribirBytes(archivo, bytes);
}

std::vector<qint64> importarReportes(db::Conexion& conexion, const QString& archivo)
{
    const std::vector<DefinicionReporte> reportes = reportesDelTexto(files::leerTexto(archivo));
    return db::reintentarTrasBloqueo(conexion, [&] {
        db::Transaccion transaccion(conexion);
        std::vector<qint64> ids;
        for (const DefinicionReporte& d : reportes)
            ids.push_back(guardarComoNuevo(conexion, d));
        transaccion.commit();
        return ids;
    });
}

}  // namespace forrax::report_designer

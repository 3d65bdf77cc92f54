/*
 * Runs an option of a report and prepares what is shown around it: the option buttons, filter
 * lists, remembered option, captions and print title. LecturaReporte is the centre: it opens the
 * query, hands out rows in batches, and either works out expression columns row by row or passes
 * the rows through FilasAgrupadas to merge them. One evaluator serves both ways and notes the
 * cells it had to leave empty, which avisoSinValor later words for the user. ejecutarReporte
 * drives the same reader to the end in one go.
 */
#include "report_runner/CargaReporte.h"

#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "report_runner/EcuacionColumna.h"

namespace forrax::report_runner {

namespace {

const QString kPrefijoSeteo = QStringLiteral("op");
// A report's name is cut to this many characters in its file name, well within what any
// file system takes.
constexpr int kLargoNombreSeteos = 120;

// An expression as the listing read it: once, at its first row, however many rows it
// works out; the reason it is none when it is none.
struct EcuacionLeida {
    std::optional<EcuacionColumna> ecuacion;
    QString error;
};

// The evaluator of a listing. A cell its expression cannot work out stays empty and is
// counted under its column, with the reason of the first such row.
Evaluador evaluadorDeLectura(const std::vector<ColumnaReporte>& columnas, std::shared_ptr<std::map<int, CeldasSinValor>> sinValor)
{
    // Shared pointers are needed because the returned function is copied: the reader's own
    // evaluator and the one inside the merging object then use one cache of expressions and one
    // set of counts.
    auto leidas = std::make_shared<std::map<QString, EcuacionLeida>>();
    QStringList titulos;
    for (const ColumnaReporte& c : columnas)
        titulos << c.titulo;
    return [leidas, titulos, sinValor](int columna, const QString& expresion, const QVector<QVariant>& fila) -> QVariant {
        auto leida = leidas->find(expresion);
        if (leida == leidas->end()) {
            EcuacionLeida nueva;
            try {
                nueva.ecuacion.emplace(expresion);
            } catch (const AppError& e) {
                // A failed reading is cached as well, so a bad expression is parsed once and its
                // reason serves every later row.
                nueva.error = e.description();
            }
            leida = leidas->emplace(expresion, std::move(nueva)).first;
        }
        // This stays the reason when the expression could not be read at all; when it was read but
        // fails on this row, the error of calcular takes its place.
        QString motivo = leida->second.error;
        if (leida->second.ecuacion) {
            try {
                return leida->second.ecuacion->calcular(fila);
            } catch (const AppError& e) {
                motivo = e.description();
            }
        }
        CeldasSinValor& celdas = (*sinValor)[columna];
        // Title and reason are set at the column's first failing row only; later ones just raise
        // the count, even if they fail for another reason.
        if (celdas.filas++ == 0) {
            celdas.columna = titulos.value(columna);
            celdas.motivo = motivo;
        }
        return {};
    };
}

void calcularEcuaciones(const std::vector<ColumnaReporte>& columnas, const Evaluador& evaluar, QVector<QVariant>& fila)
{
    // Results are written into the row from left to right, so an expression column is evaluated
    // over a row where those before it are already filled in.
    for (int c = 0; c < int(columnas.size()) && c < fila.size(); ++c)
        if (columnas[size_t(c)].tipo == TipoColumna::Ecuacion)
            fila[c] = evaluar(c, columnas[size_t(c)].ecuacion, fila);
}

}  // namespace

std::vector<BotonOpcion> opcionesVisibles(const report_designer::DefinicionReporte& reporte)
{
    std::vector<BotonOpcion> out;
    for (int i = 0; i < report_designer::kOpcionesPorReporte; ++i) {
        const report_designer::OpcionReporte& o = reporte.opciones[size_t(i)];
        // The number kept is the option's place in the report, not its place among the buttons: if
        // only options 0 and 3 qualify, the buttons carry 0 and 3.
        if (o.guardada && !o.nombre.isEmpty())
            out.push_back({i, o.nombre});
    }
    return out;
}

std::optional<int> opcionInicial(const std::vector<BotonOpcion>& opciones, std::optional<int> guardada)
{
    // The remembered option counts only while it is still among the visible ones; otherwise the
    // first visible one is taken.
    for (const BotonOpcion& b : opciones)
        if (guardada && b.numero == *guardada)
            return b.numero;
    if (opciones.empty())
        return std::nullopt;
    return opciones.front().numero;
}

ListaFiltro listaDeFiltro(const QStringList& valores)
{
    // With no values, the notice is both the only entry and the text shown. Otherwise the prompt
    // kSeleccione is the text shown but is not added to the entries.
    if (valores.isEmpty())
        return {{kNoExistenDatos}, kNoExistenDatos};
    return {valores, kSeleccione};
}

QStringList valoresDeFiltro(db::ConsultaUsuario& consulta, const QString& sql)
{
    QStringList out;
    // A null value or a row without cells still gives an entry, an empty text, so the list has as
    // many entries as the query has rows.
    for (const QVector<QVariant>& fila : consulta.leer(sql).filas)
        out << (fila.isEmpty() || fila.first().isNull() ? QString() : fila.first().toString());
    return out;
}

QString archivoDeSeteos(const QString& carpeta, const QString& titulo)
{
    QString nombre;
    // Control characters and those that Windows forbids in names become "_" one for one: "Ventas
    // 1/2" gives "Ventas 1_2".
    for (const QChar c : titulo.left(kLargoNombreSeteos))
        nombre += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    // A leading dot would hide the file on Unix-like systems, or make "." and ".." name folders.
    if (nombre.startsWith(u'.') || nombre.trimmed().isEmpty())
        nombre.replace(0, 1, u'_');
    // A name ending in a dot or a blank, or a device's name, is no file of its own on Windows.
    if (nombre.endsWith(u'.') || nombre.endsWith(u' '))
        nombre.back() = u'_';
    // The pattern also takes a device name followed by a dot and more text, since Windows treats
    // "AUX.ventas" as the device too. A title "con" becomes "_con.ini".
    static const QRegularExpression dispositivo(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (dispositivo.match(nombre).hasMatch())
        nombre.prepend(u'_');
    return QDir(carpeta).filePath(kCarpetaSeteosReportes + u'/' + nombre + QStringLiteral(".ini"));
}

std::optional<int> leerSeteos(const QString& ruta)
{
    QFile archivo(ruta);
    // No file means no remembered option. The folder and an empty file are made right away, but
    // failing to make them raises nothing; only a file that exists and cannot be opened is an
    // error.
    if (!archivo.exists()) {
        QDir().mkpath(QFileInfo(ruta).path());
        if (archivo.open(QIODevice::WriteOnly))
            archivo.close();
        return std::nullopt;
    }
    if (!archivo.open(QIODevice::ReadOnly))
        throw AppError(75, QStringLiteral("No se puede leer %1: %2").arg(ruta, archivo.errorString()));
    // readLine keeps the line break, which would spoil the exact comparison below.
    const QString linea = QString::fromUtf8(archivo.readLine()).remove(u'\r').remove(u'\n');
    // The line is compared whole with each possible text instead of being parsed: "op0" gives 0,
    // while "op00" or a number outside the report's options gives none.
    for (int i = 0; i < report_designer::kOpcionesPorReporte; ++i)
        if (linea == kPrefijoSeteo + QString::number(i))
            return i;
    return std::nullopt;
}

void guardarSeteos(const QString& ruta, std::optional<int> opcion)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        throw AppError(75, QStringLiteral("No se puede escribir %1: %2").arg(ruta, archivo.errorString()));
    // With no option the file is left empty, which leerSeteos reads back as none.
    if (opcion)
        archivo.write((kPrefijoSeteo + QString::number(*opcion) + QStringLiteral("\r\n")).toUtf8());
    // The result of write is not looked at above because QSaveFile remembers a write error and
    // commit then fails, leaving the earlier file in place.
    if (!archivo.commit())
        throw AppError(75, QStringLiteral("No se puede escribir %1: %2").arg(ruta, archivo.errorString()));
}

std::vector<ColumnaReporte> columnasDeOpcion(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                                             const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                                             const db::Dialect& dialect)
{
    // Only the two dates are carried over from the chosen values; the rest stays empty while
    // asking for the columns.
    ValoresElegidos nada{{}, valores.desde, valores.hasta};
    return columnasReporte(consulta.columnas(textoConsulta(preparada, nada, dialect)), opcion);
}

QVector<QVector<QVariant>> filasDeDetalle(db::ConsultaUsuario& consulta, const ConsultaPreparada& preparada,
                                          const ValoresElegidos& valores, const QVector<QVariant>& fila,
                                          const db::Dialect& dialect)
{
    if (preparada.subSql.empty())
        return {};
    return consulta.leer(textoDetalle(preparada, valores, fila, dialect)).filas;
}

// Each member is built from the ones before it: the columns from the open query, the evaluator
// from the columns and the counts, the merging from the evaluator. C++ initialises members in the
// order the class declares them, so that order must match this one.
LecturaReporte::LecturaReporte(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                               const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                               const db::Dialect& dialect)
    : lectura_(consulta.abrir(textoConsulta(preparada, valores, dialect))),
      columnas_(columnasReporte(lectura_.columnas(), opcion)),
      sinValor_(std::make_shared<std::map<int, CeldasSinValor>>()),
      evaluar_(evaluadorDeLectura(columnas_, sinValor_)),
      fusion_(lectura_.columnas(), opcion.agrupa, evaluar_)
{
    // A merged row stands for several query rows, so the detail, which is looked up from a single
    // row, is kept for listings that do not merge.
    conDetalle_ = !preparada.subSql.empty() && !fusion_.agrupa();
}

// An empty batch does not mean the end. When merging, a whole batch may fall inside one open group
// and give nothing back, so callers must go by terminada() and not by the size of the result.
QVector<QVector<QVariant>> LecturaReporte::siguientes(int cuantas)
{
    QVector<QVector<QVariant>> leidas = lectura_.leer(cuantas);
    const bool fin = lectura_.terminada();
    // Expressions are worked out here only for unmerged rows; when merging, FilasAgrupadas
    // evaluates them itself over the finished row of each group.
    if (!fusion_.agrupa()) {
        for (QVector<QVariant>& fila : leidas)
            calcularEcuaciones(columnas_, evaluar_, fila);
        terminada_ = fin;
        return leidas;
    }
    QVector<QVector<QVariant>> out;
    for (const QVector<QVariant>& fila : leidas)
        if (std::optional<QVector<QVariant>> cerrada = fusion_.agregar(fila))
            out << *cerrada;
    // The last group is still open when the query runs out. With batches of two over keys A, A, B,
    // the first call gives no row, the next closes A, and B comes out once fin is set.
    if (fin)
        if (std::optional<QVector<QVariant>> ultima = fusion_.terminar())
            out << *ultima;
    terminada_ = fin;
    return out;
}

std::vector<CeldasSinValor> LecturaReporte::sinValor() const
{
    std::vector<CeldasSinValor> out;
    // The map is ordered by column index, so the notices follow the order of the columns. Counts
    // grow with each batch, and are complete only once the listing has ended.
    for (const auto& [columna, celdas] : *sinValor_)
        out.push_back(celdas);
    return out;
}

QString avisoSinValor(const std::vector<CeldasSinValor>& celdas)
{
    QStringList lineas;
    // The four texts go into a single arg call, which fills the places in one pass; a "%1" inside
    // a title or a reason is therefore left as it is. An empty list gives an empty text.
    for (const CeldasSinValor& c : celdas)
        lineas << QStringLiteral("La columna %1 queda vacía en %2 %3: %4")
                      .arg(c.columna, core::formatoNumero(c.filas, 0), c.filas == 1 ? QStringLiteral("fila") : QStringLiteral("filas"),
                           c.motivo);
    return lineas.join(u'\n');
}

ResultadoReporte ejecutarReporte(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                                 const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                                 const db::Dialect& dialect)
{
    LecturaReporte lectura(consulta, opcion, preparada, valores, dialect);
    ResultadoReporte out{lectura.columnas(), {}, false, {}};
    // The loop goes by terminada() because a merged batch can be empty halfway through.
    while (!lectura.terminada())
        out.filas += lectura.siguientes(consulta.opciones().topeFilas + 1);
    // Taken after the loop, since the counts of empty cells build up while rows are read.
    out.recortada = lectura.recortada();
    out.sinValor = lectura.sinValor();
    return out;
}

QStringList captionsDeGrilla(const std::vector<ColumnaReporte>& columnas)
{
    QStringList out;
    for (const ColumnaReporte& c : columnas) {
        // Puts back at the end of the title the mark that tells sums and averages apart: "Monto"
        // becomes "Monto'" for a sum and "Monto^" for an average.
        switch (c.tipo) {
        case TipoColumna::Suma:
            out << c.titulo + u'\'';
            break;
        case TipoColumna::Promedio:
            out << c.titulo + u'^';
            break;
        default:
            out << c.titulo;
        }
    }
    return out;
}

QString tituloDeImpresion(const QString& reporte, const std::optional<std::pair<QDate, QDate>>& fechas,
                          const std::vector<FiltroElegido>& filtros)
{
    QString titulo = reporte;
    if (fechas)
        titulo += QStringLiteral(" - Desde: ") + core::formatoFecha(fechas->first) + QStringLiteral(" Hasta: ") +
                  core::formatoFecha(fechas->second);
    // A filter still at its prompt, or with no text, adds no line. Report "Ventas" with the filter
    // "Zona" set to "Norte" and no dates prints "Ventas" and, on the next line, "Zona Norte".
    for (const FiltroElegido& f : filtros)
        if (!f.texto.isEmpty() && f.texto != kSeleccione)
            titulo += u'\n' + f.nombre + u' ' + f.texto;
    return titulo;
}

QDate diaDeFila(const QStringList& titulos, const QVector<QVariant>& fila, const QDate& hoy)
{
    // The whole title must be "fecha", in any case; "Fecha venta" does not count.
    const int columna = titulos.indexOf(QRegularExpression(QStringLiteral("^fecha$"), QRegularExpression::CaseInsensitiveOption));
    if (columna < 0)
        return hoy;
    const QVariant valor = fila.value(columna);
    const QDate dia = diaDeValor(valor);
    // Today's date stands in only for a listing without such a column. Where the column exists, a
    // value that gives no valid day is an error, so that the row is not taken for today's.
    if (!dia.isValid())
        throw AppError(13, QStringLiteral("No coinciden los tipos: \"%1\" no es una fecha.").arg(valor.toString()));
    return dia;
}

}  // namespace forrax::report_runner

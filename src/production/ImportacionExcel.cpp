/*
 * Turns the rows of a workbook sheet into stored milkings. The sheet is read whole first; its code
 * row fixes which pair of columns belongs to which group, and each later row with a new date is
 * checked, shared out among the herds and stored inside one transaction. The cell helpers report a
 * bad cell by throwing FallaLinea with its row, which the import loop turns into ArchivoInvalido
 * before the commit is reached. The last function picks between this reader and the CSV one.
 */
#include "production/ImportacionExcel.h"

#include <cmath>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "production/ImportacionCsv.h"
#include "production/ListaProduccion.h"
#include "production/LibroExcelLectura.h"
#include "production/Ordene.h"
#include "production/Produccion.h"
#include "production/Reparto.h"

namespace forrax::production {

namespace {

constexpr int kFilaCodigos = 3;
constexpr int kPrimeraFila = 4;
constexpr int kUltimaFila = 64999;
constexpr int kUltimaColumnaCodigo = 100;

struct ColumnaGrupo {
    int columna = 0;
    QString codigo;
};

// A code cell as the sheet shows it with the format "00": a number whole and of two digits
// at least, a text as it is.
QString textoCodigo(const QVariant& celda)
{
    // The sheet reader gives numbers as double, so a code typed as 7 becomes "07", while the text
    // "7" stays "7".
    if (celda.typeId() == QMetaType::Double)
        return QStringLiteral("%1").arg(qint64(std::round(celda.toDouble())), 2, 10, QLatin1Char('0'));
    return celda.toString().trimmed();
}

QVector<ColumnaGrupo> columnasDeGrupos(const HojaLeida& hoja)
{
    QVector<ColumnaGrupo> columnas;
    // Each column is tried, not every second one: a litres column must have its code cell empty,
    // or it would be taken for a group of its own.
    for (int c = 2; c <= kUltimaColumnaCodigo; ++c)
        if (const QString codigo = textoCodigo(hoja.celda(kFilaCodigos, c)); !codigo.isEmpty())
            columnas.append({ c, codigo });
    return columnas;
}

// A cell's value; a formula the workbook keeps no value of cannot be read as empty.
QVariant valorDeCelda(const HojaLeida& hoja, int fila, int columna)
{
    // Asked first, because celda() gives the same invalid QVariant for such a cell as for an empty
    // one, and the milking would be stored with 0.
    if (hoja.sinCalcular(fila, columna))
        throw FallaLinea { fila,
            QStringLiteral("tiene en la columna %1 una formula sin valor calculado: abra el libro en Excel y guardelo")
                .arg(columna) };
    return hoja.celda(fila, columna);
}

// A heads or litres cell: empty is 0, a text must read as a number, and the number must
// be one a milking can store.
double numeroDeCelda(const HojaLeida& hoja, int fila, int columna)
{
    const QVariant celda = valorDeCelda(hoja, fila, columna);
    if (!celda.isValid())
        return 0;
    const std::optional<double> n = celda.typeId() == QMetaType::Double
        ? std::optional<double>(celda.toDouble())
        : core::leerNumeroTecleado(celda.toString(), core::MarcaTecleada::PuntoDecimal);
    const auto falla = [&](const QString& motivo) {
        return FallaLinea { fila,
            QStringLiteral("tiene \"%1\" en la columna %2, que %3").arg(celda.toString()).arg(columna).arg(motivo) };
    };
    if (!n)
        throw falla(QStringLiteral("no es un numero"));
    // Same limits as for the CSV exports: 0 to 2147483647, and a NaN fails too.
    if (const std::optional<QString> motivo = cantidadInvalida(*n))
        throw falla(*motivo);
    return *n;
}

QDate fechaDeCelda(const HojaLeida& hoja, int fila)
{
    const QVariant celda = valorDeCelda(hoja, fila, 1);
    if (celda.typeId() == QMetaType::QDate)
        return celda.toDate();
    if (const std::optional<QDate> fecha = core::leerFecha(celda.toString()))
        return *fecha;
    throw FallaLinea { fila,
        QStringLiteral("tiene \"%1\" en la columna 1, que no es una fecha").arg(celda.toString()) };
}

} // namespace

ResultadoImportacion LeerDatos_Exel(db::Conexion& conexion, const QString& ruta, const QString& usuario, const QDate& hoy)
{
    // One column more than the last code column, since a code in column 100 has its litres in 101.
    const std::optional<HojaLeida> hoja
        = leerHojaExcel(ruta, QStringLiteral("FORRAX"), kUltimaFila, kUltimaColumnaCodigo + 1);
    if (!hoja)
        return { {}, QStringLiteral("No Existe una Hoja dentro del Archivo seleccionado que contenga el nombre FORRAX"),
            QStringLiteral("Archivo no programado") };
    const QVector<ColumnaGrupo> columnas = columnasDeGrupos(*hoja);
    ResultadoImportacion resultado;
    QVector<Grupo> sinRodeo;  // of every row stored
    db::Transaccion t(conexion);
    // Taken once, before anything is stored, so two rows with the same new date are both imported.
    const QDate ultima = ultimoDiaOrdenado(conexion);
    const QVector<RodeoConCodigos> rodeos = rodeosConCodigos(conexion);
    try {
        // A first cell holding a formula without value does not end the data: the row is entered
        // so that fechaDeCelda throws, instead of the rows below being dropped silently.
        for (int fila = kPrimeraFila;
             fila <= kUltimaFila && (hoja->celda(fila, 1).isValid() || hoja->sinCalcular(fila, 1)); ++fila) {
            const QDate fecha = fechaDeCelda(*hoja, fila);
            if (fecha > hoy)
                throw FallaLinea { fila,
                    QStringLiteral("tiene la fecha %1, posterior a hoy").arg(core::formatoFecha(fecha)) };
            // Older rows are skipped before their quantities are read, so a bad number there does
            // not stop the import; their date must still be readable.
            if (ultima.isValid() && fecha <= ultima)
                continue;
            QVector<Grupo> grupos;
            for (const ColumnaGrupo& g : columnas)
                grupos.append({ g.codigo, numeroDeCelda(*hoja, fila, g.columna),
                    numeroDeCelda(*hoja, fila, g.columna + 1) });
            const Reparto reparto = repartir(rodeos, grupos, ReglaReparto::Libro);
            sinRodeo << gruposSinRodeo(grupos, reparto);
            resultado.ordenes << guardarOrdene(
                conexion, nuevoOrdene(fecha, usuario, QStringLiteral("Archivo Excel"), reparto.lineas));
        }
    } catch (const FallaLinea& falla) {
        throw ArchivoInvalido(ruta, falla, QStringLiteral("la fila"));
    }
    t.commit();
    resultado.sinRodeo = sumarPorCodigo(sinRodeo);
    // Also reached when the sheet has no data rows at all.
    if (resultado.ordenes.isEmpty()) {
        resultado.aviso = QStringLiteral("No hay nuevos datos a tomar desde ") + core::formatoFecha(ultima);
        resultado.tituloAviso = QStringLiteral("Importar Archivo Excel");
    }
    return resultado;
}

ResultadoImportacion importarArchivoElegido(db::Conexion& conexion, const QString& ruta, ArchivoElegido tipo,
    const AjustesExportacion& ajustes, const QString& usuario, const QDate& hoy)
{
    if (tipo == ArchivoElegido::Excel)
        return LeerDatos_Exel(conexion, ruta, usuario, hoy);
    const ArchivoImportado archivo = LeerDatos_CSV(conexion, ruta, ajustes, usuario, hoy);
    // An export file gives a single milking, and the notice stays empty because a failure there
    // does not return.
    return { .ordenes = { archivo.ordene }, .sinRodeo = archivo.sinRodeo };
}

} // namespace forrax::production

/*
 * Writes a grid's displayed rows to an Excel workbook and runs the dialog around it. The grid is
 * first reduced to a view of captions and values; the view fills one sheet, which is then saved.
 * The file name travels by reference, so callers get back the path really used, with its extension
 * put right.
 */
#include "util/Exportarxls.h"

#include <QDir>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/files/LibroExcel.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ExportarxlsValor.h"

namespace forrax::util {

namespace {

// "datos" and "datos.xls" both become "datos.xlsx"; the old extension is cut off first so that the
// two don't pile up.
QString nombreXlsx(const QString& archivo)
{
    if (archivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return archivo;
    if (archivo.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return archivo.chopped(4) + QStringLiteral(".xlsx");
    return archivo + QStringLiteral(".xlsx");
}

SeparadoresNumero separadoresPrograma()
{
    const QLocale& locale = core::localePrograma();
    return {core::Separador_Decimal(), locale.groupSeparator(), locale.currencySymbol()};
}

// A record may hold fewer items than the grid has columns; such a cell stays empty.
QVariant item(const ui::FilaMostrada& fila, int indice)
{
    return indice >= 0 && indice < fila.valores.size() ? fila.valores[indice] : QVariant();
}

// Sheet cells count from 1 and row 1 holds the captions, so view row 0 lands on sheet row 2. A
// group row takes a sheet row of its own, with its caption in the first column.
void llenar(files::LibroExcel& libro, const ui::VistaGrilla& grilla)
{
    const SeparadoresNumero separadores = separadoresPrograma();
    const int columnas = int(grilla.columnas.size());
    for (int c = 0; c < columnas; ++c)
        libro.texto(1, c + 1, grilla.columnas[c].caption.toUpper());
    for (int r = 0; r < grilla.filas.size(); ++r) {
        const ui::FilaMostrada& fila = grilla.filas[r];
        if (fila.esGrupo) {
            if (columnas > 0)  // with no columns the sheet stays empty
                libro.texto(r + 2, 1, fila.caption);
            continue;
        }
        // Values are found by the column's itemIndex, not by its position, since the two may
        // differ.
        for (int c = 0; c < columnas; ++c)
            libro.valor(r + 2, c + 1, valorExportado(item(fila, grilla.columnas[c].itemIndex), separadores));
    }
}

}  // namespace

void ExportarReport_Excel(QString& archivo, const ui::VistaGrilla& grilla)
{
    const QString ruta = nombreXlsx(archivo);
    files::LibroExcel libro(ruta, QStringLiteral("Hoja1"));
    llenar(libro, grilla);
    libro.guardar();
    // Changed only after saving, so a failure leaves the caller's name as it was.
    archivo = ruta;
}

void ExportarReport_Excel(QString& archivo, const ui::ReportGrid& grilla)
{
    ExportarReport_Excel(archivo, grilla.vista(ui::DetalleVista::Valores));
}

QString destinoExcel(QString& ultimo, const QString& nombre)
{
    const QString inicial = ultimo.isEmpty() ? QDir(core::globales().carpeta).filePath(nombreXlsx(nombre)) : ultimo;
    const QString archivo = dialogs().saveFile(QStringLiteral("Seleccione la carpeta de destino"), inicial,
                                               QStringLiteral("Archivos de Excel (*.xlsx)"));
    // Cancelling returns an empty name and keeps the last destination.
    if (archivo.isEmpty())
        return {};
    // Remembered before the export runs, so the next dialog starts here even if the export fails.
    ultimo = nombreXlsx(archivo);
    return ultimo;
}

void exportarConDialogo(QString& ultimo, const QString& nombre, const ui::VistaGrilla& grilla)
{
    QString archivo = destinoExcel(ultimo, nombre);
    if (archivo.isEmpty())
        return;  // the user changed their mind
    {
        // A failure goes up to the window's handler, which tells it once the cursor is back.
        const ui::WaitCursor cursor;
        ExportarReport_Excel(archivo, grilla);
    }
    dialogs().info(QStringLiteral(" Datos exportados en ") + archivo, {});
}

}  // namespace forrax::util

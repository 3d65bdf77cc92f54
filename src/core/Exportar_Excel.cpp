/*
 * Fills a workbook from a result set and saves it. Exportar_Excel creates the book, has llenar
 * write the headings, field names and rows, and saves last, so that the file holds them all.
 */
#include "core/Exportar_Excel.h"

#include <QVariant>

#include "platform/db/Recordset.h"
#include "platform/files/LibroExcel.h"

namespace forrax::core {

namespace {

void llenar(files::LibroExcel& libro, const db::Recordset& tabla, const QString& titulo, const QString& segundoTexto,
            const QString& tercerTexto)
{
    if (titulo.isEmpty()) {
        libro.texto(1, 2, QStringLiteral("Consumo Totalizado ") + tercerTexto);
    } else {
        libro.texto(1, 1, titulo);
        libro.texto(1, 2, segundoTexto);
    }
    for (int c = 0; c < tabla.fieldCount(); ++c)
        libro.texto(4, c + 1, tabla.fieldName(c).toUpper());
    int fila = 5;
    // Sheet row and record advance together from different starts: from record 2 of 5, records 2,
    // 3 and 4 land on rows 5, 6 and 7. Columns count from 0 in the table and from 1 on the sheet.
    for (int r = tabla.position(); r < tabla.RecordCount(); ++r, ++fila)
        for (int c = 0; c < tabla.fieldCount(); ++c)
            libro.valor(fila, c + 1, db::fechaComoEnServidor(tabla.at(r, c)));
}

}  // namespace

void Exportar_Excel(const QString& ruta, const db::Recordset& tabla, const QString& hoja, const QString& titulo,
                    const QString& segundoTexto, const QString& tercerTexto)
{
    files::LibroExcel libro(ruta, hoja, files::LibroExcel::Anchos::AjustadosAlContenido);
    llenar(libro, tabla, titulo, segundoTexto, tercerTexto);
    libro.guardar();
}

}  // namespace forrax::core

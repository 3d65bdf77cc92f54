#include "core/Exportar_Excel.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Recordset.h"
#include "platform/files/LibroExcel.h"

namespace forrax::core {

namespace {

// The local database keeps dates as ISO texts; the server gives them as dates.
// Either way the sheet gets a date.
QVariant valorCelda(const QVariant& valor)
{
    if (valor.typeId() != QMetaType::QString)
        return valor;
    const QString texto = valor.toString();
    const bool iso = (texto.size() == 10 || texto.size() == 19) && texto.at(4) == u'-' && texto.at(7) == u'-';
    if (!iso)
        return valor;
    if (texto.size() == 10) {
        const QDate fecha = QDate::fromString(texto, Qt::ISODate);
        return fecha.isValid() ? QVariant(fecha) : valor;
    }
    const QDateTime fechaHora = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return fechaHora.isValid() ? QVariant(fechaHora) : valor;
}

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
    for (int r = tabla.position(); r < tabla.RecordCount(); ++r, ++fila)
        for (int c = 0; c < tabla.fieldCount(); ++c)
            libro.valor(fila, c + 1, valorCelda(tabla.at(r, c)));
}

}  // namespace

bool Exportar_Excel(const QString& ruta, const db::Recordset& tabla, const QString& hoja, const QString& titulo,
                    const QString& segundoTexto, const QString& tercerTexto)
{
    try {
        files::LibroExcel libro(ruta, hoja, files::LibroExcel::Anchos::AjustadosAlContenido);
        llenar(libro, tabla, titulo, segundoTexto, tercerTexto);
        libro.guardar();
    } catch (const AppError& error) {
        dialogs().message(error.description(), QStringLiteral("Error"), MsgIcon::Critical);
        return false;
    }
    return true;
}

}  // namespace forrax::core

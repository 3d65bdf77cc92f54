#include "core/Comparar_Guardados.h"

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Conexion.h"

namespace forrax::core {

QVector<bool> Comparar_Guardados(db::Conexion& conexion, const QList<qint64>& idsViajes)
{
    QVector<bool> guardados(idsViajes.size(), false);
    try {
        for (int i = 0; i < idsViajes.size(); ++i)
            guardados[i] =
                !conexion.scalar(QStringLiteral("SELECT id FROM lectura_viajes WHERE id = ?"), {idsViajes[i]}).isNull();
    } catch (const AppError& error) {
        // Names the events window: the program's own wording, kept on purpose.
        dialogs().critical(
            mensajeError(error, QStringLiteral("Comparar_Guardados"), QStringLiteral("Formulario FrmSucesos")),
            QStringLiteral("Error en Comparar_Guardados "));
    }
    return guardados;
}

}  // namespace forrax::core

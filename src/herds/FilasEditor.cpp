/*
 * Builds, reads and removes the rows of an editable list grid, where item 0 carries the stored id
 * or a null. Nothing is deleted from a table here: quitarRegistro gathers the ids for the caller's
 * save.
 */
#include "herds/FilasEditor.h"

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

ui::Registro* agregarRegistro(ui::ReportGrid& grilla, const std::optional<qint64>& id)
{
    ui::Registro* r = grilla.records().add();
    r->addItem(id ? QVariant(*id) : QVariant());
    return r;
}

std::optional<qint64> idDeRegistro(const ui::Registro& registro)
{
    const QVariant id = registro.item(0)->value();
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toLongLong());
}

void quitarRegistro(ui::ReportGrid& grilla, ui::Registro& registro, const std::function<QString(qint64)>& motivo,
                    QVector<qint64>& eliminados, const ui::WindowErrors& errores)
{
    // A row without an id skips the check and leaves nothing in `eliminados`. A failed check or a
    // given reason returns before either the row or the vector is touched.
    if (const std::optional<qint64> id = idDeRegistro(registro)) {
        QString razon;
        try {
            razon = motivo(*id);
        } catch (const AppError& e) {
            errores.show(e, QStringLiteral("Report_ItemButtonClick"), QStringLiteral("Error en Report_ItemButtonClick "));
            return;
        }
        if (!razon.isEmpty()) {
            dialogs().warning(razon, QStringLiteral("Eliminar"));
            return;
        }
        eliminados.append(*id);
    }
    registro.remove();
    grilla.populate();
}

}  // namespace forrax::herds

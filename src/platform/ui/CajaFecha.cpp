/*
 * Creates a date edit with a day-first format and a calendar popup, owned by its parent.
 */
#include "platform/ui/CajaFecha.h"

#include <QDateEdit>

namespace forrax::ui {

QDateEdit* nuevaFecha(QWidget* parent)
{
    auto* fecha = new QDateEdit(parent);
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha->setCalendarPopup(true);
    return fecha;
}

}  // namespace forrax::ui

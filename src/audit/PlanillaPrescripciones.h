#pragma once

#include <QVector>

#include "audit/Prescripciones.h"
#include "platform/db/Recordset.h"

namespace forrax::audit {

// The sheet of the chosen prescriptions, as the table the workbook export takes: the
// fields "Fecha", "Receta", "Turno" and "Escenario", then one field per feed and one
// per herd, in the order they are first met (each prescription's feeds at the
// dispatch, then the herds its trips unload to), and one row per planned trip with
// the kilograms it was to load of each feed and unload to each herd (empty where it
// has none). A feed and a herd of the same name keep a field each, and so does a
// feed or herd named like a fixed field, so no kilograms are lost; texts and numbers
// go as they are.
db::Recordset planillaPrescripciones(const QVector<PrescripcionEnviada>& elegidas);

}  // namespace forrax::audit

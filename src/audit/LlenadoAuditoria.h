#pragma once

#include <QVector>

#include "audit/GrillaAuditoria.h"

namespace forrax::ui {
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::audit {

// The audit grid's columns for a view, over whatever the grid held before.
void columnasAuditoriaEn(ui::ReportGrid& grilla, Vista vista);

// A row's cells into a record: values, shown texts, icons and in-cell buttons.
void escribirFila(ui::Registro& registro, const FilaAuditoria& fila);

// The rows of each view added to the grid as the audit shows them: every trip with its
// heading, loads and unloads under it in their colours; one record per load or unload.
void llenarViajes(ui::ReportGrid& grilla, const QVector<ViajeAuditado>& viajes);
void llenarCargas(ui::ReportGrid& grilla, const QVector<CargaAuditada>& cargas);
void llenarDescargas(ui::ReportGrid& grilla, const QVector<DescargaAuditada>& descargas);

}  // namespace forrax::audit

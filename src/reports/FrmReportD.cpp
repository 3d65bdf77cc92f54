/*
 * Runs the SQL statement it is given and shows its rows in a grid that the user can regroup and
 * print. Form_Load hands the text in SQL_Reporte to ConsumoxRodeo, so that text has to be set
 * first. ConsumoxRodeo reads the rows, loads the grid, gives each cell its text and says so when
 * the rows were cut at the limit.
 */
#include "reports/FrmReportD.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "reports/ConsultaLibre.h"
#include "util/ImpresionGrilla.h"

namespace forrax::reports {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmReportD"));

// Totals show with two decimals; a number the query formatted itself is read back.
ui::NumerosTotales numerosDelReporte()
{
    return {[](double x) { return core::formatoNumero(x, 2); }, [](const QString& t) { return core::leerNumero(t); }};
}

}  // namespace

FrmReportD::FrmReportD(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmReportD"));
    setWindowTitle(QStringLiteral("Reporte Dinamico"));
    setModal(true);
    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();
    Report->setGroupByBoxVisible(true);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Report, 1);
    capa->addLayout(ui::filaBotones({}, {CmdImprimir, cmdsalir}));
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmReportD::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmReportD::Form_Load()
{
    ConsumoxRodeo(SQL_Reporte());
}

void FrmReportD::ConsumoxRodeo(const QString& sql)
{
    TablaConsulta tabla;
    try {
        const ui::WaitCursor cursor;
        tabla = leerConsulta(core::conexion(), sql);
    } catch (const AppError& e) {
        // Loaded with nothing, so the rows of an earlier statement do not stay behind the error
        // message.
        Report->loadTable({}, {}, numerosDelReporte());
        kErrores.show(e, QStringLiteral("ConsumoxRodeo"), QStringLiteral("Error en ConsumoxRodeo "));
        return;
    }
    // A day sorts, groups and exports as a day on either engine.
    db::fechasComoEnServidor(tabla.filas);
    Report->loadTable(tabla.columnas, tabla.filas, numerosDelReporte());
    // Only the caption is replaced; the item keeps the value it was loaded with. This has to come
    // after loadTable, which creates the records, and before populate, which draws them.
    for (int r = 0; r < Report->records().count(); ++r) {
        ui::Registro& registro = *Report->records().at(r);
        for (int i = 0; i < registro.itemCount(); ++i)
            registro.item(i)->setCaption(textoDeValor(registro.item(i)->value()));
    }
    Report->populate();
    // The single arg fills both %1 marks, so the limit appears twice in the sentence. The rows are
    // already drawn when the notice opens.
    if (tabla.recortada)
        dialogs().message(QStringLiteral("El reporte tiene más de %1 filas: se muestran las primeras %1.")
                              .arg(core::formatoNumero(kTopeFilas, 0)),
                          windowTitle(), MsgIcon::Information, MsgButtons::Ok);
}

void FrmReportD::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    // The footer takes the window's caption, so a title set by the opener is printed too.
    util::piesDelPrograma(impresion, windowTitle());
    impresion.VistaPrevia(Report->vista(), this);
}

}  // namespace forrax::reports

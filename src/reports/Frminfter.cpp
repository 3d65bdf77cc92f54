/*
 * Compares prescribed with loaded kilograms in a grid and, when grouped by date, in a chart on the
 * second tab. The widgets hold the filter: Cargar reads dates, recipe and grouping afresh from
 * them, so code that sets them must call it afterwards, as cargarDia does. Form_Load fills the
 * list and the range but loads no kilograms. An AppError is shown in the window by the method that
 * catches it and does not reach the caller.
 */
#include "reports/Frminfter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/PrescriptoReal.h"
#include "reports/SemanaInicio.h"
#include "reports/VistaPrescriptoReal.h"

namespace forrax::reports {

namespace {

constexpr int kTabGrafico = 1;

}  // namespace

Frminfter::Frminfter(QWidget* parent)
    : VentanaInforme(parent, QStringLiteral("Frminfter"), QStringLiteral("Recetas Ofrecidas Totalizadas Prescriptas VS Real"),
                     QStringLiteral("Receta:"), QStringLiteral("Prescripto vs Real.xls"))
{
    ChFec = new QCheckBox(QStringLiteral("Agrupar por fecha"), FrFiltro);
    // Inserted at the button's own index, the check box lands just before CmdVer in the layout.
    capaFiltro()->insertWidget(capaFiltro()->indexOf(CmdVer), ChFec);
    connect(CmdVer, &QPushButton::clicked, this, &Frminfter::Cargar);
    connect(CmbFiltro, &QComboBox::textActivated, this, &Frminfter::Cargar);
    // `clicked` fires on the user's click and not on setChecked, so code that ticks the box has to
    // call ChFec_Click itself.
    connect(ChFec, &QCheckBox::clicked, this, &Frminfter::ChFec_Click);
    Tabb->setTabEnabled(kTabGrafico, false);
}

void Frminfter::Form_Load()
{
    Cargar_Recetas();
    try {
        ponerRangoInicial();
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Form_Load"));
    }
    Tabb->setTabEnabled(kTabGrafico, ChFec->isChecked());
}

void Frminfter::Cargar_Recetas()
{
    try {
        // Clearing the list would lose what was typed or chosen, so the text is kept and put back,
        // even if the new list no longer has it.
        const QString texto = CmbFiltro->currentText();
        CmbFiltro->clear();
        CmbFiltro->addItems(recetasPrescriptas(core::conexion()));
        CmbFiltro->setEditText(texto);
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Cargar_Recetas"));
    }
}

void Frminfter::Cargar()
{
    const FiltroPrescriptoReal filtro{DTdesde->date(), DThasta->date(), CmbFiltro->currentText(), ChFec->isChecked()};
    // Starts true so that a failure in hayViajes shows its error alone, without the message about
    // missing trips.
    bool conViajes = true;
    try {
        ui::WaitCursor espera;
        conViajes = hayViajes(core::conexion(), filtro.desde, filtro.hasta);
        const PrescriptoVsReal datos =
            conViajes ? leerPrescriptoVsReal(core::conexion(), filtro) : PrescriptoVsReal{.desde = filtro.desde};
        llenarPrescriptoReal(*Report, datos, filtro.porFecha);
        if (conViajes) {
            // Day by day the rows group by day, each day with its total; over the range by
            // recipe, without totals.
            Report->addGroupColumn(
                Report->findColumn(filtro.porFecha ? QStringLiteral("Fecha") : QStringLiteral("Receta")));
            Report->populate();
            if (filtro.porFecha)
                Report->updateGroupTotals();
        }
        // An empty design replaces the chart of an earlier load when the rows are not by day or
        // the range has no trips.
        Chart->draw(filtro.porFecha && conViajes ? graficoPrescriptoReal(filtro.hasta, datos)
                                                 : chart::ChartDesign{});
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Cargar"));
    }
    // Without a trip every prescribed feed would show as missed: the range is what is wrong.
    if (!conViajes)
        dialogs().message(kSinViajes, windowTitle(), MsgIcon::Information, MsgButtons::Ok);
}

// The recipe filter is not reset, so a recipe chosen earlier still narrows the day.
void Frminfter::cargarDia(const QDate& dia)
{
    DTdesde->setDate(dia);
    DThasta->setDate(dia);
    ChFec->setChecked(true);
    ChFec_Click();
    Cargar();
}

// Adjusts only the tabs: grid and chart keep their earlier content until Cargar runs again.
void Frminfter::ChFec_Click()
{
    Tabb->setTabEnabled(kTabGrafico, ChFec->isChecked());
    if (!ChFec->isChecked())
        Tabb->setCurrentIndex(0);
}

}  // namespace forrax::reports

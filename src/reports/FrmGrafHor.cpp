/*
 * Shows at what times one herd was fed over a range of days, filling the grid and the chart from
 * the same read. The base window supplies the dates, the herd box and both views. Cargar runs from
 * the button or when a herd is chosen, and a failed read leaves both views as they were.
 */
#include "reports/FrmGrafHor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "reports/FrmAuditHora.h"
#include "reports/HorariosRodeo.h"
#include "reports/VistaHorarios.h"

namespace forrax::reports {

FrmGrafHor::FrmGrafHor(QWidget* parent)
    : VentanaInforme(parent, QStringLiteral("FrmGrafHor"), QStringLiteral("Grafico de Horarios"),
                     QStringLiteral("Rodeo:"), QStringLiteral("Horarios.xls"))
{
    CmdRodeos = new QPushButton(QStringLiteral("Por Rodeos"), FrFiltro);
    capaFiltro()->insertWidget(capaFiltro()->indexOf(CmdVer) + 1, CmdRodeos);
    connect(CmdVer, &QPushButton::clicked, this, &FrmGrafHor::Cargar);
    connect(CmbFiltro, &QComboBox::textActivated, this, &FrmGrafHor::Cargar);
    connect(CmdRodeos, &QPushButton::clicked, this, &FrmGrafHor::CmdRodeos_Click);
}

void FrmGrafHor::Form_Load()
{
    Cargar_Rodeos();
    const QDate hoy = QDate::currentDate();
    // On the 20th of a month the range offered runs from the 5th to the 20th.
    DTdesde->setDate(hoy.addDays(-15));
    DThasta->setDate(hoy);
}

void FrmGrafHor::Cargar_Rodeos()
{
    try {
        // Kept across the refill, because clear wipes the typed herd and adding items would select
        // the first one.
        const QString texto = CmbFiltro->currentText();
        CmbFiltro->clear();
        CmbFiltro->addItems(rodeosDescargados(core::conexion()));
        CmbFiltro->setEditText(texto);
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Cargar_Rodeos"));
    }
}

void FrmGrafHor::Cargar()
{
    const QDate desde = DTdesde->date();
    const QDate hasta = DThasta->date();
    const QString rodeo = CmbFiltro->currentText();
    try {
        ui::WaitCursor espera;
        // With no herd nothing is queried and both views are drawn empty; otherwise first() takes
        // the result for the only herd asked for.
        const QVector<Descarga> descargas =
            rodeo.isEmpty() ? QVector<Descarga>{} : horariosDeRodeos(core::conexion(), desde, hasta, {rodeo}).first();
        llenarHorarios(*Report, descargas);
        Chart->draw(graficoHorarios(
            QStringLiteral("Horarios de Alimentacion - %1 - Desde: %2 Hasta: %3")
                .arg(rodeo, core::formatoFecha(desde), core::formatoFecha(hasta)),
            QStringLiteral("Horarios"), desde, hasta, seriesPorViaje(descargas)));
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Cargar"));
    }
}

void FrmGrafHor::CmdRodeos_Click()
{
    FrmAuditHora w(this);
    w.Form_Load();
    // Set after Form_Load so that this window's range replaces whatever dates that call puts
    // there.
    w.DTdesde->setDate(DTdesde->date());
    w.DThasta->setDate(DThasta->date());
    w.exec();
}

}  // namespace forrax::reports

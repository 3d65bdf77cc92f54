/*
 * Lists the missing trips of each day in a grid and a chart, both drawn from dias_. The button or
 * a change of scenario, shift or recipe runs Cargar, which reads dias_ again with the current
 * filter. A chart point's number is an index into dias_, so the order of its days must match the
 * points drawn. Clicking a point opens that day's unloads in FrmReportD, with the statement passed
 * through SQL_Reporte; double-clicking a trip adds its detail beneath it.
 */
#include "reports/FrmViaFalt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/ConsultaLibre.h"
#include "reports/DescargaDelDia.h"
#include "reports/FrmReportD.h"
#include "reports/GrillaFaltantes.h"
#include "reports/ListasFaltantes.h"

namespace forrax::reports {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmViaFalt"));

}  // namespace

FrmViaFalt::FrmViaFalt(QWidget* parent)
    : VentanaInforme(parent, QStringLiteral("FrmViaFalt"), QStringLiteral("Viajes Faltantes"),
                     QStringLiteral("Escenario:"), QStringLiteral("Viajes Faltantes.xls"))
{
    FrFiltro->setTitle(QStringLiteral("Filtros"));
    Report->setFooterVisible(false);  // the days carry their totals in their rows
    // Another name for the base window's filter box, not a second box. It is not editable because
    // filtro reads the scenario's id from the item's data, which typed text would not have.
    CmbEscenario = CmbFiltro;
    CmbEscenario->setEditable(false);
    CmbTurno = new QComboBox(FrFiltro);
    CmbTurno->setEditable(true);
    CmbDieta = new QComboBox(FrFiltro);
    CmbDieta->setEditable(true);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), FrFiltro);
    // The button's index is looked up for each widget because every insertion moves it: with
    // CmdVer at 3, the first label goes to 3 and the button to 4, where the next one goes. The
    // list's order is therefore the order on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("Turno:"), FrFiltro), CmbTurno,
                                                      new QLabel(QStringLiteral("Receta:"), FrFiltro), CmbDieta, ChExp})
        capaFiltro()->insertWidget(capaFiltro()->indexOf(CmdVer), w);

    connect(CmdVer, &QPushButton::clicked, this, &FrmViaFalt::Cargar);
    // The text signals of the shift and recipe boxes also fire when code clears or fills them, so
    // without llenando_ Form_Load would start a read at each step. They fire while typing too:
    // entering 12 loads for 1 and then for 12.
    const auto alCambiar = [this] {
        if (!llenando_)
            Cargar();
    };
    connect(CmbEscenario, &QComboBox::activated, this, alCambiar);
    connect(CmbTurno, &QComboBox::currentTextChanged, this, alCambiar);
    connect(CmbDieta, &QComboBox::currentTextChanged, this, alCambiar);
    // Group rows only: the days and their trips keep the state they have.
    connect(ChExp, &QCheckBox::clicked, this, [this] { expandirGrupos(ChExp->isChecked()); });
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila) { Report_RowDblClick(fila); });
    connect(Chart, &chart::ChartView::pointClicked, this, [this](chart::PointRef p) { Chart_ClickHotSpot(p.point); });
}

void FrmViaFalt::Form_Load()
{
    // Caught on its own, so the lists are still filled when the starting range cannot be read.
    try {
        ponerRangoInicial();
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"), QStringLiteral("Error en Form_Load "));
    }
    llenando_ = true;
    Cargar_Escenarios();
    Cargar_Turnos();
    Cargar_ReceFil();
    llenando_ = false;
    // The days go together with the rows, so a chart click finds no day left from an earlier load.
    dias_.clear();
    Report->clearRecords();
    Report->clearColumns();
    Report->populate();
}

void FrmViaFalt::Cargar_Escenarios()
{
    CmbEscenario->clear();
    try {
        const QVector<audit::OpcionFiltro> lista = escenariosFaltantes(core::conexion());
        if (lista.isEmpty()) {
            CmbEscenario->addItem(QStringLiteral("No Existen Escenarios"), 0);
            return;
        }
        // Carries 0 like the notice above, so filtro yields the same scenario number for either
        // entry.
        CmbEscenario->addItem(QStringLiteral("Todos"), 0);
        for (const audit::OpcionFiltro& o : lista)
            CmbEscenario->addItem(o.texto, o.dato);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Escenarios"), QStringLiteral("Error en Cargar_Escenarios "));
    }
}

void FrmViaFalt::Cargar_Turnos()
{
    CmbTurno->clear();
    try {
        for (const audit::OpcionFiltro& o : turnosFaltantes(core::conexion()))
            CmbTurno->addItem(o.texto, o.dato);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Turnos"), QStringLiteral("Error en Cargar_Turnos "));
    }
    // Filling an empty box selects its first item; this undoes that, so no shift is filtered until
    // the user gives one.
    CmbTurno->setCurrentIndex(-1);
    CmbTurno->setEditText(QString());
}

void FrmViaFalt::Cargar_ReceFil()
{
    CmbDieta->clear();
    // The blank row lets the user go back to no recipe, and it is there even when the recipes
    // cannot be read.
    CmbDieta->addItem(QString());
    try {
        CmbDieta->addItems(recetasPlaneadas(core::conexion()));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_ReceFil"), QStringLiteral("Error en Cargar_ReceFil "));
    }
    CmbDieta->setCurrentIndex(0);
}

FiltroFaltantes FrmViaFalt::filtro() const
{
    // The scenario goes as an id, but recipe and shift go as text, since both boxes accept typed
    // values that match no item.
    return {.desde = DTdesde->date(),
            .hasta = DThasta->date(),
            .escenario = CmbEscenario->currentData().toLongLong(),
            .receta = CmbDieta->currentText(),
            .turno = CmbTurno->currentText()};
}

void FrmViaFalt::Cargar()
{
    try {
        if (!rangoConViajes()) {
            dias_.clear();
            return;
        }
        const ui::WaitCursor cursor;
        dias_ = viajesFaltantes(core::conexion(), filtro());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar"), QStringLiteral("Error en Cargar "));
        // The assignment to dias_ did not happen, so the grid, the chart and dias_ still belong to
        // the last load.
        return;
    }
    llenarFaltantes(*Report, dias_, ChExp->isChecked());
    Chart->draw(graficoFaltantes(dias_, CmbEscenario->currentText()));
}

void FrmViaFalt::Chart_ClickHotSpot(int punto)
{
    // Cargar may have emptied dias_ since the chart was drawn, when the new range has no trips, so
    // the point is checked before it is used as an index.
    if (punto < 0 || punto >= dias_.size())
        return;
    const QDate dia = dias_[punto].dia;
    // Has to be set before w.Form_Load, which reads the statement from there.
    SQL_Reporte() = sqlDescargaDelDia(core::conexion(), dia, filtro().escenario);
    FrmReportD w(this);
    w.setWindowTitle(core::formatoFecha(dia) + QStringLiteral(": Descarga Real Vs Descarga Sugerida"));
    w.setWindowIcon(windowIcon());
    w.Form_Load();
    // Opened here rather than by its command, it is sized here as the ribbon's windows are:
    // wide enough for every name and number of its rows, inside the screen's work area.
    w.resize(ui::tamanoInicial(w, w.sizeHint(), screen()->availableGeometry().size()));
    ui::mantenerEnArea(w);
    w.exec();
}

void FrmViaFalt::Report_RowDblClick(ui::Fila* fila)
{
    // A day has no parent and a detail line has a grandparent, so only a trip passes the test
    // below; a row without a record gives null and is ignored. The count of children keeps a
    // second double click from adding the same detail again.
    ui::Registro* viaje = fila ? fila->record() : nullptr;
    // Only a trip's row, a child of a day, and only once.
    if (!viaje || !viaje->parent() || viaje->parent()->parent() || (viaje->childrenIfAny() && viaje->childrenIfAny()->count() > 0))
        return;
    try {
        const ui::WaitCursor cursor;
        agregarDetalle(*viaje, detalleDelViaje(core::conexion(), viaje->item(col_faltantes::Fecha)->value().toLongLong(),
                                               viaje->item(col_faltantes::Viaje)->value().toLongLong()));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Report_RowDblClick"), QStringLiteral("Error en Report_RowDblClick "));
        // The trip still has no children after a failed read, so another double click tries again.
        return;
    }
    // Opened before populate, so the rows are redrawn with the new detail in view.
    viaje->setExpanded(true);
    Report->populate();
}

QString FrmViaFalt::encabezado() const
{
    return QStringLiteral("Prescripciones - ") + rangoImpreso();
}

}  // namespace forrax::reports

// The herd window's trip panel (the planned trips of the herd shown, or of all) and
// its two printouts.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmRodeosGrillas.h"
#include "herds/ImpresionListados.h"
#include "herds/ViajesRodeo.h"
#include "platform/base/AppError.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ImpresionGrilla.h"

namespace forrax::herds {

using namespace frm_rodeos;

namespace {

// The columns of the trip list, by item.
namespace col_viajes {
// Only the items that Cargar_Viajes refers to more than once have names here. The values must
// agree with the positions in the addItems lists there, for trips and unloadings alike.
inline constexpr int Id = 0;
inline constexpr int Escenario = 3;
inline constexpr int Kg = 5;
}  // namespace col_viajes

// Fills the scenario and shift cells of an unloading row, which has neither of its own.
const QString kSinDato = QStringLiteral("------");

void vistaPrevia(const ui::ReportGrid& grilla, const QString& titulo, QWidget* ventana)
{
    util::ImpresionGrilla impresion;
    prepararImpresion(impresion, titulo);
    impresion.VistaPrevia(grilla.vista(), ventana);
}

}  // namespace

void FrmRodeos::armarViajes()
{
    // Made without a parent. PushButton1_Click shows it through derecha_, so it must have been
    // added to that stack as a page before the first click.
    FrViajes = new QGroupBox;
    ReportVia = new ui::ReportGrid(FrViajes);
    ChExpa = new QCheckBox(QStringLiteral("Expandir o contraer todos"), FrViajes);
    CmdVerTo = new QPushButton(QStringLiteral("Ver Todos"), FrViajes);
    CmdImp = new QPushButton(QStringLiteral("Imprimir"), FrViajes);
    PushButton4 = new QPushButton(QStringLiteral("Cerrar"), FrViajes);
    PushButton2 = new QPushButton(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString(), FrViajes);
    PushButton2->setFlat(true);
    auto* capa = new QVBoxLayout(FrViajes);
    capa->addLayout(ui::filaBotones({ChExpa}, {PushButton2}));
    capa->addWidget(ReportVia, 1);
    capa->addLayout(ui::filaBotones({CmdVerTo, CmdImp}, {PushButton4}));
}

// Needs the widgets of armarViajes, so that has to run first; PushButton1 is not made there and
// must exist by now too.
void FrmRodeos::conectarViajes()
{
    connect(PushButton1, &QPushButton::clicked, this, &FrmRodeos::PushButton1_Click);
    connect(CmdVerTo, &QPushButton::clicked, this, [this] { Cargar_Viajes(true); });
    // Both buttons only turn the stack back to FR. The trip grid keeps its rows until
    // Cargar_Viajes rebuilds it.
    for (QPushButton* cerrar : {PushButton4, PushButton2})
        connect(cerrar, &QPushButton::clicked, this, [this] { derecha_->setCurrentWidget(FR); });
    // clicked, unlike toggled, answers the user alone and not a setChecked from code. Only the top
    // rows need expanding, since the unloadings below them have no children.
    connect(ChExpa, &QCheckBox::clicked, this, [this](bool expandir) {
        for (int i = 0; i < ReportVia->records().count(); ++i)
            ReportVia->records().at(i)->setExpanded(expandir);
        ReportVia->populate();
    });
    connect(CmdImp, &QPushButton::clicked, this, &FrmRodeos::CmdImp_Click);
}

void FrmRodeos::PushButton1_Click()
{
    derecha_->setCurrentWidget(FrViajes);
    Cargar_Recetas();
    Cargar_Viajes(false);
}

void FrmRodeos::Cargar_Viajes(bool todos)
{
    // The grid is emptied before the read, so trips of an earlier herd never stay on show when the
    // read fails.
    armarColumnas(*ReportVia, {{col_viajes::Id, "Id", 30, false, true},
                               {1, "Hora", 50},
                               {2, "Receta", 80},
                               {col_viajes::Escenario, "Escenario", 80},
                               {4, "Turno", 80},
                               {col_viajes::Kg, "Kg Totales", 50, false, true}});
    ReportVia->column(col_viajes::Id)->setResizable(false);
    ReportVia->column(col_viajes::Kg)->setHeaderAlignment(Qt::AlignRight);
    ReportVia->setTreeColumn(ReportVia->column(col_viajes::Id));
    QVector<ViajeListado> viajes;
    try {
        const ui::WaitCursor cursor;
        // The herds:: prefix is needed because this method hides the free function of the same
        // name. No herd id means no filter by herd.
        viajes = herds::Cargar_Viajes(core::conexion(), todos ? std::nullopt : std::optional(IdRodeo), recetas_);
    } catch (const AppError& e) {
        // No return here: the list is still empty, so the loop adds nothing and the grid is drawn
        // with its headings alone.
        errores().show(e, QStringLiteral("Cargar_Viajes"), QStringLiteral("Error en Cargar_Viajes "));
    }
    for (const ViajeListado& v : viajes) {
        ui::Registro* r = ReportVia->records().add();
        r->addItems({v.id, v.hora, v.receta, v.escenario, v.turno, core::formatoNumero(v.kg, 0)});
        // An unloading borrows the trip's columns: its share stands under "Hora", its herd under
        // "Receta" and its kilograms under "Kg Totales".
        for (const DescargaListada& d : v.descargas)
            r->children().add()->addItems({QString(),
                                           core::Format(d.porc, QStringLiteral("0.00")) + QStringLiteral(" %"), d.rodeo,
                                           kSinDato, kSinDato, core::formatoNumero(d.kg, 0)});
        // New rows follow the check box, so a reload keeps the user's choice.
        r->setExpanded(ChExpa->isChecked());
    }
    ReportVia->addGroupColumn(ReportVia->column(col_viajes::Escenario), true);
    ReportVia->populate();
}

void FrmRodeos::CmdImprimir_Click()
{
    vistaPrevia(*Report, QStringLiteral("Listado de Corrales"), this);
}

void FrmRodeos::CmdImp_Click()
{
    // Previews what the last Cargar_Viajes loaded, one herd's trips or those of all herds, under
    // the same title.
    vistaPrevia(*ReportVia, QStringLiteral("Listado de Viajes"), this);
}

}  // namespace forrax::herds

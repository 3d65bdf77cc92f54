// The designer's server panel: the reports of the cloud store, listed, downloaded and
// deleted, and the upload of the current report.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "core/Nube.h"
#include "exchange/NubeCanal.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/BotonItem.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/ColumnasDeGrilla.h"
#include "report_designer/FrmCreacion.h"
#include "report_designer/GrillasDisenador.h"
#include "report_designer/IconosReporte.h"
#include "report_designer/NubeReportes.h"
#include "util/frmBack.h"

namespace forrax::report_designer {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmCreacion"));
constexpr int kAnchoBoton = 22;

// Runs one exchange with the cloud store behind the wait window, with the company's
// settings and the installation's service settings as they are at that moment; its
// failures are shown once the wait window has closed. The window takes no input
// meanwhile: the web road lets events run while it waits for each reply, and a second
// click, or closing the window, must not start on top of the exchange. False when it failed.
template <typename Trabajo>
bool conLaNube(QWidget* ventana, const QString& espera, const QString& rutina, const QString& tituloError,
               Trabajo&& trabajo)
{
    try {
        // Destruction runs backwards from here: the wait window goes first, then the guard enables
        // the window, and only then does a catch block run, so a message meets an enabled window.
        // The guard also acts on an exception of another type, which this function lets through to
        // its caller.
        ventana->setEnabled(false);
        const auto habilitar = qScopeGuard([ventana] { ventana->setEnabled(true); });
        const util::frmBack::Espera aviso(espera);
        const core::Globales& g = core::globales();
        trabajo(g.empresa, core::leerAjustesNube(g.carpeta));
        return true;
    } catch (const exchange::ClienteRechazado&) {
        dialogs().warning(exchange::kClienteInvalido, {});
    } catch (const AppError& e) {
        kErrores.show(e, rutina, tituloError);
    }
    return false;
}

// Takes the list to add to, so a report goes in the grid's top list and a sub-report among its
// parent's children with the same cells. addItems has to come first, since the button is put on
// the ID item it creates.
ui::Registro* agregarReporteNube(ui::ListaRegistros& lista, const ReporteEnNube& r)
{
    ui::Registro* fila = lista.add();
    fila->addItems(celdasNube(r));
    fila->item(col_nube::Id)->addButton({.iconoNormal = r.icono, .iconoApretado = r.icono, .ancho = kAnchoBoton});
    return fila;
}

// Reads back the key that celdasNube put in the row, the client from its hidden column. Both
// numbers are needed, because the store's statements name a report by client and id together:
// client 7 and id 12 give {7, 12}.
ClaveNube claveDe(const ui::Registro* fila)
{
    return {fila->item(col_nube::IdCliente)->value().toLongLong(), fila->item(col_nube::Id)->value().toLongLong()};
}

}  // namespace

// CmdEnviar must already exist when this runs: its click is wired here, but it is not created
// here. The panel comes back hidden, for the caller to place, and CmdEnviar_Click is what shows
// it.
QGroupBox* FrmCreacion::crearPanelNube()
{
    FrReportes = new QGroupBox(this);
    ReportWeb = new ui::ReportGrid(FrReportes);
    CmdDescargar = new QPushButton(QStringLiteral("Descargar"), FrReportes);
    CmdSubir = new QPushButton(QStringLiteral("Subir"), FrReportes);
    PushButton1 = new QPushButton(QStringLiteral("Salir"), FrReportes);
    PushButton3 = new QPushButton(FrReportes);
    PushButton3->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    auto* panel = new QVBoxLayout(FrReportes);
    panel->addLayout(ui::filaBotones({}, {PushButton3}));
    panel->addWidget(ReportWeb, 1);
    panel->addLayout(ui::filaBotones({CmdDescargar, CmdSubir}, {PushButton1}));
    FrReportes->hide();

    ReportWeb->setIcons(iconosReporte());
    agregarColumnasDeArbol(*ReportWeb, columnasNube(), col_nube::Nombre);

    connect(CmdEnviar, &QPushButton::clicked, this, &FrmCreacion::CmdEnviar_Click);
    connect(CmdDescargar, &QPushButton::clicked, this, &FrmCreacion::CmdDescargar_Click);
    connect(CmdSubir, &QPushButton::clicked, this, &FrmCreacion::CmdSubir_Click);
    // Both ways out only hide the panel; its rows and ticks stay until CmdEnviar_Click shows it
    // again and loads anew.
    connect(PushButton1, &QPushButton::clicked, FrReportes, &QWidget::hide);
    connect(PushButton3, &QPushButton::clicked, FrReportes, &QWidget::hide);
    connect(ReportWeb, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, int) { reportweb_ItemButtonClick(fila, columna); });
    connect(ReportWeb, &ui::ReportGrid::keyReleased, this, [this](int tecla) { ReportWeb_KeyUp(tecla); });
    return FrReportes;
}

void FrmCreacion::CmdEnviar_Click()
{
    FrReportes->show();
    ReportWeb->setFocus();
    Cargar_Reportes_Web();
}

// Each load lists the store anew, nothing ticked and the delete column hidden.
void FrmCreacion::Cargar_Reportes_Web()
{
    // Emptied before the exchange rather than after it, so a failed load leaves an empty list and
    // not rows that may no longer be in the store.
    ReportWeb->clearRecords();
    ReportWeb->column(col_nube::Elim)->setVisible(false);
    std::vector<ReporteEnNube> lista;
    // An empty list can mean an empty store or a failure that conLaNube has already told; leida
    // separates the two, so that a failure gets no second warning below.
    const bool leida = conLaNube(this, kDescargandoDatos, QStringLiteral("Cargar_Reportes_Web"),
                                 QStringLiteral("Error en Cargar_Reportes_Web "),
                                 [&lista](const core::Empresa& empresa, const core::AjustesNube& ajustes) {
                                     lista = listarReportesNube(empresa, ajustes);
                                 });
    for (const ReporteEnNube& r : lista) {
        ui::Registro* fila = agregarReporteNube(ReportWeb->records(), r);
        // Only top-level rows get the tick and the delete button, which is why the sub-report rows
        // below are filled by agregarReporteNube alone.
        fila->item(col_nube::Sel)->setHasCheckBox(true);
        fila->item(col_nube::Elim)->addButton(
            {.iconoNormal = kIconoEliminar, .iconoApretado = kIconoEliminar, .ancho = kAnchoBoton});
        for (const ReporteEnNube& sub : r.subreportes)
            agregarReporteNube(fila->children(), sub);
        fila->setExpanded(true);
    }
    ReportWeb->populate();
    if (leida && lista.empty())
        dialogs().warning(kNubeSinReportes, {});
}

void FrmCreacion::ReportWeb_KeyUp(int tecla)
{
    if (tecla != Qt::Key_F5)
        return;
    // F5 is the switch for deleting: the first press after a load shows the delete buttons, the
    // next hides them, and a reload hides them again.
    ui::Columna* elim = ReportWeb->column(col_nube::Elim);
    elim->setVisible(!elim->isVisible());
}

// The ticked reports come down with their sub-reports as new reports of this database; the
// tree then shows them. A sub-report comes with its report, never alone.
void FrmCreacion::CmdDescargar_Click()
{
    std::vector<ClaveNube> elegidos;
    const ui::ListaRegistros& filas = ReportWeb->records();
    for (int i = 0; i < filas.count(); ++i)
        if (filas.at(i)->item(col_nube::Sel)->isChecked())
            elegidos.push_back(claveDe(filas.at(i)));
    if (elegidos.empty()) {
        dialogs().info(kTildarReportes, {});
        Cargar_Reportes();
        return;
    }
    if (conLaNube(this, kDescargandoReportes, QStringLiteral("CmdDescargar_Click"),
                  QStringLiteral("Error en CmdDescargar_Click "),
                  [&elegidos](const core::Empresa& empresa, const core::AjustesNube& ajustes) {
                      descargarReportes(core::conexion(), empresa, ajustes, elegidos);
                  }))
        Cargar_Reportes();
}

void FrmCreacion::CmdSubir_Click()
{
    if (Id_Reporte == 0) {
        dialogs().info(QStringLiteral("Elija el reporte que desea subir al servidor"), {});
        return;
    }
    // A copy, because events may run during the exchange and Id_Reporte is a member that could
    // change meanwhile. The number names the saved report that subirReporte reads from the
    // database.
    const qint64 id = Id_Reporte;
    if (conLaNube(this, kIniciandoConexion, QStringLiteral("CmdSubir_Click"),
                  QStringLiteral("Error en CmdSubir_Click "),
                  [id](const core::Empresa& empresa, const core::AjustesNube& ajustes) {
                      subirReporte(core::conexion(), empresa, ajustes, id);
                  }))
        dialogs().info(kReporteSubido, {});
}

void FrmCreacion::reportweb_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    // Rows without a record and buttons in other columns, such as the report's icon under ID, are
    // passed over before anything is asked.
    if (!fila->record() || columna->itemIndex() != col_nube::Elim)
        return;
    if (dialogs().message(kConfirmarBorradoNube, {}, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Taken as values now, since the reload after the deletion clears the row they come from. The
    // client may be another company's, which borrarReporteNube refuses.
    const ClaveNube clave = claveDe(fila->record());
    // Success reloads the list, which hides the delete column again: a further deletion needs
    // another F5.
    if (conLaNube(this, kIniciandoConexion, QStringLiteral("reportweb_ItemButtonClick"),
                  QStringLiteral("Error en reportweb_ItemButtonClick"),
                  [&clave](const core::Empresa& empresa, const core::AjustesNube& ajustes) {
                      borrarReporteNube(empresa, ajustes, clave);
                  }))
        Cargar_Reportes_Web();
}

}  // namespace forrax::report_designer

/*
 * Builds the concentrates window and switches it between browsing and editing. The constructor
 * lays out the list grid and its buttons, then adds the data panel from armarDatos, which stays
 * hidden until Agregar or Modificar opens it. Modo records which of the two is under way and is
 * cleared on cancel, while botonesLista keeps the list buttons in step. The price box is never
 * typed in: it follows the composition grid and the added percentage through actualizarPrecio.
 */
#include "feeds/FrmConcentrados.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/LimpiarTextos.h"
#include "feeds/PanelHistorial.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ImpresionGrilla.h"

namespace forrax::feeds {

namespace {

const QString kTitulo = QStringLiteral("Alimentos Concentrados");
const QString kSoloNumeros = QStringLiteral("Solo puede ingresar numeros");

}  // namespace

FrmConcentrados::FrmConcentrados(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConcentrados"));
    setWindowTitle(kTitulo);
    setModal(true);

    auto* marcoLista = new QGroupBox(this);
    ReportConcentrados = new ui::ReportGrid(marcoLista);
    ReportConcentrados->applyStandardLook();
    ReportConcentrados->setFooterVisible(true);
    Progreso = new QProgressBar(marcoLista);
    Progreso->hide();
    auto* lista = new QVBoxLayout(marcoLista);
    lista->addWidget(ReportConcentrados);
    lista->addWidget(Progreso);

    CmdAgregar = new QPushButton(QStringLiteral("Agregar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    CmdEliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdCargar = new QPushButton(QStringLiteral("Cargar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    CmdHistorial = new QPushButton(QStringLiteral("Historial de Precios y Ms"), this);
    BotonesLista =
        ui::filaBotones({CmdHistorial}, {CmdAgregar, CmdModificar, CmdEliminar, CmdCargar, CmdImprimir, CmdSalir});
    // The panel gets a function instead of an id, so it can ask for the selected concentrate at
    // the moment it needs it.
    FRMatSec = new PanelHistorial(TipoHistorial::Mezcla, [this] { return idSeleccionado(); }, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(marcoLista, 1);
    layout->addLayout(BotonesLista);
    // armarDatos also creates CmdGrabar and CmdCancelar, so it has to run before the connections
    // below; connecting a null button would only log a Qt warning and leave it dead.
    layout->addWidget(armarDatos(), 1);
    // Comes after every button exists, those of the data panel included. Push buttons in a QDialog
    // are auto-default, so Enter pressed in a text box can otherwise click one.
    ui::sinBotonPorDefecto(this);

    connect(CmdAgregar, &QPushButton::clicked, this, &FrmConcentrados::CmdAgregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmConcentrados::CmdModificar_Click);
    connect(CmdEliminar, &QPushButton::clicked, this, &FrmConcentrados::CmdEliminar_Click);
    connect(CmdCargar, &QPushButton::clicked, this, &FrmConcentrados::Cargar_Conc);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmConcentrados::CmdImprimir_Click);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(CmdGrabar, &QPushButton::clicked, this, &FrmConcentrados::CmdGrabar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmConcentrados::CmdCancelar_Click);
    // Clicks and released keys both lead to Mostrar_Detalles, so moving through the list with the
    // arrow keys updates the details as the mouse does.
    connect(ReportConcentrados, &ui::ReportGrid::itemClicked, this, &FrmConcentrados::Mostrar_Detalles);
    connect(ReportConcentrados, &ui::ReportGrid::keyReleased, this, &FrmConcentrados::Mostrar_Detalles);
    connect(CmdHistorial, &QPushButton::clicked, FRMatSec, &PanelHistorial::mostrar);
    // A history panel that is open follows the selection; a hidden one is left alone, which saves
    // the work on each row change.
    connect(ReportConcentrados, &ui::ReportGrid::selectionChanged, this, [this] {
        if (FRMatSec->isVisible())
            FRMatSec->CmdHisMS();
    });
    // A double click obeys the same rule as the button: while Modificar is disabled, as it is
    // during an addition, it does nothing.
    connect(ReportConcentrados, &ui::ReportGrid::rowDoubleClicked, this, [this] {
        if (CmdModificar->isEnabled())
            CmdModificar_Click();
    });
}

QWidget* FrmConcentrados::armarDatos()
{
    FrDatos = new QGroupBox(QStringLiteral("Datos del Concentrado"), this);
    TxtDescripcion = new QLineEdit(FrDatos);
    TxtObservacion = new QLineEdit(FrDatos);
    TxtPrecio = new QLineEdit(FrDatos);
    // Read only because actualizarPrecio overwrites it with the computed price.
    TxtPrecio->setReadOnly(true);
    TxtAdicionado = new QLineEdit(FrDatos);
    TxtCodigo = new QLineEdit(FrDatos);
    ChkMezcla = new QCheckBox(QStringLiteral("Mezcla"), FrDatos);
    TxtTotal = new QLineEdit(FrDatos);
    for (QLineEdit* caja : {TxtAdicionado, TxtTotal}) {
        caja->setText(QStringLiteral("0"));
        core::aplicarSoloNumerosDecimal(caja);
        // An emptied number box goes back to "0". The inner setText emits textChanged again, but
        // that text is not empty, so the recursion ends after one extra round.
        connect(caja, &QLineEdit::textChanged, this, [caja](const QString& texto) {
            if (texto.isEmpty())
                caja->setText(QStringLiteral("0"));
        });
    }
    // Connected after the loop has put the first "0" in the box: ReportDetalle is still null at
    // that point, and actualizarPrecio reads its rows and columns.
    connect(TxtAdicionado, &QLineEdit::textChanged, this, &FrmConcentrados::actualizarPrecio);

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Descripción:"), TxtDescripcion);
    datos->addRow(QStringLiteral("Observación:"), TxtObservacion);
    datos->addRow(QStringLiteral("Precio:"), TxtPrecio);
    datos->addRow(QStringLiteral("% Adicionado:"), TxtAdicionado);
    datos->addRow(QStringLiteral("Codigo para Exportar:"), TxtCodigo);
    datos->addRow(ChkMezcla);

    auto* detalle = new QGroupBox(QStringLiteral("Detalle de Concentrado"), FrDatos);
    ReportDetalle = new ui::ReportGrid(detalle);
    CmdSubir = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), detalle);
    CmdBajar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), detalle);
    // Needs ReportDetalle to exist, and must run before anything calls actualizarPrecio, which
    // writes to the footers of these columns.
    armarColumnasDetalle();
    auto* mover = new QVBoxLayout;
    mover->addStretch();
    mover->addWidget(CmdSubir);
    mover->addWidget(CmdBajar);
    mover->addStretch();
    auto* grilla = new QHBoxLayout(detalle);
    grilla->addWidget(ReportDetalle, 1);
    grilla->addLayout(mover);

    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Total de Carga TC:"), TxtTotal);
    CmdGrabar = new QPushButton(QStringLiteral("Grabar"), FrDatos);
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), FrDatos);
    auto* marco = new QVBoxLayout(FrDatos);
    marco->addLayout(datos);
    marco->addWidget(detalle, 1);
    marco->addLayout(total);
    marco->addLayout(ui::filaBotones({}, {CmdGrabar, CmdCancelar}));

    connect(CmdSubir, &QPushButton::clicked, this, &FrmConcentrados::CmdSubir_Click);
    connect(CmdBajar, &QPushButton::clicked, this, &FrmConcentrados::CmdBajar_Click);
    FrDatos->hide();
    return FrDatos;
}

// The constructor fills nothing, so the first state of the buttons and the first load of the list
// come from here.
void FrmConcentrados::Form_Load()
{
    FRMatSec->fijarPeriodo(6);
    botonesLista(true, false);
    Cargar_Conc();
}

void FrmConcentrados::mostrarDatos(bool visible)
{
    FrDatos->setVisible(visible);
}

// The buttons work in pairs: Agregar with Imprimir, and Modificar with Eliminar. With (true,
// false), the state on loading and after a cancel, the user can add or print but not yet modify or
// delete.
void FrmConcentrados::botonesLista(bool agregar, bool modificar)
{
    CmdAgregar->setEnabled(agregar);
    CmdImprimir->setEnabled(agregar);
    CmdModificar->setEnabled(modificar);
    CmdEliminar->setEnabled(modificar);
}

// Tells the user that a typed figure was not a number; the caller is the one that drops the
// change.
void FrmConcentrados::numeroRechazado()
{
    dialogs().message(kSoloNumeros, kTitulo, MsgIcon::Warning);
}

// The grid gets a new composition first, then the text boxes are cleared, and only then is the
// panel shown. All four list buttons go off, so no other edit can be started from them until this
// one ends.
void FrmConcentrados::CmdAgregar_Click()
{
    Setear_Reports();
    Modo = kAgregar;
    core::Limpiar_Textos(this);
    CmdAgregar->setEnabled(false);
    CmdImprimir->setEnabled(false);
    CmdModificar->setEnabled(false);
    CmdEliminar->setEnabled(false);
    mostrarDatos(true);
    TxtDescripcion->setFocus();
    // Has to follow Limpiar_Textos, which would wipe it. Setting the 7 percent also fires
    // textChanged, so the price is worked out again with it.
    TxtAdicionado->setText(QStringLiteral("7"));
}

// Loads nothing itself: the panel opens with the values its boxes and grid already hold.
void FrmConcentrados::CmdModificar_Click()
{
    mostrarDatos(true);
    Modo = kModificar;
}

// Leaves the edit without saving. The rows of the composition stay in the hidden grid until
// something rebuilds it, as Setear_Reports does for an addition.
void FrmConcentrados::CmdCancelar_Click()
{
    mostrarDatos(false);
    Modo.clear();
    core::Limpiar_Textos(this);
    botonesLista(true, false);
}

void FrmConcentrados::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    impresion.Encabezado = QStringLiteral("Concentrados");
    impresion.PieIzquierda =
        QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + core::formatoFecha(QDate::currentDate());
    const core::Empresa& e = core::globales().empresa;
    // The four company fields are joined as they are, so an empty one still leaves its separator:
    // "A", "", "1" and "m" give "A -  - 1 - m".
    impresion.PieDerecha = QStringList{e.Empresa_Nombre.toString(), e.Empresa_Direccion.toString(),
                                       e.Empresa_Telefono, e.Empresa_Mail}
                               .join(QStringLiteral(" - "));
    impresion.VistaPrevia(ReportConcentrados->vista(), this);
}

}  // namespace forrax::feeds

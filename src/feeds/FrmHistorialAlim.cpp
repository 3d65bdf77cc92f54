/*
 * Shows the stored prices of one feed and lets the user make one current, correct one, delete
 * several or print the list. The constructor builds the widgets and a hidden correction panel;
 * Form_Load, called afterwards, fills the feed chooser and may list a feed at once. Choosing a
 * feed sets alimento_, and CmdListar_Click reads its rows; making a price current or deleting ends
 * by reading them again. A correction instead keeps the row's id in precioEnCorreccion_ between
 * opening the panel and saving, and then rewrites that row in place.
 */
#include "feeds/FrmHistorialAlim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/LimpiarTextos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/PrintListView.h"

namespace forrax::feeds {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmHistorialAlim"));
// The feed chooser's loader has always named the catalogue window in its error text;
// the program's own wording, kept on purpose.
const ui::WindowErrors kErroresDelSelector(QStringLiteral("FrmAlimentos"));

// The items of a list record.
enum ItemLista { kId, kFecha, kMedida, kPrecio, kVigente };

// Read-only until the user ticks the box that filters by dates.
QDateEdit* nuevaFecha(QWidget* parent)
{
    // The ui:: prefix matters: without it the function would call itself.
    QDateEdit* fecha = ui::nuevaFecha(parent);
    fecha->setEnabled(false);
    return fecha;
}

// Needs a row that carries a record; the loops over the grid's rows test for one before calling.
qint64 idDe(const ui::Fila* fila)
{
    return fila->record()->item(kId)->value().toLongLong();
}

// Sets the date as the value and its formatted text as the caption. Listing and correction both go
// through here, so a corrected row looks like a freshly listed one.
void escribirFecha(ui::Registro& r, const QDate& fecha)
{
    r.item(kFecha)->setValue(fecha);
    r.item(kFecha)->setCaption(core::formatoFecha(fecha));
}

// Same split as for the date: the number as value, textoPrecio's text as caption.
void escribirPrecio(ui::Registro& r, double precio)
{
    r.item(kPrecio)->setValue(precio);
    r.item(kPrecio)->setCaption(textoPrecio(precio));
}

}  // namespace

// Builds and connects the widgets without touching the database; the feeds and prices come with
// Form_Load. The widgets have the window or one of its groups as parent, so they are deleted with
// it.
FrmHistorialAlim::FrmHistorialAlim(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHistorialAlim"));
    setWindowTitle(QStringLiteral("Historial de Precios X Alimentos"));
    setModal(true);

    CmbAlim = new QComboBox(this);
    auto* parametros = new QGroupBox(QStringLiteral("Parametros de Seleccion"), this);
    ChFec = new QCheckBox(QStringLiteral("Por Fechas"), parametros);
    DTdesde = nuevaFecha(parametros);
    DThasta = nuevaFecha(parametros);
    auto* capaParametros = new QHBoxLayout(parametros);
    capaParametros->addWidget(ChFec);
    capaParametros->addWidget(new QLabel(QStringLiteral("Fecha desde:"), parametros));
    capaParametros->addWidget(DTdesde);
    capaParametros->addWidget(new QLabel(QStringLiteral("Fecha hasta:"), parametros));
    capaParametros->addWidget(DThasta);
    capaParametros->addStretch();

    // Both builders must run before the layout is filled below, because they create ListPre and
    // FRMod, which are null until then.
    construirLista();
    construirCorreccion();

    cmdlistar = new QPushButton(QStringLiteral("Consultar"), this);
    CmdVigente = new QPushButton(QStringLiteral("Vigente"), this);
    cmdEliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* alimento = new QHBoxLayout;
    alimento->addWidget(new QLabel(QStringLiteral("Seleccione el Alimento:"), this));
    alimento->addWidget(CmbAlim, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(alimento);
    capa->addWidget(parametros);
    capa->addWidget(ListPre, 1);
    capa->addWidget(FRMod);
    capa->addLayout(ui::filaBotones({cmdlistar, CmdVigente, cmdEliminar, CmdModificar, CmdImprimir},
                                    {cmdcancelar, cmdsalir}));

    printLV = new util::PrintListView(this);

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Cargar_Ali
    // can therefore reset the chooser without starting a listing, and Form_Load has to start its
    // own.
    connect(CmbAlim, &QComboBox::activated, this, &FrmHistorialAlim::CmbAlim_Click);
    // Ticking the box only unlocks the two dates; the list follows them at the next listing.
    connect(ChFec, &QCheckBox::toggled, DTdesde, &QWidget::setEnabled);
    connect(ChFec, &QCheckBox::toggled, DThasta, &QWidget::setEnabled);
    connect(cmdlistar, &QPushButton::clicked, this, &FrmHistorialAlim::CmdListar_Click);
    connect(CmdVigente, &QPushButton::clicked, this, &FrmHistorialAlim::CmdVigente_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmHistorialAlim::cmdEliminar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmHistorialAlim::CmdModificar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmHistorialAlim::CmdImprimir_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmHistorialAlim::cmdcancelar_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

// Creates the price list with one column for each value of ItemLista, so that the same constant
// addresses a column and a record's item.
void FrmHistorialAlim::construirLista()
{
    ListPre = new ui::ReportGrid(this);
    ListPre->applyStandardLook();
    // Needed by cmdEliminar_Click, which deletes all the selected rows. The commands for a single
    // price take chosenRow instead.
    ListPre->setMultipleSelection(true);
    ListPre->addColumn(kId, QStringLiteral("id"), 10)->setAlignment(Qt::AlignRight);
    ListPre->addColumn(kFecha, QStringLiteral("Fecha"), 20);
    ListPre->addColumn(kMedida, QStringLiteral("Medida"), 25);
    ListPre->addColumn(kPrecio, QStringLiteral("Precio"), 20)->setAlignment(Qt::AlignRight);
    ListPre->addColumn(kVigente, QStringLiteral("Vigente"), 25);
    connect(ListPre, &ui::ReportGrid::columnClicked, ListPre, &ui::ReportGrid::sortByToggling);
}

// Builds the panel that corrects one price: its date, its amount and, if ticked, a period of
// sheets to change as well.
void FrmHistorialAlim::construirCorreccion()
{
    FRMod = new QGroupBox(this);
    TxtFec = new QLineEdit(FRMod);
    txtpre = new QLineEdit(FRMod);
    core::aplicarSoloNumerosDecimal(txtpre);
    // The price box is the one widget this window filters; eventFilter relies on it to learn when
    // the focus arrives.
    txtpre->installEventFilter(this);
    ChMod = new QCheckBox(QStringLiteral("Modificar en Planillas"), FRMod);
    DtD = nuevaFecha(FRMod);
    DtH = nuevaFecha(FRMod);
    auto* nota = new QLabel(QStringLiteral("Nota: este proceso no modifica los precios de concentrados que contengan "
                                           "este alimento en las planillas generadas"),
                            FRMod);
    nota->setWordWrap(true);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), FRMod);
    CmdCerr = new QPushButton(QStringLiteral("Cerrar"), FRMod);

    auto* capa = new QGridLayout(FRMod);
    capa->addWidget(new QLabel(QStringLiteral("Fecha:"), FRMod), 0, 0);
    capa->addWidget(TxtFec, 0, 1);
    capa->addWidget(new QLabel(QStringLiteral("Precio:"), FRMod), 0, 2);
    capa->addWidget(txtpre, 0, 3);
    capa->addWidget(ChMod, 1, 0, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Fecha desde:"), FRMod), 2, 0);
    capa->addWidget(DtD, 2, 1);
    capa->addWidget(new QLabel(QStringLiteral("Fecha hasta:"), FRMod), 2, 2);
    capa->addWidget(DtH, 2, 3);
    capa->addWidget(nota, 3, 0, 1, 4);
    capa->addLayout(ui::filaBotones({}, {cmdgrabar, CmdCerr}), 4, 0, 1, 4);
    // Hidden until CmdModificar_Click fills it for a row.
    FRMod->hide();

    // Runs on Enter or when the focus leaves the box. Setting the text from code does not raise
    // editingFinished, so this cannot call itself again.
    connect(txtpre, &QLineEdit::editingFinished, this, [this] { txtpre->setText(precioAlSalir(txtpre->text())); });
    connect(ChMod, &QCheckBox::toggled, DtD, &QWidget::setEnabled);
    connect(ChMod, &QCheckBox::toggled, DtH, &QWidget::setEnabled);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmHistorialAlim::cmdgrabar_Click);
    // Closing only hides the panel. Nothing is stored, and the texts left in it are replaced the
    // next time it is opened.
    connect(CmdCerr, &QPushButton::clicked, FRMod, &QWidget::hide);
}

bool FrmHistorialAlim::eventFilter(QObject* watched, QEvent* event)
{
    // Selected after the click that gave the focus has placed the cursor.
    if (watched == txtpre && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtpre, &QLineEdit::selectAll);
    // The event is passed on in every case, so the price box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

// Fills the chooser, sets both dates to the last month, and lists the feed kept in the globals if
// the chooser has it.
void FrmHistorialAlim::Form_Load()
{
    Cargar_Ali();
    // addMonths keeps to the length of the month: on 31 March the start is the last day of
    // February.
    DTdesde->setDate(QDate::currentDate().addMonths(-1));
    DThasta->setDate(QDate::currentDate());
    const qint64 id = core::globales().Id_Alimento_Historial;
    // Id 0 means no feed was kept, and findData gives -1 for one the chooser does not offer. In
    // both cases the list waits for the user's choice.
    const int indice = id == 0 ? -1 : CmbAlim->findData(id);
    if (indice < 0)
        return;
    CmbAlim->setCurrentIndex(indice);
    // Set by hand because moving the chooser from code does not reach CmbAlim_Click.
    alimento_ = id;
    CmdListar_Click();
}

// Reloads the feed chooser. After an error it goes on to the lines below, so the chooser still
// ends with nothing chosen and a fitting placeholder.
void FrmHistorialAlim::Cargar_Ali()
{
    CmbAlim->clear();
    try {
        for (const EntradaAlimento& a : alimentosDelHistorial(core::conexion()))
            CmbAlim->addItem(a.descripcion, a.id);
    } catch (const AppError& e) {
        kErroresDelSelector.show(e, QStringLiteral("Cargar_Ali"));
    }
    // Adding entries to an empty combo box can make the first one current; index -1 undoes that
    // and lets the placeholder show.
    CmbAlim->setCurrentIndex(-1);
    CmbAlim->setPlaceholderText(CmbAlim->count() == 0 ? QStringLiteral("No Existen Alimentos")
                                                      : QStringLiteral("Seleccione..."));
}

// Takes the feed id stored with the entry, which Cargar_Ali put there, and lists its prices.
void FrmHistorialAlim::CmbAlim_Click(int indice)
{
    if (indice < 0)
        return;
    alimento_ = CmbAlim->itemData(indice).toLongLong();
    CmdListar_Click();
}

// An empty result means no limit by date. The listing and the printed headings both take their
// period from here.
std::optional<Periodo> FrmHistorialAlim::periodoListado() const
{
    if (!ChFec->isChecked())
        return std::nullopt;
    return Periodo{DTdesde->date(), DThasta->date()};
}

// Lists the prices of alimento_ anew. The old records are cleared first and populate runs after an
// error too, so the rows of an earlier feed do not stay in view under the new one.
void FrmHistorialAlim::CmdListar_Click()
{
    ListPre->clearRecords();
    try {
        for (const FilaPrecio& p : preciosDelAlimento(core::conexion(), alimento_, periodoListado())) {
            ui::Registro* r = ListPre->records().add();
            // The two empty values hold the places of the date and the price. The items must exist
            // before the two helpers below can write a value and a caption into them.
            r->addItems({p.id_pre, QVariant(), p.medida, QVariant(), textoVigente(p.vigente)});
            escribirFecha(*r, p.fecha);
            escribirPrecio(*r, p.precio);
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdListar_Click"));
    }
    // Each listing goes back to sorting by date, whatever heading the user had clicked before.
    ListPre->clearSortOrder();
    ListPre->addSortColumn(ListPre->column(kFecha), true);
    ListPre->populate();
}

// Makes the chosen row's price the current one. The user can still say no, and without a chosen
// row not even the question appears.
void FrmHistorialAlim::CmdVigente_Click()
{
    const ui::Fila* fila = ListPre->chosenRow();
    if (!fila)
        return;
    if (!dialogs().askYesNo(QStringLiteral("Desea establecer este Precio como el vigente "), QStringLiteral("Precio Vigente")))
        return;
    try {
        // False means that no price with this id was found, for example because it was deleted
        // after the list was read.
        if (!establecerVigente(core::conexion(), idDe(fila))) {
            dialogs().critical(QStringLiteral("No Existe el Precio Seleccionado"),
                               QStringLiteral("No Se Pudo Completar la Operacion"));
            return;
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdVigente_Click"));
        return;
    }
    if (core::globales().empresa.Mostrar_Confirmacion == QLatin1String("Si"))
        dialogs().info(QStringLiteral("Se ha modificado con exito el Precio Vigente "),
                       QStringLiteral("Transaccion Completada Correctamente"));
    // Reads the list again instead of changing one cell, so the "Vigente" texts of all its rows
    // come from the database.
    CmdListar_Click();
}

// Deletes the selected prices together. The ids are collected first, so that an empty selection
// ends the command before the question is asked.
void FrmHistorialAlim::cmdEliminar_Click()
{
    QVector<qint64> ids;
    for (const auto& fila : ListPre->selectedRows())
        if (fila->record())
            ids.append(idDe(fila.get()));
    if (ids.isEmpty())
        return;
    if (!dialogs().askYesNo(QStringLiteral("Desea eliminar los registros Seleccionados "), QStringLiteral("Eliminar")))
        return;
    try {
        eliminarPrecios(core::conexion(), ids);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdEliminar_Click"));
    }
    // Also reached after an error, so the list shows what is really stored and not what the
    // deletion was meant to leave.
    CmdListar_Click();
}

// Opens the correction panel on the chosen row, with the row's date and price as they read in the
// list.
void FrmHistorialAlim::CmdModificar_Click()
{
    const ui::Fila* fila = ListPre->chosenRow();
    if (!fila)
        return;
    // The id is kept because the list stays usable while the panel is open: the user may select
    // another row, and the save must still go to this one.
    precioEnCorreccion_ = idDe(fila);
    DtD->setDate(QDate::currentDate().addMonths(-1));
    DtH->setDate(QDate::currentDate());
    FRMod->show();
    TxtFec->setText(fila->record()->item(kFecha)->text());
    txtpre->setText(fila->record()->item(kPrecio)->text());
    // The focus also sets off eventFilter, which selects the price so that typing replaces it.
    txtpre->setFocus();
}

// Stores the correction of the row kept in precioEnCorreccion_. If the user says no, or the save
// fails, the panel stays open with its texts.
void FrmHistorialAlim::cmdgrabar_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("Desea modificar el registro actual"), QStringLiteral("Modificar")))
        return;
    // Declared outside the try because the row in the list is updated from it afterwards.
    Correccion correccion;
    try {
        // Without the tick the period is empty, whatever the two dates say.
        const std::optional<Periodo> planillas =
            ChMod->isChecked() ? std::optional<Periodo>(Periodo{DtD->date(), DtH->date()}) : std::nullopt;
        // Inside the try, so an AppError raised while reading the two texts is shown in the same
        // way as one from the save.
        correccion = leerCorreccion(TxtFec->text(), txtpre->text(), planillas);
        if (!corregirPrecio(core::conexion(), precioEnCorreccion_, correccion)) {
            dialogs().critical(QStringLiteral("Error no se ha encontrado el precio a modificar"),
                               QStringLiteral("Error en Grabar"));
            return;
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdGrabar_Click"), QStringLiteral("Error"));
        return;
    }
    // Looks the row up by id, since the selection may have moved. If another feed has been listed
    // meanwhile, no row matches and only the stored price changes.
    for (const auto& fila : ListPre->rows()) {
        if (fila->record() && idDe(fila.get()) == precioEnCorreccion_) {
            escribirFecha(*fila->record(), correccion.fecha);
            escribirPrecio(*fila->record(), correccion.precio);
        }
    }
    ListPre->redraw();
    dialogs().info(QStringLiteral("El precio se modifico Correctamente"), QString::fromLatin1(kProgramTitle));
    FRMod->hide();
}

// The dialog writes the user's choices into the printer object, which Imprimir then prints on.
// Cancelling the dialog prints nothing.
void FrmHistorialAlim::CmdImprimir_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog CD(&printer, this);
    if (CD.exec() != QDialog::Accepted)
        return;
    Imprimir(printer);
}

// A failure of the printout is shown by the list printer itself.
void FrmHistorialAlim::Imprimir(QPrinter& printer)
{
    const TitulosImpresion t = titulosImpresion(CmbAlim->currentText(), periodoListado(), QDate::currentDate(),
                                                core::globales().login.Nombre_Usuario);
    printLV->TextEncabezado1 = t.encabezado1;
    printLV->TextEncabezado2 = t.encabezado2;
    printLV->TextPiePagina = t.pie;
    // The list's widths are shares of its width, not lengths: only fitted to the page
    // do they leave each column room for its values.
    printLV->AjustarColumnas = true;
    printLV->PrinterIconos = true;
    printLV->ImprimirListView(ListPre->vista(), printer);
}

// Clears the window's texts and empties the list. alimento_ is not reset here, so "Consultar" can
// list the same feed again.
void FrmHistorialAlim::cmdcancelar_Click()
{
    core::Limpiar_Textos(this);
    ListPre->clearRecords();
    ListPre->populate();
}

}  // namespace forrax::feeds

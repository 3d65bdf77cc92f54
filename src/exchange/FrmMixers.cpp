/*
 * Shows the company's mixers in a grid over the local database and exchanges them with the cloud
 * service. The grid has two states: rows of the local table, where an edit or a delete goes
 * straight to the database, and downloaded rows, which are read-only and live in the grid alone
 * until CmdGua_Click writes them over the table or CmdCan_Click drops them. Cargar_DATOS brings
 * back the first state, and mostrar draws both. Form_Load has to run after construction, since the
 * constructor adds neither columns nor rows.
 */
#include "exchange/FrmMixers.h"

#include <utility>

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "core/Empresa.h"
#include "core/FiltroTeclasWidget.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "exchange/GrillaMixers.h"
#include "exchange/MezcladorasNube.h"
#include "exchange/NubeCanal.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ImpresionGrilla.h"
#include "util/frmBack.h"

namespace forrax::exchange {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmMixers"));
// Caption of the add button and also the title of the questions in cmdgrabar_Click and
// CmdEnviar_Click, so a change here shows in all three places.
const QString kAgregar = QStringLiteral("Agregar");
constexpr int kIconoEliminar = 1;

QString tituloPrograma()
{
    return QString::fromLatin1(kProgramTitle);
}

QString errorEn(const QString& rutina)
{
    return QStringLiteral("Error en %1 ").arg(rutina);
}

// The service as the company settings reach it, for one exchange.
CanalNube servicio(net::Proxy via, bool conCredenciales)
{
    // Without credentials the channel gets an empty CuentaProxy. The download goes direct and
    // passes the account; the upload goes through the system proxy and passes none.
    const core::Globales& g = core::globales();
    const core::AjustesNube ajustes = core::leerAjustesNube(g.carpeta);
    return canalServicio(modoNube(g.empresa.Conexion_Nube), ajustes, via,
                         conCredenciales ? ajustes.proxy : net::CuentaProxy{});
}

// A number of a wagon keeps the stored text as its value and shows in the program's numbers.
void mostrarNumero(ui::Item& item)
{
    // Only the caption changes, so mixersDeLaGrilla, which reads the values, gets the stored text
    // back and not the formatted one.
    if (esNumeroMixer(item.index()))
        item.setCaption(textoNumeroMixer(item.value().toString()));
}

// Tells the user why a value typed for a field cannot be stored; true when it can.
bool aceptable(CampoMixer campo, const QString& valor)
{
    // There is no default case, so the compiler can warn when a ValorMixer is added; a value
    // outside the listed ones counts as refused.
    switch (revisarValor(campo, valor)) {
    case ValorMixer::Valido: return true;
    case ValorMixer::NoEsNumero: core::avisarSoloNumeros(); return false;
    case ValorMixer::Negativo: dialogs().warning(textoNegativo(campo), QStringLiteral("IMPORTANTE")); return false;
    }
    return false;
}

// Runs one exchange with the service behind the wait window; its failures are shown
// once the window has closed. False when it failed.
template <typename Trabajo>
bool intercambiar(const QString& mensaje, const QString& rutina, Trabajo&& trabajo)
{
    try {
        // When trabajo throws, espera is destroyed before the handler's body runs, so the wait
        // window is gone by the time the message appears.
        const util::frmBack::Espera espera(mensaje);
        trabajo(core::globales().empresa);
        return true;
    } catch (const ClienteRechazado&) {
        dialogs().warning(kClienteInvalido, tituloPrograma());
    } catch (const AppError& e) {
        kErrores.show(e, rutina, errorEn(rutina));
    }
    return false;
}

}  // namespace

FrmMixers::FrmMixers(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMixers"));
    setWindowTitle(QStringLiteral("Mixers Pertenecientes a su Empresa"));
    Report = new ui::ReportGrid(this);
    Report->setIcons({style()->standardIcon(QStyle::SP_TrashIcon)});

    FrAg = new QGroupBox(this);
    TxtNom = new QLineEdit(FrAg);
    txtdir = new QLineEdit(FrAg);
    txtcal = new QLineEdit(FrAg);
    txtpeso = new QLineEdit(FrAg);
    txttara = new QLineEdit(FrAg);
    // The key filters act while typing; the complete values are judged by aceptable before a mixer
    // is stored.
    core::aplicarFiltroTeclas(txtcal, teclaCalibracion);
    core::aplicarFiltroTeclas(txtpeso, teclaPesoOTara);
    core::aplicarFiltroTeclas(txttara, teclaPesoOTara);
    cmdgrabar = new QPushButton(QStringLiteral("Guardar"), FrAg);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), FrAg);
    auto* form = new QFormLayout(FrAg);
    form->addRow(QStringLiteral("Nombre del Mixer:"), TxtNom);
    form->addRow(QStringLiteral("Direccion Bluetooth:"), txtdir);
    form->addRow(QStringLiteral("Calibracion:"), txtcal);
    form->addRow(QStringLiteral("Peso Conocido:"), txtpeso);
    form->addRow(QStringLiteral("Tara:"), txttara);
    form->addRow(ui::filaBotones({}, {cmdgrabar, cmdcancelar}));
    FrAg->hide();

    FrDesFin = new QGroupBox(this);
    CmdGua = new QPushButton(QStringLiteral("Guardar"), FrDesFin);
    CmdCan = new QPushButton(QStringLiteral("Cancelar"), FrDesFin);
    auto* pregunta = new QVBoxLayout(FrDesFin);
    pregunta->addWidget(new QLabel(QStringLiteral("¿Desea guardar estos datos en su base de datos local?"), FrDesFin));
    pregunta->addLayout(ui::filaBotones({}, {CmdGua, CmdCan}));
    FrDesFin->hide();

    cmdagregar = new QPushButton(kAgregar, this);
    CmdDescargar = new QPushButton(QStringLiteral("Descargar"), this);
    CmdEnviar = new QPushButton(QStringLiteral("Subir"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Report, 1);
    layout->addWidget(FrAg);
    layout->addWidget(FrDesFin);
    layout->addLayout(ui::filaBotones({cmdagregar, CmdDescargar, CmdEnviar, CmdImprimir}, {cmdsalir}));
    resize(640, 480);
    ui::sinBotonPorDefecto(this);

    // This signal comes before the cell takes the value and passes it by reference, so the handler
    // can rewrite newValue or set cancel. valueChanged comes afterwards and renews the caption.
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                Report_ValueChanging(fila, columna, cambio);
            });
    connect(Report, &ui::ReportGrid::valueChanged, this,
            [](ui::Fila*, ui::Columna*, ui::Item* item) { mostrarNumero(*item); });
    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna*, ui::Item* item, int) { Report_ItemButtonClick(fila, item); });
    connect(cmdagregar, &QPushButton::clicked, this, &FrmMixers::cmdagregar_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmMixers::cmdgrabar_Click);
    // Cancelling only hides the panel; the typed text can stay because cmdagregar_Click sets all
    // five fields again.
    connect(cmdcancelar, &QPushButton::clicked, FrAg, &QWidget::hide);
    connect(CmdDescargar, &QPushButton::clicked, this, &FrmMixers::CmdDescargar_Click);
    connect(CmdGua, &QPushButton::clicked, this, &FrmMixers::CmdGua_Click);
    connect(CmdCan, &QPushButton::clicked, this, &FrmMixers::CmdCan_Click);
    connect(CmdEnviar, &QPushButton::clicked, this, &FrmMixers::CmdEnviar_Click);
    // The lambda drops the bool that clicked carries, which cannot become a QPrinter*; the default
    // null then selects the preview.
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmMixers::Form_Load()
{
    FrAg->hide();
    FrDesFin->hide();
    Cargar_DATOS();
}

void FrmMixers::columnas(int cuantas)
{
    // Columns and records are cleared together because rows of the two layouts differ in their
    // number of cells. cuantas must not exceed the size of columnasMixers, whose entries are taken
    // by index.
    Report->clearColumns();
    Report->clearRecords();
    const QVector<ColumnaMixers>& todas = columnasMixers();
    for (int i = 0; i < cuantas; ++i) {
        ui::Columna* c = Report->addColumn(i, todas.at(i).caption, todas.at(i).ancho);
        c->setEditable(todas.at(i).editable);
        if (todas.at(i).derecha)
            c->setAlignment(Qt::AlignRight);
    }
}

void FrmMixers::mostrar(const QVector<Mixer>& mixers, bool conBoton)
{
    // Here col_mixers::Eliminar serves as a count: columns 0 to Eliminar - 1 are made and the
    // delete column is left out. This holds as long as the delete column comes after the data
    // columns.
    columnas(conBoton ? int(columnasMixers().size()) : col_mixers::Eliminar);
    Report->setAllowEdit(conBoton);
    for (const Mixer& m : mixers) {
        ui::Registro* r = Report->records().add();
        r->addItems(celdasMixer(m));
        for (int c = col_mixers::Id; c <= col_mixers::Tara; ++c)
            mostrarNumero(*r->item(c));
        // The button cell goes after the data cells because it has to land at index Eliminar, the
        // one Report_ItemButtonClick tests.
        if (conBoton)
            r->addItem(QString())->addButton(ui::BotonItem{kIconoEliminar, kIconoEliminar});
    }
    Report->populate();
}

void FrmMixers::Cargar_DATOS()
{
    QVector<Mixer> mixers;
    try {
        const ui::WaitCursor cursor;
        mixers = leerMixers(core::conexion());
    } catch (const AppError& e) {
        // A failed read leaves an empty grid instead of the old rows, which might no longer match
        // the table.
        mostrar({}, true);
        kErrores.show(e, QStringLiteral("Cargar_DATOS"), errorEn(QStringLiteral("Cargar_DATOS")));
        return;
    }
    mostrar(mixers, true);
}

QVector<Mixer> FrmMixers::mixersDeLaGrilla() const
{
    QVector<Mixer> lista;
    for (int i = 0; i < Report->records().count(); ++i) {
        const ui::Registro* r = Report->records().at(i);
        // The cells are gathered in column order, from Id to Tara, because mixerDeCeldas receives
        // them without names and has only their positions to go by.
        QVector<QString> celdas;
        for (int c = col_mixers::Id; c <= col_mixers::Tara; ++c)
            celdas << r->item(c)->value().toString();
        lista.append(mixerDeCeldas(celdas));
    }
    return lista;
}

void FrmMixers::cmdagregar_Click()
{
    FrAg->show();
    for (QLineEdit* caja : {TxtNom, txtdir})
        caja->clear();
    txtcal->setText(QStringLiteral("1"));
    txtpeso->setText(QStringLiteral("1"));
    txttara->setText(QStringLiteral("8000"));
    TxtNom->setFocus();
}

void FrmMixers::cmdgrabar_Click()
{
    // Mixer is filled by position: the address comes before the name, although the form shows the
    // name first. The id is 0 because the row is not in the table yet; Cargar_DATOS below reads it
    // back with the id the table holds.
    const Mixer nuevo{0, txtdir->text(), TxtNom->text(), txtcal->text(), txtpeso->text(), txttara->text()};
    if (!mixerCompleto(nuevo)) {
        dialogs().info(QStringLiteral("Todos los campos son requeridos, completelos antes de Guardar"),
                       QStringLiteral("Guardar Mixer"));
        return;
    }
    // The loop stops at the first refused number, so one warning appears per press and the panel
    // stays open. If calibration and tare are both invalid, only the calibration is reported this
    // time.
    for (const auto& [campo, valor] : {std::pair{CampoMixer::Calibracion, nuevo.calibracion},
                                       std::pair{CampoMixer::PesoCon, nuevo.pesoCon}, std::pair{CampoMixer::Tara, nuevo.tara}})
        if (!aceptable(campo, valor))
            return;
    if (!dialogs().askYesNo(QStringLiteral("Desea Agregar el Mixer actual"), kAgregar))
        return;
    try {
        agregarMixer(core::conexion(), nuevo);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdgrabar_Click"), errorEn(QStringLiteral("cmdgrabar_Click")));
        return;
    }
    Cargar_DATOS();
    FrAg->hide();
}

// A value refused, by the window or by the table, is put back in the cell, so the grid
// never shows what was not stored.
void FrmMixers::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    // Columns that stand for no field give no campo and are left alone. While FrDesFin is visible
    // the rows are a download not yet stored, so no edit may reach the local table through their
    // ids.
    const std::optional<CampoMixer> campo = campoDeColumna(columna->itemIndex());
    if (!campo || !fila || FrDesFin->isVisible())
        return;
    // The text goes through valorEditado first, so the check, the table and the cell all work with
    // the same value.
    cambio.newValue = valorEditado(*campo, cambio.newValue.toString());
    if (!aceptable(*campo, cambio.newValue.toString())) {
        cambio.cancel = true;
        return;
    }
    try {
        cambiarMixer(core::conexion(), fila->record()->item(col_mixers::Id)->value().toLongLong(), *campo,
                     cambio.newValue.toString());
    } catch (const AppError& e) {
        cambio.cancel = true;
        kErrores.show(e, QStringLiteral("Report_ValueChanging"));
    }
}

void FrmMixers::Report_ItemButtonClick(ui::Fila* fila, ui::Item* item)
{
    if (!fila || item->index() != col_mixers::Eliminar)
        return;
    ui::Registro* r = fila->record();
    try {
        // The mixer is deleted from the table first, without a question, and leaves the grid only
        // if that worked. The record is then removed by itself, with no need to read the table
        // again.
        borrarMixer(core::conexion(), r->item(col_mixers::Id)->value().toLongLong());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Report_ItemButtonClick"), errorEn(QStringLiteral("Report_ItemButtonClick")));
        return;
    }
    Report->records().remove(r);
    Report->populate();
}

void FrmMixers::CmdDescargar_Click()
{
    FrAg->hide();
    // The local rows leave the grid before the request and the layout turns read-only, so rows of
    // the two origins are not shown together.
    mostrar({}, false);
    QVector<Mixer> mixers;
    const bool hecho = intercambiar(QStringLiteral("Descargando datos... ESPERE"), QStringLiteral("CmdDescargar_Click"),
                                    [&mixers](const core::Empresa& e) {
                                        CanalNube canal = servicio(net::Proxy::Directo, true);
                                        mixers = descargarMixers(canal, idCliente(e), e.Pass_Cliente);
                                    });
    if (!hecho)
        return;
    if (mixers.isEmpty()) {
        const bool odbc = modoNube(core::globales().empresa.Conexion_Nube) == ModoNube::Odbc;
        dialogs().warning(odbc ? QStringLiteral("No hay registros a descargar") : QStringLiteral("No existen datos a mostrar"),
                          tituloPrograma());
        return;
    }
    mostrar(mixers, false);
    FrDesFin->show();
    CmdGua->setFocus();
}

void FrmMixers::CmdGua_Click()
{
    try {
        const ui::WaitCursor cursor;
        // All the rows of the grid replace the local table. If that fails, rows and question stay
        // as they were, so Guardar can be pressed again without a new download.
        reemplazarMixers(core::conexion(), mixersDeLaGrilla());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdGua_Click"), errorEn(QStringLiteral("CmdGua_Click")));
        return;
    }
    Cargar_DATOS();
    FrDesFin->hide();
}

void FrmMixers::CmdCan_Click()
{
    // The download wrote nothing to the database, so reading the local table again is enough to
    // discard it.
    FrDesFin->hide();
    Cargar_DATOS();
}

void FrmMixers::CmdEnviar_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("va a proceder a reemplazar los mixer registrados en la nube de Tolvanet por los "
                                           "que tiene registrados en la base de Forrax Pleniter, ¿desea continuar?"),
                            kAgregar))
        return;
    // This starting value is not reported by itself: a failed exchange returns before the switch,
    // so Rechazada is shown only when subirMixers gives it.
    SubidaMixers resultado = SubidaMixers::Rechazada;
    // The question promises the registry of this database, even while downloaded rows
    // wait to be saved in the grid.
    const bool hecho = intercambiar(QStringLiteral("Iniciando conexion con el servidor"), QStringLiteral("CmdEnviar_Click"),
                                    [&resultado](const core::Empresa& e) {
                                        // Reading inside the exchange sends a database error
                                        // through the same report as a service error, and nothing
                                        // is uploaded when the read fails.
                                        const QVector<Mixer> mixers = leerMixers(core::conexion());
                                        CanalNube canal = servicio(net::Proxy::DelSistema, false);
                                        resultado = subirMixers(canal, idCliente(e), e.Pass_Cliente, mixers);
                                    });
    if (!hecho)
        return;
    switch (resultado) {
    case SubidaMixers::Enviada:
        dialogs().info(QStringLiteral("Los datos fueron enviados exitosamente"), tituloPrograma());
        break;
    case SubidaMixers::SinMixers:
        dialogs().warning(QStringLiteral("No hay mixers para subir: los mixers de la nube se dejaron como estaban."),
                          tituloPrograma());
        break;
    case SubidaMixers::Rechazada:
        kErrores.show(AppError(kErrorNube, QStringLiteral("ERROR en subir Mixers")), QStringLiteral("CmdEnviar_Click"),
                      QStringLiteral("Error"));
        break;
    }
}

void FrmMixers::CmdImprimir_Click(QPrinter* printer)
{
    // The printout is taken from the grid's view, not from the database, so downloaded rows still
    // waiting to be saved are printed too.
    util::ImpresionGrilla impresion;
    impresion.Encabezado = QStringLiteral("Mixers");
    impresion.PieIzquierda = tituloPrograma() + QStringLiteral(" - ") + core::formatoFecha(QDate::currentDate());
    impresion.PieDerecha = core::lineaEmpresa(core::globales().empresa);
    if (printer)
        impresion.Imprimir(Report->vista(), *printer);
    else
        impresion.VistaPrevia(Report->vista(), this);
}

}  // namespace forrax::exchange

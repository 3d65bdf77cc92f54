/*
 * Builds the settings dialog in code and moves one Empresa record between the database, the shared
 * state and the boxes. Form_Load reads the record into globales() and mostrar fills the boxes;
 * from then on the boxes hold the edits until leer turns them back into a record. Saving and the
 * cloud test both run leer on a copy, so typed values reach the shared record only once a save has
 * succeeded. Opening a backup and purging old data act on the shared connection and folder without
 * saving the boxes. The constructor loads nothing, so Form_Load has to run before the panel is
 * used.
 */
#include "core/FrmTablero.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Empresa.h"
#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "core/Tablero.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "schema/Backup.h"
#include "schema/BackupEnUso.h"
#include "schema/Depuracion.h"
#include "stock/AjusteStock.h"
#include "schema/VersionBase.h"
#include "util/frmBack.h"

namespace forrax::core {

namespace {

const QString kTitulo = QStringLiteral("Tablero de Control");
// Built from kTitulo, so it has to stay below it: objects at this level in one source file are
// initialised in the order they are written.
const ui::WindowErrors kErrores(QStringLiteral("FrmTablero"), kTitulo);

// Makes a narrow number box. The filter is a parameter so that decimal() can reuse the same box
// with its own key rules; the default serves the boxes of whole figures, the days between backups
// and the minutes between downloads. The filter only concerns typing: the text is still checked as
// a number in leer.
QLineEdit* numero(QWidget* parent, void (*filtro)(QWidget*) = aplicarSoloNumeros)
{
    auto* box = new QLineEdit(parent);
    box->setMaximumWidth(90);
    filtro(box);
    return box;
}

// A box of a figure with decimals: a typed "." becomes the decimal separator, and a "."
// in its text is read as the decimal point.
QLineEdit* decimal(QWidget* parent)
{
    return numero(parent, aplicarSoloNumerosDecimal);
}

// Adds an empty tab and returns it, to be used as the parent of the controls of that tab. Tabs
// appear in the order of these calls.
QWidget* pagina(QTabWidget* tabs, const QString& titulo)
{
    auto* p = new QWidget(tabs);
    tabs->addTab(p, titulo);
    return p;
}

}  // namespace

// Creates every control, tab by tab, and then connects the signals. Each widget has a parent, so
// Qt deletes it with the dialog and the public pointers stay valid just as long. Boxes are left
// without settings here; they get them from mostrar.
FrmTablero::FrmTablero(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTablero"));
    setWindowTitle(kTitulo);
    Pestanas = new QTabWidget(this);

    QWidget* empresa = pagina(Pestanas, QStringLiteral("Empresa"));
    TxtNombre = new QLineEdit(empresa);
    TxtDireccion = new QLineEdit(empresa);
    TxtTelefono = new QLineEdit(empresa);
    TxtMail = new QLineEdit(empresa);
    auto* formEmpresa = new QFormLayout(empresa);
    formEmpresa->addRow(QStringLiteral("Nombre:"), TxtNombre);
    formEmpresa->addRow(QStringLiteral("Dirección:"), TxtDireccion);
    formEmpresa->addRow(QStringLiteral("Teléfono:"), TxtTelefono);
    formEmpresa->addRow(QStringLiteral("E-mail:"), TxtMail);

    QWidget* stock = pagina(Pestanas, QStringLiteral("Stock"));
    ChFIFO = new QCheckBox(QStringLiteral("Utilizar metodo FIFO para actualizar precios de Alimentos"), stock);
    ChAlarmaStock = new QCheckBox(QStringLiteral("Mostrar Alarma de Stock"), stock);
    ChPredet = new QCheckBox(QStringLiteral("Utilizar valores predeterminados en alarma de stock"), stock);
    TxtSinStock = decimal(stock);
    TxtMuyBajo = decimal(stock);
    TxtBajo = decimal(stock);
    TxtOk = decimal(stock);
    // Radio buttons with the same parent exclude each other, so these two form a pair because both
    // belong to the Stock page. Another radio button placed directly on this page would join the
    // pair unless it were given a group of its own.
    OpReal = new QRadioButton(QStringLiteral("En base a lo real suministrado"), stock);
    OpPrescripcion = new QRadioButton(QStringLiteral("En base a la Prescripcion"), stock);
    auto* formStock = new QFormLayout(stock);
    formStock->addRow(ChFIFO);
    formStock->addRow(ChAlarmaStock);
    formStock->addRow(ChPredet);
    formStock->addRow(QStringLiteral("Sin Stock:"), TxtSinStock);
    formStock->addRow(QStringLiteral("Stock Muy Bajo:"), TxtMuyBajo);
    formStock->addRow(QStringLiteral("Stock Bajo:"), TxtBajo);
    formStock->addRow(QStringLiteral("Stock Ok:"), TxtOk);
    formStock->addRow(new QLabel(QStringLiteral("Expresado en dias"), stock));
    formStock->addRow(OpReal);
    formStock->addRow(OpPrescripcion);

    QWidget* puntajes = pagina(Pestanas, QStringLiteral("Puntajes"));
    ChPuntajeOp = new QCheckBox(QStringLiteral("Mostrar Puntaje de Operarios"), puntajes);
    ChHorarios = new QCheckBox(QStringLiteral("Puntaje de operarios según horarios"), puntajes);
    ChKilos = new QCheckBox(QStringLiteral("Puntaje de operarios según kilos descargados"), puntajes);
    ChAlarmaGrafico = new QCheckBox(QStringLiteral("Mostrar Alarma de Sucesos"), puntajes);
    CmbGrafico = new QComboBox(puntajes);
    // The second argument is the code that leer stores; the text is only for display. mostrar
    // picks the item by position, with "PC" at index 1, so a change in the order of the items has
    // to be made there too.
    CmbGrafico->addItem(QStringLiteral("Prescripto, cargado y descargado"), QStringLiteral("PCD"));
    CmbGrafico->addItem(QStringLiteral("Prescripto y cargado"), QStringLiteral("PC"));
    auto* escala = new QGroupBox(QStringLiteral("Escala de Puntaje"), puntajes);
    TxtBien = decimal(escala);
    TxtRegular1 = decimal(escala);
    TxtRegular2 = decimal(escala);
    TxtMal = decimal(escala);
    // The two ends of the regular range share one form row, read as "from a to b", so they go into
    // a row layout that is then added as a single field.
    auto* regular = new QHBoxLayout;
    regular->addWidget(TxtRegular1);
    regular->addWidget(new QLabel(QStringLiteral("a"), escala));
    regular->addWidget(TxtRegular2);
    regular->addStretch();
    auto* formEscala = new QFormLayout(escala);
    formEscala->addRow(QStringLiteral("Bien > ="), TxtBien);
    formEscala->addRow(QStringLiteral("Regular"), regular);
    formEscala->addRow(QStringLiteral("Mal < ="), TxtMal);
    auto* formPuntajes = new QFormLayout(puntajes);
    formPuntajes->addRow(ChPuntajeOp);
    formPuntajes->addRow(ChHorarios);
    formPuntajes->addRow(ChKilos);
    formPuntajes->addRow(ChAlarmaGrafico);
    formPuntajes->addRow(QStringLiteral("Gráfico de inicio:"), CmbGrafico);
    formPuntajes->addRow(escala);

    QWidget* backup = pagina(Pestanas, QStringLiteral("Backup"));
    ChBackup = new QCheckBox(QStringLiteral("Realizar backups automáticos al salir"), backup);
    TxtDiasBackup = numero(backup);
    ChNoReparar = new QCheckBox(QStringLiteral("No compactar la base de datos después del backup"), backup);
    CmdAbrirBackup = new QPushButton(QStringLiteral("Abrir Backup..."), backup);
    auto* depuracion = new QGroupBox(QStringLiteral("Depurar datos antiguos"), backup);
    // Proposes a cut-off two years before today, so the purge starts from a date that keeps the
    // recent data. The user can change it, and it is not stored among the settings.
    DtHasta = new QDateEdit(QDate::currentDate().addYears(-2), depuracion);
    DtHasta->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtHasta->setCalendarPopup(true);
    CmdProceder = new QPushButton(QStringLiteral("Proceder"), depuracion);
    auto* filaDepuracion = new QHBoxLayout(depuracion);
    filaDepuracion->addWidget(new QLabel(QStringLiteral("Archivar y eliminar los datos hasta el"), depuracion));
    filaDepuracion->addWidget(DtHasta);
    filaDepuracion->addStretch();
    filaDepuracion->addWidget(CmdProceder);
    auto* formBackup = new QFormLayout(backup);
    formBackup->addRow(ChBackup);
    formBackup->addRow(QStringLiteral("Días entre backups:"), TxtDiasBackup);
    formBackup->addRow(ChNoReparar);
    formBackup->addRow(CmdAbrirBackup);
    formBackup->addRow(depuracion);

    QWidget* remotos = pagina(Pestanas, QStringLiteral("Datos Remotos"));
    // These two exclude each other through their common parent, apart from the pair on the Stock
    // page.
    OpODBC = new QRadioButton(QStringLiteral("ODBC"), remotos);
    OpWEB = new QRadioButton(QStringLiteral("WEB"), remotos);
    TxtServidor = new QLineEdit(remotos);
    TxtCliente = new QLineEdit(remotos);
    // The filter is applied directly because numero() would also limit the box to 90 pixels. The
    // client number is kept as text: leer only trims it and never converts it to a number.
    aplicarSoloNumeros(TxtCliente);
    TxtPassCliente = new QLineEdit(remotos);
    TxtPassCliente->setEchoMode(QLineEdit::Password);
    TxtNomBd = new QLineEdit(remotos);
    TxtUsBd = new QLineEdit(remotos);
    TxtPassBd = new QLineEdit(remotos);
    TxtPassBd->setEchoMode(QLineEdit::Password);
    CmdProbar = new QPushButton(QStringLiteral("Probar Conexion"), remotos);
    ChDescargaAuto = new QCheckBox(QStringLiteral("Descarga automática de viajes"), remotos);
    TxtMinutos = numero(remotos);
    ChActCabNube = new QCheckBox(QStringLiteral("Actualizar cabezas de rodeos al descargar datos de la nube"), remotos);
    ChNoInformar = new QCheckBox(QStringLiteral("No Informar de Rodeos excluidos en la ronda de descarga"), remotos);
    ChSincProd = new QCheckBox(QStringLiteral("Sincronizar Produccion Lactea Automaticamente"), remotos);
    ChDelpro = new QCheckBox(QStringLiteral("Importar datos de Dairycomp o Delpro"), remotos);
    TxtRutaDelpro = new QLineEdit(remotos);
    TxtArchivoDelpro = new QLineEdit(remotos);
    TxtHoraDelpro = new QLineEdit(remotos);
    CmbTipoDelpro = new QComboBox(remotos);
    // As with the chart list, leer stores the second argument and mostrar selects by position,
    // with "dairy" at index 1.
    CmbTipoDelpro->addItem(QStringLiteral("DelPro"), QStringLiteral("delpro"));
    CmbTipoDelpro->addItem(QStringLiteral("DairyComp"), QStringLiteral("dairy"));
    TxtDelimCampo = new QLineEdit(remotos);
    // One character at most. The limit also cuts text set by code, so a longer stored separator
    // would show its first character only.
    TxtDelimCampo->setMaxLength(1);
    TxtDelimDecimal = new QLineEdit(remotos);
    TxtDelimDecimal->setMaxLength(1);
    ChActCabDelpro = new QCheckBox(QStringLiteral("Actualizar cabezas de rodeos al leer los archivos"), remotos);
    auto* modo = new QHBoxLayout;
    modo->addWidget(OpODBC);
    modo->addWidget(OpWEB);
    modo->addStretch();
    modo->addWidget(CmdProbar);
    auto* formRemotos = new QFormLayout(remotos);
    formRemotos->addRow(QStringLiteral("Conexión:"), modo);
    formRemotos->addRow(QStringLiteral("Servidor:"), TxtServidor);
    formRemotos->addRow(QStringLiteral("Cliente:"), TxtCliente);
    formRemotos->addRow(QStringLiteral("Clave del cliente:"), TxtPassCliente);
    formRemotos->addRow(QStringLiteral("Base remota:"), TxtNomBd);
    formRemotos->addRow(QStringLiteral("Usuario remoto:"), TxtUsBd);
    formRemotos->addRow(QStringLiteral("Clave remota:"), TxtPassBd);
    formRemotos->addRow(ChDescargaAuto);
    formRemotos->addRow(QStringLiteral("Minutos entre descargas:"), TxtMinutos);
    formRemotos->addRow(ChActCabNube);
    formRemotos->addRow(ChNoInformar);
    formRemotos->addRow(ChSincProd);
    formRemotos->addRow(ChDelpro);
    formRemotos->addRow(QStringLiteral("Carpeta de los archivos:"), TxtRutaDelpro);
    formRemotos->addRow(QStringLiteral("Nombre de los archivos:"), TxtArchivoDelpro);
    formRemotos->addRow(QStringLiteral("Hora de importación:"), TxtHoraDelpro);
    formRemotos->addRow(QStringLiteral("Programa:"), CmbTipoDelpro);
    formRemotos->addRow(QStringLiteral("Separador de campos:"), TxtDelimCampo);
    formRemotos->addRow(QStringLiteral("Separador decimal:"), TxtDelimDecimal);
    formRemotos->addRow(ChActCabDelpro);

    QWidget* opciones = pagina(Pestanas, QStringLiteral("Opciones"));
    ChActualizaLectura = new QCheckBox(QStringLiteral("Actualiza lectura de comederos al cambiar valores de la dieta"), opciones);
    ChConfirmacion = new QCheckBox(QStringLiteral("Mostrar mensajes de confirmación al grabar"), opciones);
    ChOpcion1 = new QCheckBox(QStringLiteral("Opción general 1"), opciones);
    auto* formOpciones = new QFormLayout(opciones);
    formOpciones->addRow(ChActualizaLectura);
    formOpciones->addRow(ChConfirmacion);
    formOpciones->addRow(ChOpcion1);

    // These buttons belong to the dialog and not to a tab, so they stay visible on every page and
    // one Grabar saves all the pages together.
    CmdGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pestanas);
    layout->addLayout(ui::filaBotones({}, {CmdGrabar, CmdSalir}));

    // These are the boxes that habilitar looks at to open or close others. A new box that governs
    // others has to be added here as well as there, or its dependants would not follow the clicks.
    for (QCheckBox* c : {ChPredet, ChAlarmaGrafico, ChBackup, ChDescargaAuto, ChDelpro})
        connect(c, &QCheckBox::toggled, this, &FrmTablero::habilitar);
    connect(CmdGrabar, &QPushButton::clicked, this, &FrmTablero::CmdGrabar_Click);
    connect(CmdProbar, &QPushButton::clicked, this, &FrmTablero::CmdProbar_Click);
    connect(CmdAbrirBackup, &QPushButton::clicked, this, &FrmTablero::CmdAbrirBackup_Click);
    connect(CmdProceder, &QPushButton::clicked, this, &FrmTablero::CmdProceder_Click);
    // Salir closes without calling leer, so whatever was typed is dropped.
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the settings into the shared record and shows them. A failed read is reported but does not
// stop the load: the boxes then show whatever the shared record holds at that point.
void FrmTablero::Form_Load()
{
    Globales& g = globales();
    try {
        // Two reads fill the same record: the company first, then its configuration options.
        leerEmpresa(g.conexion, g.empresa);
        leerConfiguraciones(g.conexion, g.empresa);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Form_Load"));
    }
    mostrar(g.empresa);
    // Backups are of the local database; the server keeps its own.
    const bool local = g.conexion.engine() == db::Engine::Sqlite;
    // Done after mostrar, whose call to habilitar also sets the days box. The casts give the list
    // a single element type, which the loop needs because the controls are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(ChBackup), static_cast<QWidget*>(TxtDiasBackup),
                       static_cast<QWidget*>(ChNoReparar), static_cast<QWidget*>(CmdAbrirBackup)})
        w->setEnabled(local);
}

// Copies the record into the boxes and is the mirror of leer: a setting added to one has to be
// added to the other, or it would be shown and not saved, or saved from a box that was never
// filled.
void FrmTablero::mostrar(const Empresa& e)
{
    const auto numeroTexto = [](double v) { return formatoNumero(v, 2); };
    TxtNombre->setText(e.Empresa_Nombre.toString());
    TxtDireccion->setText(e.Empresa_Direccion.toString());
    TxtTelefono->setText(e.Empresa_Telefono);
    TxtMail->setText(e.Empresa_Mail);
    ChFIFO->setChecked(e.Usar_FIFO);
    ChAlarmaStock->setChecked(e.Mostrar_Alarma_Stock);
    ChPredet->setChecked(e.Alarma_Stock_Predet);
    TxtSinStock->setText(numeroTexto(e.Dias_Sin_Stock));
    TxtMuyBajo->setText(numeroTexto(e.Dias_Stock_Muy_Bajo));
    TxtBajo->setText(numeroTexto(e.Dias_Stock_Bajo));
    TxtOk->setText(numeroTexto(e.Dias_Stock_OK));
    (e.Alarma_Stock_Real ? OpReal : OpPrescripcion)->setChecked(true);
    ChPuntajeOp->setChecked(e.Mostrar_Puntaje_Op);
    ChHorarios->setChecked(e.Puntaje_Horarios);
    ChKilos->setChecked(e.Puntaje_Kilos);
    ChAlarmaGrafico->setChecked(e.Mostrar_Alarma_Grafico);
    // Any value other than "PC", an empty one included, shows the first item, and the next save
    // then stores "PCD".
    CmbGrafico->setCurrentIndex(e.Modo_Grafico == QLatin1String("PC") ? 1 : 0);
    TxtBien->setText(numeroTexto(e.Puntaje_Bien));
    TxtRegular1->setText(numeroTexto(e.Puntaje_Regular1));
    TxtRegular2->setText(numeroTexto(e.Puntaje_Regular2));
    TxtMal->setText(numeroTexto(e.Puntaje_Mal));
    ChBackup->setChecked(e.Hacer_Backup);
    // Written without grouping, unlike the minutes below, which go through formatoNumero.
    TxtDiasBackup->setText(QString::number(e.Dias_Backup));
    ChNoReparar->setChecked(e.No_Reparar);
    (e.Conexion_Nube == QLatin1String("ODBC") ? OpODBC : OpWEB)->setChecked(true);
    TxtServidor->setText(e.Servidor_Remoto);
    TxtCliente->setText(e.Id_Cliente);
    TxtPassCliente->setText(e.Pass_Cliente);
    TxtNomBd->setText(e.Nombre_BD_Remota);
    TxtUsBd->setText(e.Usuario_BD_Remota);
    TxtPassBd->setText(e.Pass_BD_Remota);
    ChDescargaAuto->setChecked(e.Descarga_Automatica);
    TxtMinutos->setText(formatoNumero(e.Minutos_Descarga, 0));
    ChActCabNube->setChecked(e.Act_Cabezas_Nube);
    ChNoInformar->setChecked(e.No_Informar_Rodeos);
    ChSincProd->setChecked(e.Sinc_Produccion);
    ChDelpro->setChecked(e.Importar_Delpro);
    TxtRutaDelpro->setText(e.Ruta_Delpro);
    TxtArchivoDelpro->setText(e.Archivo_Delpro);
    TxtHoraDelpro->setText(e.Hora_Delpro);
    // Any value other than "dairy" shows as DelPro and is stored as "delpro" by the next save.
    CmbTipoDelpro->setCurrentIndex(e.Tipo_Delpro == QLatin1String("dairy") ? 1 : 0);
    TxtDelimCampo->setText(e.Delim_Campo);
    TxtDelimDecimal->setText(e.Delim_Decimal);
    ChActCabDelpro->setChecked(e.Act_Cabezas_Delpro);
    ChActualizaLectura->setChecked(e.Actualizar_Lectura_Dieta);
    // These two options are stored as the texts "Si" and "No"; the comparison is exact, so
    // anything but "Si" leaves the box unchecked.
    ChConfirmacion->setChecked(e.Mostrar_Confirmacion == QLatin1String("Si"));
    ChOpcion1->setChecked(e.Config_Opcion1 == QLatin1String("Si"));
    // Needed even though the toggles are connected: toggled is sent only when a box changes, so a
    // box that already had the loaded state would not have updated the boxes that depend on it.
    habilitar();
}

// Opens or closes the dependent boxes from the present state of the check boxes. It can run at any
// time and in any order, since it keeps no state of its own. A closed box keeps its text, and leer
// still reads it.
void FrmTablero::habilitar()
{
    for (QLineEdit* box : {TxtSinStock, TxtMuyBajo, TxtBajo, TxtOk})
        box->setEnabled(ChPredet->isChecked());
    for (QLineEdit* box : {TxtBien, TxtRegular1, TxtRegular2, TxtMal})
        box->setEnabled(ChAlarmaGrafico->isChecked());
    // Both tests are needed: with a server database Form_Load closes the backup box, which may
    // still be checked, and a click on another option would otherwise open the days box again.
    TxtDiasBackup->setEnabled(ChBackup->isEnabled() && ChBackup->isChecked());
    TxtMinutos->setEnabled(ChDescargaAuto->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(TxtRutaDelpro), static_cast<QWidget*>(TxtArchivoDelpro),
                       static_cast<QWidget*>(TxtHoraDelpro), static_cast<QWidget*>(CmbTipoDelpro)})
        w->setEnabled(ChDelpro->isChecked());
}

// Number boxes come first, and the texts and options follow once all the numbers are good. On a
// false return the record may already hold some of the new numbers, so callers pass a copy and
// discard it.
bool FrmTablero::leer(Empresa& e)
{
    // One row for each number box: where to read, the name used in the warning and where to put
    // the result.
    struct Campo {
        QLineEdit* box;
        QString nombre;
        double* destino;
        // The boxes of whole figures show their thousands grouped ("1.440" minutes in
        // Spanish): there a lone "." or "," groups them.
        MarcaTecleada marca = MarcaTecleada::PuntoDecimal;
    };
    // The table writes through pointers to double, while Dias_Backup is a 16-bit integer, so this
    // value waits here until it is converted below.
    double diasBackup = 0;
    const Campo campos[] = {
        {TxtSinStock, QStringLiteral("Sin Stock"), &e.Dias_Sin_Stock},
        {TxtMuyBajo, QStringLiteral("Stock Muy Bajo"), &e.Dias_Stock_Muy_Bajo},
        {TxtBajo, QStringLiteral("Stock Bajo"), &e.Dias_Stock_Bajo},
        {TxtOk, QStringLiteral("Stock Ok"), &e.Dias_Stock_OK},
        {TxtBien, QStringLiteral("Bien"), &e.Puntaje_Bien},
        {TxtRegular1, QStringLiteral("Regular"), &e.Puntaje_Regular1},
        {TxtRegular2, QStringLiteral("Regular"), &e.Puntaje_Regular2},
        {TxtMal, QStringLiteral("Mal"), &e.Puntaje_Mal},
        {TxtMinutos, QStringLiteral("Minutos entre descargas"), &e.Minutos_Descarga, MarcaTecleada::SegunFormato},
        {TxtDiasBackup, QStringLiteral("Días entre backups"), &diasBackup, MarcaTecleada::SegunFormato},
    };
    // Boxes are read in table order and the first bad one stops the reading, so the user gets one
    // warning at a time with the focus on the box to correct. Disabled boxes are included.
    for (const Campo& c : campos) {
        const std::optional<double> valor = leerNumeroTecleado(c.box->text(), c.marca);
        if (!valor) {
            dialogs().warning(QStringLiteral("El valor de \"%1\" no es un número.").arg(c.nombre), kTitulo);
            c.box->setFocus();
            return false;
        }
        *c.destino = *valor;
    }
    // Limited to the 16-bit range before the cast, which would otherwise wrap: 40000 is stored as
    // 32767 and not as -25536.
    e.Dias_Backup = qint16(std::clamp<qint64>(enteroBancario(diasBackup), -32768, 32767));
    e.Empresa_Nombre = TxtNombre->text();
    e.Empresa_Direccion = TxtDireccion->text();
    e.Empresa_Telefono = TxtTelefono->text();
    e.Empresa_Mail = TxtMail->text();
    e.Usar_FIFO = ChFIFO->isChecked();
    e.Mostrar_Alarma_Stock = ChAlarmaStock->isChecked();
    e.Alarma_Stock_Predet = ChPredet->isChecked();
    e.Alarma_Stock_Real = OpReal->isChecked();
    e.Mostrar_Puntaje_Op = ChPuntajeOp->isChecked();
    e.Puntaje_Horarios = ChHorarios->isChecked();
    e.Puntaje_Kilos = ChKilos->isChecked();
    e.Mostrar_Alarma_Grafico = ChAlarmaGrafico->isChecked();
    // Takes the code attached to the item, "PCD" or "PC", and not the text on screen.
    e.Modo_Grafico = CmbGrafico->currentData().toString();
    e.Hacer_Backup = ChBackup->isChecked();
    e.No_Reparar = ChNoReparar->isChecked();
    e.Conexion_Nube = OpODBC->isChecked() ? QStringLiteral("ODBC") : QStringLiteral("WEB");
    // Names and addresses of the remote service lose the spaces around them, which are easily
    // pasted by accident; the two passwords are taken exactly as typed, since a space can be part
    // of them.
    e.Servidor_Remoto = TxtServidor->text().trimmed();
    e.Id_Cliente = TxtCliente->text().trimmed();
    e.Pass_Cliente = TxtPassCliente->text();
    e.Nombre_BD_Remota = TxtNomBd->text().trimmed();
    e.Usuario_BD_Remota = TxtUsBd->text().trimmed();
    e.Pass_BD_Remota = TxtPassBd->text();
    e.Descarga_Automatica = ChDescargaAuto->isChecked();
    // Has to come after the number loop, which has already put the figure of the box here. With
    // automatic download off, a box showing 30 is still stored as 0, and the 30 is not kept for
    // later.
    if (!e.Descarga_Automatica)
        e.Minutos_Descarga = 0;
    e.Act_Cabezas_Nube = ChActCabNube->isChecked();
    e.No_Informar_Rodeos = ChNoInformar->isChecked();
    e.Sinc_Produccion = ChSincProd->isChecked();
    e.Importar_Delpro = ChDelpro->isChecked();
    e.Ruta_Delpro = TxtRutaDelpro->text().trimmed();
    e.Archivo_Delpro = TxtArchivoDelpro->text().trimmed();
    e.Hora_Delpro = TxtHoraDelpro->text().trimmed();
    e.Tipo_Delpro = CmbTipoDelpro->currentData().toString();
    // Not trimmed, because a space is itself a possible separator.
    e.Delim_Campo = TxtDelimCampo->text();
    e.Delim_Decimal = TxtDelimDecimal->text();
    e.Act_Cabezas_Delpro = ChActCabDelpro->isChecked();
    e.Actualizar_Lectura_Dieta = ChActualizaLectura->isChecked();
    e.Mostrar_Confirmacion = ChConfirmacion->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
    e.Config_Opcion1 = ChOpcion1->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
    return true;
}

// Reads, validates, writes to the database and only then updates the shared record. A failure at
// any step leaves the dialog open with the typed values still in the boxes.
void FrmTablero::CmdGrabar_Click()
{
    Globales& g = globales();
    // Starting from the shared record keeps the values of any fields that leer does not set.
    Empresa e = g.empresa;
    if (!leer(e))
        return;
    // An empty text means the settings are valid; otherwise it is the message for the user.
    const QString error = validarEmpresa(e);
    if (!error.isEmpty()) {
        dialogs().warning(error, kTitulo);
        return;
    }
    try {
        guardarEmpresa(g.conexion, e);
    } catch (const AppError& ex) {
        kErrores.show(ex, QStringLiteral("CmdGrabar_Click"));
        return;
    }
    // After the write, so that the running program does not go on with settings the database
    // refused.
    g.empresa = e;
    // Uses the value just saved: unchecking the confirmation box already silences this message.
    if (e.Mostrar_Confirmacion == QLatin1String("Si"))
        dialogs().info(QStringLiteral("Los datos se grabaron correctamente."), kTitulo);
    accept();
}

// Tries the cloud connection with what the boxes hold now, so an account can be tested before it
// is saved; neither the database nor the shared record is changed here. Because leer checks all
// the number boxes, a bad figure on another tab stops the test too.
void FrmTablero::CmdProbar_Click()
{
    Empresa e = globales().empresa;
    if (!leer(e))
        return;
    // Returns the reason for the failure, or an empty text when the connection worked.
    const QString error = probarConexionNube(e.Conexion_Nube, e, leerAjustesNube(globales().carpeta));
    if (error.isEmpty())
        dialogs().info(QStringLiteral("La conexión se realizó correctamente."), kTitulo);
    else
        dialogs().warning(QStringLiteral("No se pudo conectar.\n") + error, kTitulo);
}

// Asks for a backup file and switches the program to it through the shared state.
void FrmTablero::CmdAbrirBackup_Click()
{
    Globales& g = globales();
    const QString cab = dialogs().openFile(QStringLiteral("Abrir Backup"), schema::carpetaBackups(g.carpeta),
                                           QStringLiteral("Backups (*.cab)"));
    // No file chosen: the user cancelled, and nothing has been touched yet.
    if (cab.isEmpty())
        return;
    try {
        // The work runs inside enEspera, which hands it the callback for reporting its phases. The
        // lambda captures by reference, which suits a call whose result is awaited right here.
        const QString ruta =
            util::frmBack::enEspera([&g, &cab](const schema::Fase& fase) { return schema::abrirBackup(g, cab, fase); });
        dialogs().info(QStringLiteral("Ahora esta conectado a: \n") + ruta, kTitulo);
        // Closes the panel, since its boxes were filled before the switch; they are not saved.
        accept();
    } catch (const schema::VersionPosterior& e) {
        // A version conflict gets its own title and a critical message in place of the general
        // error window.
        dialogs().critical(e.description(), schema::kTituloVersiones);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdAbrirBackup_Click"));
    }
}

// Archives and deletes old data after a confirmation. The panel stays open afterwards, and
// settings typed but not saved remain in the boxes.
void FrmTablero::CmdProceder_Click()
{
    Globales& g = globales();
    // Taken once, so the date shown in the question is the very date used for the purge.
    const QDate hasta = DtHasta->date();
    if (!dialogs().askYesNo(QStringLiteral("Se archivarán y eliminarán los datos hasta el %1 inclusive.\n¿Desea continuar?")
                                .arg(formatoFecha(hasta)),
                            kTitulo))
        return;
    try {
        // Declared outside the inner block because the message below needs it after the wait
        // cursor has gone.
        schema::ResultadoDepuracion r;
        {
            // The block ends the wait cursor before any message appears; if the purge throws,
            // leaving the block ends it before the error is shown.
            ui::WaitCursor espera;
            r = stock::depurarConAjuste(g.conexion, hasta, schema::carpetaBackups(g.carpeta));
        }
        dialogs().info(QStringLiteral("Se archivaron y eliminaron %1 registros.\nArchivo: %2").arg(r.total()).arg(r.archivo),
                       kTitulo);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdProceder_Click"));
    }
}

}  // namespace forrax::core

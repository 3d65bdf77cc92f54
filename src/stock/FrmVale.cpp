/*
 * Carries a stock voucher between the database, an editable grid and back, leaving the differences
 * between kinds to virtual methods. Form_Load resets the window and, when Id_Movimiento is set,
 * loads that voucher over the blank one. Cell edits are checked before they land and recalculated
 * afterwards, and the column footers hold the totals that vale() later reads. CmdGrabar_Click
 * validates, asks, builds the Vale, stores it, and then either closes or clears for the next one.
 * Modo separates rewriting from creating, while numeroPropuesto_ remembers whether the number came
 * from the series.
 */
#include "stock/FrmVale.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/FiltroTeclasWidget.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/grid/ReportGrid.h"
#include "stock/GrillaVales.h"
#include "stock/ReglasVales.h"

namespace forrax::stock {

namespace {

// Icon numbers count from 1 in the order of the list given to setIcons, so reordering that list
// means changing these too.
constexpr int kIconoQuitar = 1;
constexpr int kIconoInsertar = 2;
constexpr int kDesbordamiento = 6;
// The value of Modo that makes vale() carry Id_Movimiento and makes a save close the window; an
// empty Modo means a new voucher.
const QString kModificar = QStringLiteral("modificar");

QPushButton* boton(const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setAutoDefault(false);  // Enter in the number box moves inside it, it does not save
    return b;
}

}  // namespace

FrmVale::FrmVale(const QString& ventana, const QString& titulo, const QString& grupo, QWidget* parent)
    : QDialog(parent)
    , errores_(ventana)
{
    setObjectName(ventana);
    setWindowTitle(titulo);
    setFont(QFont(QStringLiteral("Palatino Linotype"), font().pointSize()));

    CmdCan = new QGroupBox(grupo, this);
    Label6 = new QLabel(CmdCan);
    TxtComp = new QLineEdit(CmdCan);
    TxtDesc = new QLineEdit(CmdCan);
    DT = new QDateEdit(QDate::currentDate(), CmdCan);
    DT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT->setCalendarPopup(true);
    // Starts at row 1 so that a derived window can put its own controls in row 0 through
    // cabecera().
    cabecera_ = new QGridLayout(CmdCan);
    cabecera_->addWidget(Label6, 1, 0);
    cabecera_->addWidget(TxtComp, 1, 1);
    cabecera_->addWidget(new QLabel(QStringLiteral("Descripción:"), CmdCan), 2, 0);
    cabecera_->addWidget(TxtDesc, 2, 1, 1, 3);
    cabecera_->addWidget(new QLabel(QStringLiteral("Fecha:"), CmdCan), 1, 2);
    cabecera_->addWidget(DT, 1, 3);
    core::aplicarSoloNumeros(TxtComp);
    // Routes the box's focus and key events to eventFilter below.
    TxtComp->installEventFilter(this);

    FrDet = new QGroupBox(QStringLiteral("Detalles"), this);
    Report = new ui::ReportGrid(FrDet);
    Report->setIcons({style()->standardIcon(QStyle::SP_TrashIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Report->setAllowEdit(true);
    Report->setFooterVisible(true);
    (new QVBoxLayout(FrDet))->addWidget(Report);

    cmdcancelar = boton(QStringLiteral("Cancelar"), this);
    cmdgrabar = boton(QStringLiteral("Grabar"), this);
    cmdsalir = boton(QStringLiteral("Salir"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CmdCan);
    layout->addWidget(FrDet, 1);
    layout->addLayout(ui::filaBotones({}, {cmdcancelar, cmdgrabar, cmdsalir}));

    connect(cmdcancelar, &QPushButton::clicked, this, &FrmVale::CmdCancelar_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmVale::CmdGrabar_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QWidget::close);
    // Modificado follows grid edits and row buttons only, so text typed in the header alone does
    // not bring up the question.
    ui::preguntarAlCerrar(this, [this] { return Modificado == 1; },
                          {QStringLiteral("¿Esta seguro de salir sin guardar?"), QString(), MsgIcon::Question});
    // The changing signal comes before the value is stored and may cancel it; the changed signal
    // comes after, when the row can be recalculated.
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& cambio) { Report_ValueChanging(f, c, cambio); });
    connect(Report, &ui::ReportGrid::valueChanged, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*) { Report_ValueChanged(f, c); });
    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, int) { Report_ItemButtonClick(f, c); });
}

// Id_Movimiento must be set before this call, since it decides here between a new voucher and an
// edit. alAbrir runs in both cases, and Modificar then overwrites what it put in the header.
void FrmVale::Form_Load()
{
    DT->setDate(QDate::currentDate());
    TxtDesc->clear();
    Modificado = 0;
    Setear_Report();
    Modo.clear();
    alAbrir();
    if (Id_Movimiento != 0)
        Modificar();
}

void FrmVale::mostrarNumero()
{
    if (clase() == ClaseVale::Compra) {
        // A purchase number is typed by the user, so the box gets the mask and no proposal.
        TxtComp->setInputMask(QString::fromLatin1(kMascaraCompra));
        TxtComp->clear();
        return;
    }
    // The mask goes first, as it would otherwise reshape the series number set below.
    TxtComp->setInputMask(QString());
    // Emptied before the query, so that if the query throws no earlier number still counts as
    // proposed.
    numeroPropuesto_.clear();
    const QString numero = proximoNumero(core::conexion(), clase());
    TxtComp->setText(numero);
    numeroPropuesto_ = numero;
}

// Rebuilds the grid from nothing and leaves one blank row. The feed choices are read again each
// time; if that read fails the error is shown and the grid still opens, with the choices missing.
void FrmVale::Setear_Report()
{
    Report->clearColumns();
    Report->clearRecords();
    for (const ColumnaVale& c : columnasVale()) {
        ui::Columna* columna = Report->addColumn(c.item, c.caption, c.ancho);
        columna->setAlignment(c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        columna->setEditable(c.editable);
        columna->setVisible(c.visible);
    }
    ui::Columna* alimento = Report->column(col_vale::Descripcion);
    alimento->setDropDownButton(true);
    try {
        for (const AlimentoVale& a : alimentosVale(core::conexion()))
            alimento->addChoice(a.descripcion, a.id);
    } catch (const AppError& e) {
        errores_.show(e, QStringLiteral("Setear_Report"), QStringLiteral("Error en Setear_Report "));
    }
    agregarRegistro(0, {});
    Report->populate();
}

// Cells beyond the end of the list come out empty, so passing {} gives a blank row. The caller has
// to call populate() afterwards to show it.
void FrmVale::agregarRegistro(int posicion, const QStringList& celdas)
{
    ui::Registro* r = Report->records().insert(posicion);
    for (int i = 0; i < col_vale::Total; ++i)
        r->addItem(celdas.value(i));
    r->item(col_vale::Quitar)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
    r->item(col_vale::Insertar)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
}

void FrmVale::Modificar()
{
    std::optional<Vale> v;
    try {
        v = leerVale(core::conexion(), Id_Movimiento);
    } catch (const AppError& e) {
        errores_.show(e, QStringLiteral("Modificar"), QStringLiteral("Error en Modificar "));
        return;
    }
    Report->clearRecords();
    if (v) {
        TxtDesc->setText(v->descripcion);
        DT->setDate(v->fecha);
        // Comes before the number is set, because in the inflow window this clicks a radio button
        // and so refills the number box.
        mostrarClase(v->clase);
        // Set here too because the base mostrarClase does nothing, and before setText so that the
        // stored number is laid out under the right mask.
        TxtComp->setInputMask(clase() == ClaseVale::Compra ? QString::fromLatin1(kMascaraCompra) : QString());
        TxtComp->setText(v->numero);
        for (const LineaVale& l : v->lineas)
            agregarRegistro(Report->records().count(), celdasLinea(l));
    }
    Report->populate();
    Totalizar();
    // Set only after the read has succeeded; from here on a save rewrites Id_Movimiento.
    Modo = kModificar;
}

// Takes the grid as text, one list per row indexed by the col_vale items, which is the form that
// both totalizar and lineaDesdeCeldas work from.
QVector<QStringList> FrmVale::celdas() const
{
    QVector<QStringList> filas;
    for (int i = 0; i < Report->records().count(); ++i) {
        const ui::Registro* r = Report->records().at(i);
        QStringList textos;
        for (int c = 0; c < col_vale::Total; ++c)
            textos << r->item(c)->text();
        filas << textos;
    }
    return filas;
}

// vale() copies its totals from these footers, so any change to rows or amounts has to end with
// this call.
void FrmVale::Totalizar()
{
    const PiesVale p = totalizar(celdas());
    Report->column(col_vale::Cantidad)->setFooterText(p.kg);
    Report->column(col_vale::PrecioUni)->setFooterText(p.precio);
    Report->column(col_vale::PrecioTotal)->setFooterText(p.importe);
    Report->redraw();
}

// Runs while the cell still holds its old text. Setting cambio.cancel keeps that old value;
// returning without it lets the new one in.
void FrmVale::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    Modificado = 1;
    const int indice = columna->itemIndex();
    if (indice == col_vale::Cantidad || indice == col_vale::PrecioUni) {
        const ui::Registro* r = fila->record();
        const QString nuevo = cambio.newValue.toString();
        if (const std::optional<QString> rechazo = rechazoCelda(indice, nuevo)) {
            dialogs().warning(*rechazo, columna->caption());
            cambio.cancel = true;
            return;
        }
        // The edited cell is judged by its new text and the other by what the grid holds: typing
        // price 12 in a row with quantity 500 checks the pair 500 and 12.
        const bool enRango = indice == col_vale::Cantidad ? filaEnRango(nuevo, r->item(col_vale::PrecioUni)->text())
                                                          : filaEnRango(r->item(col_vale::Cantidad)->text(), nuevo);
        if (!enRango) {
            errores_.show(AppError(kDesbordamiento, QStringLiteral("Desbordamiento")), QStringLiteral("Report_ValueChanging"));
            cambio.cancel = true;
        }
        return;
    }
    if (indice != col_vale::Descripcion)
        return;
    std::optional<qint64> id;
    try {
        // The choice arrives as a description, so the feed is looked up again and may have been
        // deleted since the list was filled.
        id = idAlimentoVale(core::conexion(), cambio.newValue.toString());
    } catch (const AppError& e) {
        errores_.show(e, QStringLiteral("Report_ValueChanging"));
        cambio.cancel = true;
        return;
    }
    if (!id) {
        dialogs().warning(QStringLiteral("El alimento seleccionado acaba de ser eliminado"), QString());
        cambio.cancel = true;
        return;
    }
    // Written only once the lookup has succeeded, which keeps the row's id in step with the
    // description about to be accepted.
    fila->record()->item(col_vale::Id)->setValue(QString::number(*id));
}

void FrmVale::Report_ValueChanged(ui::Fila* fila, ui::Columna* columna)
{
    if (columna->itemIndex() != col_vale::Cantidad && columna->itemIndex() != col_vale::PrecioUni)
        return;
    ui::Registro* r = fila->record();
    // Both inputs are rewritten along with the total, so the row shows them as calcularFila
    // returns them and not as they were typed.
    const FilaCalculada calculada =
        calcularFila(r->item(col_vale::Cantidad)->text(), r->item(col_vale::PrecioUni)->text());
    r->item(col_vale::Cantidad)->setValue(calculada.cantidad);
    r->item(col_vale::PrecioUni)->setValue(calculada.precio);
    r->item(col_vale::PrecioTotal)->setValue(calculada.total);
    Totalizar();
}

void FrmVale::Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    // Read before any row is added or removed. Inserting goes directly beneath the clicked row:
    // the button in row 2 adds a row at position 3.
    const int posicion = fila->record()->index();
    if (columna->itemIndex() == col_vale::Quitar)
        Report->records().removeAt(posicion);
    else if (columna->itemIndex() == col_vale::Insertar)
        agregarRegistro(posicion + 1, {});
    else
        return;
    // Reached only by the two button columns, as a click anywhere else has already returned.
    Modificado = 1;
    Report->populate();
    Totalizar();
}

bool FrmVale::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtComp) {
        if (evento->type() == QEvent::FocusOut)
            TxtComp_LostFocus();
        // After the box's own focus handling, which places the caret.
        if (evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, TxtComp, &QLineEdit::selectAll);
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                TxtComp_Enter();
                // Consumes the key, so neither the box nor the dialog acts on Enter. Focus events
                // are left to go on to their normal handling.
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The purchase number is typed in two parts: Enter in the first moves to the second.
void FrmVale::TxtComp_Enter()
{
    // Positions 0 to 4 belong to the first part. With the caret at 3, the eight characters from
    // position 5 are selected and the next digit typed replaces them.
    if (TxtComp->cursorPosition() < 5)
        TxtComp->setSelection(5, 8);
}

void FrmVale::TxtComp_LostFocus()
{
    // displayText() keeps the blanks of the input mask, which text() strips, so the number is read
    // this way throughout the class.
    const QString numero = normalizarNumero(TxtComp->displayText(), clase() == ClaseVale::Compra);
    TxtComp->setText(numero);
    numeroRepetido(core::conexion(), numero, clase());
}

// numeroPropuesto is true only while the box still shows exactly the number offered: if 120 was
// proposed and the user typed 125, it is false and 125 counts as the user's own choice.
Vale FrmVale::vale() const
{
    Vale v{.id = Modo == kModificar ? Id_Movimiento : 0,
           .clase = clase(),
           .numero = TxtComp->displayText(),
           .numeroPropuesto = !numeroPropuesto_.isEmpty() && TxtComp->displayText() == numeroPropuesto_,
           .descripcion = TxtDesc->text(),
           .fecha = DT->date(),
           .totKg = Report->column(col_vale::Cantidad)->footerText(),
           .totPre = Report->column(col_vale::PrecioTotal)->footerText()};
    const QVector<QStringList> filas = celdas();
    // Lines are numbered from 1 in grid order.
    for (int i = 0; i < filas.size(); ++i)
        v.lineas << lineaDesdeCeldas(filas[i], i + 1);
    return v;
}

void FrmVale::CmdGrabar_Click()
{
    if (const std::optional<AvisoVale> aviso =
            comprobarVale(Report->records().count(), TxtComp->displayText(), Label6->text(), TxtDesc->text())) {
        dialogs().warning(aviso->texto, aviso->titulo);
        if (aviso->foco == AvisoVale::Foco::Numero)
            TxtComp->setFocus();
        else if (aviso->foco == AvisoVale::Foco::Descripcion)
            TxtDesc->setFocus();
        return;
    }
    const bool editando = Modo == kModificar;
    // An edit gets a plain question and skips confirmarNuevo, and with it the check for a repeated
    // number.
    if (editando ? !dialogs().askYesNo(QStringLiteral("¿Desea modificar los datos?"), QStringLiteral("Grabar"))
                 : !confirmarNuevo(TxtComp->displayText()))
        return;
    QString numero = TxtComp->displayText();
    try {
        // Built after the confirmation, because confirmarNuevo may call conservarNumero and that
        // changes numeroPropuesto.
        const Vale guardar = vale();
        if (!aceptarStock(guardar))
            return;
        const qint64 id = grabarVale(core::conexion(), guardar, usarFifo());
        // Read back because saving may store a different number from the one in the box; if
        // nothing comes back, the box's number stands.
        if (const std::optional<Vale> guardado = leerVale(core::conexion(), id))
            numero = guardado->numero;
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("CmdGrabar_Click"));
        // The window stays open with its data and Modificado untouched, so the user can try again.
        return;
    }
    // Cleared only once the voucher is stored, so the close check has nothing left to ask about.
    Modificado = 0;
    if (editando) {
        accept();
        return;
    }
    // Another workstation stored a voucher with the proposed number meanwhile.
    const QString otroNumero = numero == TxtComp->displayText()
                                   ? QString()
                                   : QStringLiteral(" con el número %1, porque el %2 ya lo había usado otro puesto")
                                         .arg(numero, TxtComp->displayText());
    dialogs().info(QStringLiteral("Comprobante Registrado Correctamente") + otroNumero,
                   QStringLiteral("Comprobante Guardado"));
    // Must follow the message, whose text compares the stored number with the one in the box; this
    // call replaces the latter.
    CmdCancelar_Click();
}

// Clears the window for another voucher of the same kind. A voucher being edited stays
// the one a save rewrites.
void FrmVale::CmdCancelar_Click()
{
    DT->setDate(QDate::currentDate());
    Setear_Report();
    mostrarNumero();
    TxtDesc->clear();
}

// The next opening without a voucher to edit starts a new one.
void FrmVale::done(int resultado)
{
    // Modo keeps its value until Form_Load clears it, so each reopening has to go through
    // Form_Load.
    Id_Movimiento = 0;
    QDialog::done(resultado);
}

}  // namespace forrax::stock

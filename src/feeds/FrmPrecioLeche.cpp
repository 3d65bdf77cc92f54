/*
 * Asks for a milk price and the day it belongs to, and stores the pair. Form_Load fills the box
 * with the listed prices and puts the current one in it. What the user picks or types goes through
 * txtpre_LostFocus, which reads the text into precio and writes it back with three decimals.
 * cmdgrabar_Click runs that step once more before saving, and closes the window only when the
 * price is stored.
 */
#include "feeds/FrmPrecioLeche.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FiltroTeclasWidget.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "core/Guardar_Precio_Leche.h"
#include "feeds/PreciosLeche.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"

namespace forrax::feeds {

namespace {
const QString kTitulo = QStringLiteral("Precio Leche");
// The loading has always named the supplies window in its error text; the program's
// own wording, kept on purpose.
const ui::WindowErrors kErroresDeCarga(QStringLiteral("FrmSuministro"));
const ui::WindowErrors kErrores(QStringLiteral("FrmPrecioLeche"));
}  // namespace

FrmPrecioLeche::FrmPrecioLeche(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrecioLeche"));
    setWindowTitle(kTitulo);
    DT = new QDateEdit(this);
    DT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DT->setCalendarPopup(true);
    txtpre = new QComboBox(this);
    txtpre->setEditable(true);
    // A typed price does not become an entry on Enter, so the list keeps to the prices that were
    // loaded.
    txtpre->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box hands the keys it gets to its line edit past the line edit's
    // own filters: both take the filter.
    for (QWidget* caja : {static_cast<QWidget*>(txtpre), static_cast<QWidget*>(txtpre->lineEdit())})
        core::aplicarFiltroTeclas(caja, [](int codigo) { return teclaPrecio(codigo, core::Separador_Decimal()); });
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dia:"), DT);
    form->addRow(QStringLiteral("Precio:"), txtpre);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::filaBotones({}, {cmdgrabar, cmdcancelar}));

    // The text of an entry is not used as it stands: precioDeEntrada takes the price out of it,
    // and only then is it read like a typed one.
    connect(txtpre, &QComboBox::activated, this, [this](int i) {
        txtpre->setEditText(precioDeEntrada(txtpre->itemText(i)));
        txtpre_LostFocus();
    });
    connect(txtpre->lineEdit(), &QLineEdit::editingFinished, this, &FrmPrecioLeche::txtpre_LostFocus);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmPrecioLeche::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Resets precio and the box before loading, so nothing of an earlier opening is left if the load
// fails.
void FrmPrecioLeche::Form_Load()
{
    txtpre->clear();
    precio = 0;
    try {
        txtpre->addItems(listaPreciosLeche(core::conexion()));
        // Filling an empty combo box can put the first entry into the edit field. It is blanked so
        // that an earlier price is not taken for the current one when there is none.
        txtpre->setEditText(QString());
        if (const std::optional<double> actual = precioLecheActual(core::conexion())) {
            precio = *actual;
            txtpre->setEditText(core::formatoNumero(precio, 3));
        }
    } catch (const AppError& e) {
        kErroresDeCarga.show(e, QStringLiteral("Precio_Leche"));
    }
    // Outside the try, so the day is today even when the prices could not be loaded.
    DT->setDate(QDate::currentDate());
}

// A text that is not a number stays as typed, for the save to refuse it.
void FrmPrecioLeche::txtpre_LostFocus()
{
    // On a refusal precio keeps its last value too, so precio alone does not tell whether the text
    // is good. On success, 2.5 typed leaves 2.5 in precio and three decimals in the box.
    const std::optional<double> valor = precioTecleado(txtpre->currentText());
    if (!valor)
        return;
    precio = *valor;
    txtpre->setEditText(core::formatoNumero(precio, 3));
}

void FrmPrecioLeche::cmdgrabar_Click()
{
    // Reads the box again here because the save can start without the focus having left it, and
    // precio would then be behind the text.
    txtpre_LostFocus();
    // Tests the text and not precio, which after a refused text still holds the previous number.
    if (!precioTecleado(txtpre->currentText())) {
        dialogs().warning(QStringLiteral("El valor de \"Precio\" no es un número."), kTitulo);
        txtpre->setFocus();
        return;
    }
    try {
        core::Guardar_Precio_Leche(core::conexion(), precio, DT->date());
    } catch (const AppError& e) {
        // The window stays, with the price typed.
        kErrores.show(e, QStringLiteral("Guardar_Precio_Leche"));
        return;
    }
    dialogs().info(QStringLiteral("El Precio se Modificó Correctamente"), kTitulo);
    // Reached only after the price is stored; the returns above leave the window open.
    accept();
}

}  // namespace forrax::feeds

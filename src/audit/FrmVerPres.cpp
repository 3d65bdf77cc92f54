/*
 * Shows the prescription linked to a trip and lets the user type the id of another. The caller
 * sets Id_Pres and has Form_Load run; Enter in the id box then loads the typed prescription,
 * checks the user's right and asks for confirmation. Only after that do Id_Pres and
 * Pres_Modificada change and the dialog accept. The link itself is not saved here: the caller
 * reads those two fields once exec returns and does the saving.
 */
#include "audit/FrmVerPres.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "audit/FrmPrescripciones.h"
#include "audit/Limpieza.h"
#include "audit/ReportePrescripciones.h"
#include "core/FiltroTeclasWidget.h"
#include "core/FiltrosTeclado.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::audit {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmVerPres"));
const QString kTitulo = QStringLiteral("Prescripcion del Viaje Seleccionado");

}  // namespace

FrmVerPres::FrmVerPres(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVerPres"));
    setWindowTitle(kTitulo);
    setModal(true);

    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();
    columnasPrescripcionesEn(*Report);
    // Here the prescription is only looked at; nothing is chosen for an export.
    Report->column(col_prescripciones::Seleccion)->setVisible(false);

    GroupBox1 = new QGroupBox(kTitulo, this);
    TxtPres = new QLineEdit(GroupBox1);
    // Filtering the keys cannot rule out an empty box, so TxtPres_KeyPress still checks the text.
    core::aplicarSoloNumeros(TxtPres);
    Label1 = new QLabel(QStringLiteral("PUEDE MODIFICAR EL ID DE PRESCRIPCION EDITANDO ESTE CAMPO"), GroupBox1);
    auto* capaId = new QHBoxLayout(GroupBox1);
    capaId->addWidget(TxtPres);
    capaId->addWidget(Label1, 1);

    PushButton3 = new QPushButton(QStringLiteral("Prescripciones"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    // Enter in the id box asks for the change; it presses no button.
    for (QPushButton* boton : { PushButton3, cmdsalir })
        boton->setAutoDefault(false);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(GroupBox1);
    capa->addWidget(Report, 1);
    capa->addLayout(ui::filaBotones({ PushButton3 }, { cmdsalir }));

    connect(TxtPres, &QLineEdit::returnPressed, this, &FrmVerPres::TxtPres_KeyPress);
    connect(PushButton3, &QPushButton::clicked, this, &FrmVerPres::PushButton3_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmVerPres::Form_Load()
{
    // Cleared at the start, so that leaving the window without a confirmed change reads as no
    // change to the caller.
    Pres_Modificada = 0;
    TxtPres->setText(QString::number(Id_Pres));
    Cargar_Prescripcion(Id_Pres);
}

// True only when the prescription was found and shown. A failed query and an unknown id both give
// false, each with its own message and with the grid left empty.
bool FrmVerPres::Cargar_Prescripcion(qint64 id)
{
    Report->clearRecords();
    std::optional<PrescripcionEnviada> prescripcion;
    try {
        const ui::WaitCursor cursor;
        prescripcion = prescripcionEnviada(core::conexion(), id);
    } catch (const AppError& e) {
        Report->populate();
        kErrores.show(e, QStringLiteral("Cargar_Prescripcion"), QStringLiteral("Error en Cargar_Prescripcion "));
        return false;
    }
    if (prescripcion)
        agregarPrescripcion(Report->records(), filaPrescripcion(*prescripcion))->setExpanded(true);
    Report->populate();
    if (!prescripcion)
        dialogs().message(
            QStringLiteral("No se encontro la prescripcion del viaje seleccionado, puede cambiar el id por "
                           "uno existente, para saber las prescripciones existente presione el boton "
                           "PRESCRIPCIONES"),
            QStringLiteral("Prescripcion no Encontrada"), MsgIcon::Warning, MsgButtons::Ok);
    return prescripcion.has_value();
}

void FrmVerPres::TxtPres_KeyPress()
{
    const std::optional<qint64> id = leerIdPrescripcion(TxtPres->text());
    if (!id) {
        core::avisarSoloNumeros();
        // Puts back the id in force; the grid is not touched.
        TxtPres->setText(QString::number(Id_Pres));
        return;
    }
    // The order of the tests matters: the prescription is loaded first, so the user sees it before
    // being asked about it. With Id_Pres at 40, typing 40 just loads it again, while typing 52
    // shows 52 and then asks. After a No the box and the grid still show 52, but Id_Pres stays at
    // 40.
    if (!Cargar_Prescripcion(*id) || *id == Id_Pres || !confirmarCambio())
        return;
    // Both fields are set before accept, because the caller reads them as soon as exec returns.
    Id_Pres = qint32(*id);
    Pres_Modificada = 1;
    accept();
}

// The user's right, then the user's word: one who may not change the link is not asked.
bool FrmVerPres::confirmarCambio()
{
    bool permitido = false;
    try {
        permitido = puedeCambiarPrescripcion(core::conexion(), core::globales().login.Tipo_Usuario);
    } catch (const AppError& e) {
        // The box names TxtPres_KeyPress, the handler this check runs for. An error counts as a
        // refusal, so the link stays as it is.
        kErrores.show(e, QStringLiteral("TxtPres_KeyPress"), QStringLiteral("Error en TxtPres_KeyPress "));
        return false;
    }
    if (!permitido) {
        dialogs().message(QStringLiteral("No tiene acceso a este proceso"), {}, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    return dialogs().message(QStringLiteral("Desea modificar realmente la prescripcion del viaje seleccionado?"),
               QStringLiteral("Modificar Prescripcion"), MsgIcon::Question, MsgButtons::YesNo)
        == MsgResult::Yes;
}

// The sent prescriptions, where the user looks up the id to type.
void FrmVerPres::PushButton3_Click()
{
    // The list is filled before exec opens it over this window. No id comes back from it: the user
    // types the one found into TxtPres.
    FrmPrescripciones prescripciones(this);
    prescripciones.Form_Load();
    prescripciones.exec();
}

}  // namespace forrax::audit

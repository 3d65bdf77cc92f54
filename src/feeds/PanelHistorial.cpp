/*
 * Builds a floating panel that lists what the prescriptions of a period recorded for one feed or
 * mix, and corrects those figures in bulk. `mostrar` opens it and lists through `CmdHisMS`, which
 * asks the owner for the chosen id and keeps it in `Id_Alimento_Historial`. `cmdModif_Click` takes
 * the id from there, writes the filled boxes with `corregirHistorial` and lists again. The dates
 * come from the two date boxes, so the owner sets them with `fijarPeriodo` or the user picks them.
 */
#include "feeds/PanelHistorial.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::feeds {

namespace {

// A correction box: empty leaves the value alone; anything else must be a number.
std::optional<double> valorDeCaja(const QLineEdit* caja)
{
    const QString texto = caja->text().trimmed();
    // Only blank text means "leave alone"; a typed 0 is a value and gets written.
    if (texto.isEmpty())
        return std::nullopt;
    const std::optional<double> valor = core::leerNumeroTecleado(texto);
    // `cmdModif_Click` catches this and shows it, so a mistyped box stops the correction before
    // any write.
    if (!valor)
        throw AppError(13, QStringLiteral("Tipos no coinciden"));
    return valor;
}

}  // namespace

PanelHistorial::PanelHistorial(TipoHistorial tipo, std::function<std::optional<qint64>()> elegido, QWidget* parent)
    : QFrame(parent)
    , tipo_(tipo)
    , elegido_(std::move(elegido))
{
    setObjectName(QStringLiteral("FRMatSec"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    DTdesde = new QDateEdit(this);
    DThasta = new QDateEdit(this);
    for (QDateEdit* d : {DTdesde, DThasta}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    CmdVer = new QPushButton(QStringLiteral("Ver"), this);
    LblAlim = new QLabel(QStringLiteral("Alimento:"), this);
    ReportH = new ui::ReportGrid(this);
    txtPrecio = new QLineEdit(this);
    TxtMs = new QLineEdit(this);
    cmdModif = new QPushButton(QStringLiteral("Modificar"), this);
    CmdCerr = new QPushButton(QStringLiteral("Cerrar"), this);

    auto* fechas = new QHBoxLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Fecha desde:"), this));
    fechas->addWidget(DTdesde);
    fechas->addWidget(new QLabel(QStringLiteral("Fecha hasta:"), this));
    fechas->addWidget(DThasta);
    fechas->addWidget(CmdVer);
    auto* grupo = new QGroupBox(QStringLiteral("Puede modificar el Precio y la Ms del Alimento seleccionado entre las fechas"), this);
    auto* cajas = new QFormLayout(grupo);
    cajas->addRow(QStringLiteral("Precio:"), txtPrecio);
    cajas->addRow(QStringLiteral("MS:"), TxtMs);
    cajas->addRow(new QLabel(QStringLiteral("Nota: solo modifica si hay un valor ingresado"), grupo));
    cajas->addRow(cmdModif);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fechas);
    layout->addWidget(LblAlim);
    layout->addWidget(ReportH, 1);
    layout->addWidget(grupo);
    layout->addWidget(CmdCerr, 0, Qt::AlignRight);
    resize(560, 460);
    // A child widget not hidden explicitly would appear together with its parent; this one has to
    // wait for `mostrar`.
    hide();

    connect(CmdVer, &QPushButton::clicked, this, &PanelHistorial::CmdHisMS);
    connect(cmdModif, &QPushButton::clicked, this, &PanelHistorial::cmdModif_Click);
    // Closing only hides the panel, so its dates are still there when it is shown again.
    connect(CmdCerr, &QPushButton::clicked, this, &QWidget::hide);
}

void PanelHistorial::fijarPeriodo(int meses)
{
    // `addMonths` falls back to the last day of a shorter month: 31/05 less 3 months is 28/02, or
    // 29/02 in a leap year.
    DTdesde->setDate(QDate::currentDate().addMonths(-meses));
    DThasta->setDate(QDate::currentDate());
}

void PanelHistorial::mostrar()
{
    // A figure left from an earlier opening could otherwise be applied to a different feed.
    txtPrecio->clear();
    TxtMs->clear();
    // A child's position is relative to its parent, so half the difference in size centres the
    // panel. It is worked out at each opening because the owner may have been resized.
    if (QWidget* dueno = parentWidget())
        move((dueno->width() - width()) / 2, (dueno->height() - height()) / 2);
    show();
    raise();
    CmdHisMS();
}

void PanelHistorial::CmdHisMS()
{
    ReportH->clearColumns();
    ReportH->clearRecords();
    const struct {
        const char* caption;
        bool derecha;
    } columnas[] = {{"Nro Prescripcion", true}, {"Fecha", false}, {"Precio", true}, {"MS", true}};
    // The column numbers 0 to 3 match the order of the cells given to `addItems` below; change
    // both together.
    for (int i = 0; i < 4; ++i) {
        ui::Columna* c = ReportH->addColumn(i, QString::fromUtf8(columnas[i].caption), 40);
        c->setAlignment(columnas[i].derecha ? Qt::AlignRight : Qt::AlignLeft);
    }
    // Without a chosen row the feed listed before is listed again.
    if (const std::optional<qint64> id = elegido_())
        core::globales().Id_Alimento_Historial = *id;
    // Stays empty when the period has no prescriptions, as the name comes from the rows found.
    LblAlim->clear();
    try {
        const QVector<FilaHistorial> filas = historialPrescripciones(
            core::conexion(), core::globales().Id_Alimento_Historial, tipo_, DTdesde->date(), DThasta->date());
        for (const FilaHistorial& f : filas) {
            // Set again for each row, so the last one wins: rows come newest first, and the label
            // ends with the name in the oldest prescription listed.
            LblAlim->setText(QStringLiteral("Alimento: ") + f.nombre);
            ReportH->records().add()->addItems({QString::number(f.prescripcion), core::formatoFecha(f.fecha),
                                                core::Format(f.precio, QStringLiteral("0.00")),
                                                core::Format(f.ms, QStringLiteral("0.00"))});
        }
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("CmdHisMS"));
    }
    // Outside the `try`, so that after a failed query the grid is still drawn, with its headings
    // and without the previous feed's rows.
    ReportH->populate();
}

void PanelHistorial::cmdModif_Click()
{
    // Asked before the boxes are read; any answer other than Yes leaves everything as it was.
    if (dialogs().message(
            QStringLiteral("Esta a punto de modificar el historial de precio que se muestra en la grilla, ¿esta seguro?"),
            {}, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    try {
        // Both boxes are read before anything is written, so a bad MS also holds back a good
        // price.
        const std::optional<double> precio = valorDeCaja(txtPrecio);
        const std::optional<double> ms = valorDeCaja(TxtMs);
        // Tests whether a value was given, not whether it is zero.
        if (!precio && !ms) {
            dialogs().warning(QStringLiteral("No se modifico nada por que no hay valores  en el cuadro de texto Precio y/o MS"),
                              {});
            return;
        }
        // The id is the one `CmdHisMS` stored at the last listing, not the owner's present
        // selection.
        corregirHistorial(core::conexion(), core::globales().Id_Alimento_Historial, tipo_, DTdesde->date(),
                          DThasta->date(), precio, ms);
    } catch (const AppError& e) {
        // The program's own wording names the feed catalogue in both windows that hold
        // the panel.
        ui::WindowErrors(QStringLiteral("FrmAlimentos")).show(e, QStringLiteral("cmdModif_Click"));
        // Skips the new listing, so the rows and the typed text stay in view after an error.
        return;
    }
    CmdHisMS();
}

}  // namespace forrax::feeds

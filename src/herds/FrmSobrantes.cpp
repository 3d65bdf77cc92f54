/*
 * Edits leftover feeds in a grid where a top row is a leftover and its child rows are its herds.
 * Form_Load fills the grid from the database, and from then on the grid itself holds the edits.
 * The row buttons add a blank leftover, remove one or open a panel of herds, whose ticked rows
 * replace the leftover's children on "Asignar". "Grabar" reads the rows back into a list and hands
 * it over together with eliminados_. The panel finds its leftover through Fila_Sobrante, which has
 * to be set before the herds are loaded.
 */
#include "herds/FrmSobrantes.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FilasEditor.h"
#include "herds/GrillaListas.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

namespace {
const ui::WindowErrors kErrores(QStringLiteral("FrmSobrantes"));
constexpr int kIconoAgregar = 1;
constexpr int kIconoEliminar = 2;
constexpr int kIconoRodeos = 3;
constexpr int kRodeoId = 0;
constexpr int kRodeoDescripcion = 1;
}  // namespace

FrmSobrantes::FrmSobrantes(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSobrantes"));
    setWindowTitle(QStringLiteral("Sobrantes"));
    Report = new ui::ReportGrid(this);
    // The kIcono numbers count from 1 in the order of this list, so reordering it changes the
    // pictures on the row buttons.
    Report->setIcons({style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_TrashIcon),
                      style()->standardIcon(QStyle::SP_DirIcon)});
    Report->setAllowEdit(true);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    FrRod = new QGroupBox(this);
    ReportC = new ui::ReportGrid(FrRod);
    PushButton1 = new QPushButton(QStringLiteral("Asignar"), FrRod);
    PushButton2 = new QPushButton(QStringLiteral("Cancelar"), FrRod);
    auto* marco = new QVBoxLayout(FrRod);
    marco->addWidget(ReportC, 1);
    marco->addLayout(ui::filaBotones({}, {PushButton1, PushButton2}));
    FrRod->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Report, 1);
    layout->addWidget(FrRod, 1);
    layout->addLayout(ui::filaBotones({}, {cmdgrabar, cmdcancelar}));
    resize(560, 480);
    ui::sinBotonPorDefecto(this);

    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna*, ui::Item* item, int) { Report_ItemButtonClick(fila, item); });
    // The handler gets the change by reference and answers through it, by setting cancel or
    // replacing newValue.
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila*, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                report_ValueChanging(columna, cambio);
            });
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmSobrantes::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(PushButton1, &QPushButton::clicked, this, &FrmSobrantes::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, FrRod, &QWidget::hide);
}

// The constructor only builds the widgets, so this must be called to fill them. Clearing
// eliminados_ keeps removals from a cancelled opening out of the next save.
void FrmSobrantes::Form_Load()
{
    eliminados_.clear();
    FrRod->hide();
    Cargar_DATOS();
}

void FrmSobrantes::Cargar_DATOS()
{
    Report->clearColumns();
    Report->clearRecords();
    // A herd's child row has its id and name at items 0 and 1, so they show under this column and
    // the description.
    Report->setTreeColumn(Report->addColumn(col_sobrantes::Id, QStringLiteral("ID"), 16));
    Report->addColumn(col_sobrantes::Descripcion, QStringLiteral("Descripción"), 100)->setEditable(true);
    ui::Columna* ms = Report->addColumn(col_sobrantes::Ms, QStringLiteral("MS"), 40);
    ms->setEditable(true);
    ms->setAlignment(Qt::AlignRight);
    Report->addColumn(col_sobrantes::Agregar, QString(), 8);
    Report->addColumn(col_sobrantes::Eliminar, QString(), 8);
    Report->addColumn(col_sobrantes::Rodeos, QString(), 8);
    try {
        const ui::WaitCursor cursor;
        for (const Sobrante& s : Cargar_Sobrantes(core::conexion()))
            agregarSobrante(s);
    } catch (const AppError& e) {
        // After a failed read the grid is drawn empty and gets no blank row, unlike a read that
        // finds no leftovers.
        Report->populate();
        kErrores.show(e, QStringLiteral("Cargar_DATOS"), QStringLiteral("Error en Cargar_DATOS "));
        return;
    }
    // The add button sits in the rows, so an empty grid would offer no way to enter the first
    // leftover.
    if (Report->records().count() == 0)
        Uno_Nuevo();
    Report->populate();
}

// Items are appended by position, so their order here must stay that of col_sobrantes, with the id
// first.
void FrmSobrantes::agregarSobrante(const Sobrante& s)
{
    ui::Registro* r = agregarRegistro(*Report, s.id);
    r->addItem(s.descripcion);
    // The save reads this text back, so a value of 88.456 is held as 88.46 from here on.
    r->addItem(core::formatoNumero(s.ms, 2));
    r->addItem(QString())->addButton(ui::BotonItem{kIconoAgregar, kIconoAgregar});
    r->addItem(QString())->addButton(ui::BotonItem{kIconoEliminar, kIconoEliminar});
    r->addItem(QString())->addButton(ui::BotonItem{kIconoRodeos, kIconoRodeos});
    for (const RodeoSobrante& rodeo : s.rodeos)
        r->children().add()->addItems({rodeo.id, rodeo.descripcion});
    r->setExpanded(true);
}

void FrmSobrantes::Uno_Nuevo()
{
    agregarSobrante({});
    Report->populate();
}

void FrmSobrantes::Report_ItemButtonClick(ui::Fila* fila, ui::Item* item)
{
    // The buttons belong to leftovers only. Group rows are ruled out before their record is looked
    // at, and a record with a parent is a herd.
    if (!fila || fila->isGroupRow() || fila->record()->parent())
        return;
    ui::Registro* r = fila->record();
    switch (item->index()) {
    case col_sobrantes::Agregar:
        Uno_Nuevo();
        break;
    case col_sobrantes::Eliminar:
        // The lambda looks up a reason against removing a stored leftover. The same eliminados_
        // goes to Grabar_Sobrantes later, so the tables change only on saving.
        quitarRegistro(
            *Report, *r, [](qint64 id) { return motivoParaNoEliminarSobrante(core::conexion(), id); }, eliminados_,
            kErrores);
        break;
    case col_sobrantes::Rodeos:
        // Held weakly because the row can be removed while the panel is open; lock() then gives
        // null and "Asignar" changes nothing. It is set before Cargar_Rodeos, which reads the
        // row's children.
        Fila_Sobrante = r->weak_from_this();
        FrRod->show();
        Cargar_Rodeos();
        break;
    default:
        break;
    }
}

// The herds already linked to the leftover come ticked, so that "Asignar" keeps them
// unless the user unticks them.
void FrmSobrantes::Cargar_Rodeos()
{
    ReportC->clearColumns();
    ReportC->clearRecords();
    ReportC->addColumn(kRodeoId, QStringLiteral("ID_Rodeo"), 14)->setEditable(true);
    ReportC->addColumn(kRodeoDescripcion, QStringLiteral("Descripción"), 100);
    QStringList vinculados;
    // The ticks come from the child rows and not from the tables, so herds assigned but not saved
    // yet are ticked too. With children "3" and "7", those two ids come ticked.
    if (const std::shared_ptr<ui::Registro> sobrante = Fila_Sobrante.lock())
        for (int i = 0; i < sobrante->children().count(); ++i)
            vinculados << sobrante->children().at(i)->item(0)->text();
    try {
        for (const RodeoSobrante& rodeo : herds::Cargar_Rodeos(core::conexion())) {
            ui::Registro* r = ReportC->records().add();
            ui::Item* id = r->addItem(rodeo.id);
            id->setHasCheckBox(true);
            id->setChecked(vinculados.contains(rodeo.id));
            r->addItem(rodeo.descripcion);
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Rodeos"), QStringLiteral("Error en Cargar_Rodeos "));
    }
    ReportC->populate();
}

void FrmSobrantes::PushButton1_Click()
{
    const std::shared_ptr<ui::Registro> sobrante = Fila_Sobrante.lock();
    // A row may still be alive after leaving the grid, so its index is tested as well as the
    // pointer.
    if (sobrante && sobrante->index() >= 0) {
        // The children are rebuilt from nothing, so unticked herds drop out and those kept are not
        // doubled.
        sobrante->children().clear();
        for (int i = 0; i < ReportC->records().count(); ++i) {
            const ui::Registro* r = ReportC->records().at(i);
            if (r->item(kRodeoId)->isChecked())
                sobrante->children().add()->addItems({r->item(kRodeoId)->text(), r->item(kRodeoDescripcion)->text()});
        }
        sobrante->setExpanded(true);
        Report->populate();
    }
    FrRod->hide();
}

void FrmSobrantes::report_ValueChanging(ui::Columna* columna, ui::CambioValor& cambio)
{
    // Other columns, such as the description, take what is typed without a check.
    if (columna->itemIndex() != col_sobrantes::Ms)
        return;
    const std::optional<double> ms = msDeSobrante(cambio.newValue.toString());
    if (!ms) {
        dialogs().warning(kMsEnCero, QString());
        cambio.cancel = true;
        return;
    }
    // The typed text gives way to the format used on loading: a value of 35 shows as 35.00.
    cambio.newValue = core::formatoNumero(*ms, 2);
}

QVector<Sobrante> FrmSobrantes::sobrantesDeLaGrilla() const
{
    QVector<Sobrante> lista;
    for (int i = 0; i < Report->records().count(); ++i) {
        ui::Registro* r = Report->records().at(i);
        // The values follow the field order of Sobrante. An MS text that gives no number counts as
        // 0, and blank rows are passed on too.
        Sobrante s{idDeRegistro(*r), r->item(col_sobrantes::Descripcion)->text(),
                   core::leerNumeroTecleado(r->item(col_sobrantes::Ms)->text()).value_or(0), {}};
        for (const auto& hijo : r->children().todos())
            s.rodeos.append({hijo->item(0)->text(), hijo->item(1)->text()});
        lista.append(s);
    }
    return lista;
}

void FrmSobrantes::cmdgrabar_Click()
{
    try {
        const ui::WaitCursor cursor;
        Grabar_Sobrantes(core::conexion(), sobrantesDeLaGrilla(), eliminados_);
    } catch (const AppError& e) {
        // The dialog stays open with its rows after a failure, so the user can correct them and
        // save again.
        ui::WindowErrors(QStringLiteral("FrmSobrantes"), QStringLiteral(" error Sobrantes ")).show(e);
        return;
    }
    accept();
}

}  // namespace forrax::herds

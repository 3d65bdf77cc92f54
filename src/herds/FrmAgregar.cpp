/*
 * Edits one simple list in a grid and holds the changes until Grabar. Form_Load picks the table
 * description and Cargar_DATOS builds columns and rows from it, then keeps a copy in cargadas_.
 * Typing, adding and removing change just the grid and eliminadas_; closing compares the grid with
 * cargadas_ to know whether to ask, and cmdgrabar_Click sends rows and removed ids in one call.
 * The constructor creates no columns, so Form_Load has to come before the window is used.
 */
#include "herds/FrmAgregar.h"

#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/FiltrosTeclado.h"
#include "core/Globales.h"
#include "herds/FilasEditor.h"
#include "herds/GrillaListas.h"
#include "platform/base/AppError.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

namespace {
// These follow the order of the icons given to setIcons in the constructor, file first and trash
// second; change both together.
constexpr int kIconoAgregar = 1;
constexpr int kIconoEliminar = 2;
}  // namespace

FrmAgregar::FrmAgregar(QWidget* parent)
    : FrmAgregar(QStringLiteral("FrmAgregar"), parent)
{
}

FrmAgregar::FrmAgregar(const QString& ventana, QWidget* parent)
    : QDialog(parent)
    , ventana_(ventana)
{
    setObjectName(ventana);
    setWindowTitle(QStringLiteral("Agregar"));
    Report = new ui::ReportGrid(this);
    Report->setIcons({style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_TrashIcon)});
    Report->setAllowEdit(true);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Report, 1);
    layout->addLayout(ui::filaBotones({}, {cmdgrabar, cmdcancelar}));
    resize(480, 420);
    ui::sinBotonPorDefecto(this);

    connect(Report, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna*, ui::Item* item, int) { Report_ItemButtonClick(fila, item); });
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                report_ValueChanging(fila, columna, cambio);
            });
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmAgregar::cmdgrabar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::preguntarAlCerrar(this, [this] { return !eliminadas_.isEmpty() || filasDeLaGrilla() != cargadas_; });
}

// An unknown table name is reported and leaves tabla_ null; Cargar_DATOS still runs then, to empty
// the grid and disable Grabar. Ids removed in an earlier opening are dropped first, or they would
// go out with this list's save.
void FrmAgregar::Form_Load(const QString& Tabla_Agregar)
{
    eliminadas_.clear();
    try {
        tabla_ = &herds::Tabla_Agregar(Tabla_Agregar);
    } catch (const AppError& e) {
        tabla_ = nullptr;
        ui::WindowErrors(ventana_).show(e, QStringLiteral("Form_Load"), QStringLiteral("Error en Form_Load "));
    }
    setWindowTitle(QStringLiteral("Agregar ") + (tabla_ && !tabla_->titulo.isEmpty() ? tabla_->titulo : Tabla_Agregar));
    Cargar_DATOS();
}

void FrmAgregar::Cargar_DATOS()
{
    Report->clearColumns();
    Report->clearRecords();
    cargadas_.clear();
    cmdgrabar->setEnabled(tabla_ != nullptr);
    if (!tabla_) {
        Report->populate();
        return;
    }
    Report->addColumn(col_listas::Id, QStringLiteral("ID"), 16);
    Report->addColumn(col_listas::Descripcion, QStringLiteral("Descripción"), 100)->setEditable(true);
    if (tabla_->extra != Extra::Ninguno) {
        ui::Columna* extra = Report->addColumn(col_listas::Extra, tituloExtra(tabla_->extra), 50);
        extra->setEditable(true);
        if (tabla_->extra == Extra::Numero)
            extra->setAlignment(Qt::AlignRight);
    }
    Report->addColumn(col_listas::Agregar, QString(), 8);
    Report->addColumn(col_listas::Eliminar, QString(), 8);
    try {
        const ui::WaitCursor cursor;
        // The activities are read before the rows because agregarFila looks up the text of each
        // row's activity id in actividades_.
        if (tabla_->extra == Extra::Actividad) {
            actividades_ = Cargar_Actividades(core::conexion());
            ui::Columna* columna = Report->findColumn(tituloExtra(Extra::Actividad));
            columna->setDropDownButton(true);
            for (const FilaLista& a : actividades_)
                columna->addChoice(a.descripcion, *a.id);
        }
        const QVector<FilaLista> filas = Cargar_Lista(core::conexion(), *tabla_);
        for (const FilaLista& f : filas)
            agregarFila(f);
    } catch (const AppError& e) {
        Report->populate();
        ui::WindowErrors(ventana_).show(e, QStringLiteral("Cargar_DATOS"), QStringLiteral("Error en Cargar_DATOS "));
        return;
    }
    // The blank row offered for an empty list is added before the copy is taken, so leaving it
    // untouched does not count as an edit.
    if (Report->records().count() == 0)
        Uno_Nuevo();
    Report->populate();
    cargadas_ = filasDeLaGrilla();
}

// Items are appended in a fixed order that the col_listas indexes must match: id, description, add
// button, delete button, extra as shown, extra as stored. The last one has no column; it is the
// value that gets saved.
void FrmAgregar::agregarFila(const FilaLista& fila)
{
    ui::Registro* r = agregarRegistro(*Report, fila.id);
    r->addItem(fila.descripcion);
    r->addItem(QString())->addButton(ui::BotonItem{kIconoAgregar, kIconoAgregar});
    r->addItem(QString())->addButton(ui::BotonItem{kIconoEliminar, kIconoEliminar});
    r->addItem(textoExtra(tabla_->extra, fila.extra, actividades_));
    r->addItem(fila.extra);
}

void FrmAgregar::Uno_Nuevo()
{
    if (!tabla_)
        return;
    agregarFila({});
    Report->populate();
}

void FrmAgregar::Report_ItemButtonClick(ui::Fila* fila, ui::Item* item)
{
    if (!fila || fila->isGroupRow())
        return;
    if (item->index() == col_listas::Agregar) {
        Uno_Nuevo();
        return;
    }
    if (item->index() != col_listas::Eliminar)
        return;
    quitarRegistro(
        *Report, *fila->record(),
        [this](qint64 id) { return motivoParaNoEliminar(core::conexion(), *tabla_, id); }, eliminadas_,
        ui::WindowErrors(ventana_));
}

// Keeps the hidden ValorExtra item in step with the text typed in the extra column. An activity is
// stored as the id found for its text, a blank as null, and a number as read, while the cell shows
// it formatted to 2 decimals.
void FrmAgregar::report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    if (columna->itemIndex() != col_listas::Extra || !r)
        return;
    const QString texto = cambio.newValue.toString();
    if (tabla_->extra == Extra::Actividad) {
        r->item(col_listas::ValorExtra)->setValue(idDeActividad(texto, actividades_));
        return;
    }
    if (texto.trimmed().isEmpty()) {
        r->item(col_listas::ValorExtra)->setValue(QVariant());
        return;
    }
    const std::optional<double> numero = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
    // Refused text cancels the change before ValorExtra is written, so shown text and stored value
    // still agree.
    if (!numero) {
        core::avisarSoloNumeros();
        cambio.cancel = true;
        return;
    }
    r->item(col_listas::ValorExtra)->setValue(*numero);
    cambio.newValue = core::formatoNumero(*numero, 2);
}

// Serves both the unsaved-changes test and the save, so what is compared is what would be written.
// The extra comes from ValorExtra, not from the formatted cell.
QVector<FilaLista> FrmAgregar::filasDeLaGrilla() const
{
    QVector<FilaLista> filas;
    for (int i = 0; i < Report->records().count(); ++i) {
        const ui::Registro* r = Report->records().at(i);
        filas.append({idDeRegistro(*r), r->item(col_listas::Descripcion)->text(), r->item(col_listas::ValorExtra)->value()});
    }
    return filas;
}

void FrmAgregar::cmdgrabar_Click()
{
    if (!tabla_)
        return;
    try {
        const ui::WaitCursor cursor;
        Grabar_Lista(core::conexion(), *tabla_, filasDeLaGrilla(), eliminadas_);
    } catch (const AppError& e) {
        // After a failure the window stays open with its rows and eliminadas_ intact, so Grabar
        // can be pressed again.
        ui::WindowErrors(ventana_, QStringLiteral(" error ") + windowTitle() + QLatin1Char(' ')).show(e);
        return;
    }
    accept();
}

}  // namespace forrax::herds

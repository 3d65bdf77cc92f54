/*
 * Lets the user edit the expressions of a report option's columns in a grid and stores the changed
 * ones. cargar keeps the columns as they stand and lists them; calculos reads the typed texts back
 * in the same order, so row r of the grid and entry r of columnas_ must stay the same column.
 * Validation and the question on closing both compare these two lists. After a successful save the
 * kept columns take the new texts, the dialog closes and validado tells the listener.
 */
#include "report_runner/FrEcu.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/SalidaConCambios.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/ColumnasDeGrilla.h"
#include "report_runner/EcuacionGrilla.h"
#include "report_runner/EcuacionesReporte.h"

namespace forrax::report_runner {

namespace {

// The editor belongs to the report window: its errors are that window's.
const ui::WindowErrors kErrores(QStringLiteral("FrmReportes"));
const QString kTitulo = QStringLiteral("Ecuación");

}  // namespace

FrEcu::FrEcu(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrEcu"));
    setWindowTitle(kTitulo);
    ReportY = new ui::ReportGrid(this);
    ReportY->applyStandardLook();
    ReportY->setAllowEdit(true);
    report_designer::agregarColumnas(*ReportY, columnasEditorEcuacion());
    CmdSel = new QPushButton(QStringLiteral("Validar"), this);
    PushButton2 = new QPushButton(QStringLiteral("Cerrar"), this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(ReportY, 1);
    capa->addLayout(ui::filaBotones({}, {CmdSel, PushButton2}));
    resize(560, 420);
    ui::sinBotonPorDefecto(this);

    connect(CmdSel, &QPushButton::clicked, this, &FrEcu::CmdSel_Click);
    connect(PushButton2, &QPushButton::clicked, this, &QWidget::close);
    // The check runs when the window closes, so it compares the texts typed by then with the
    // columns kept by cargar.
    ui::preguntarAlCerrar(this, [this] { return ecuacionesEditadas(columnas_, calculos()); });
}

void FrEcu::cargar(qint64 idReporte, int opcion, const std::vector<ColumnaEcuacion>& columnas)
{
    idReporte_ = idReporte;
    opcion_ = opcion;
    columnas_ = columnas;
    ReportY->clearRecords();
    for (const QStringList& celdas : filasEditorEcuacion(columnas)) {
        ui::Registro* r = ReportY->records().add();
        for (const QString& celda : celdas)
            r->addItem(celda);
    }
    ReportY->populate();
}

// A cell without an item gives an empty text instead of being skipped, so that position r still
// belongs to column r.
QStringList FrEcu::calculos() const
{
    QStringList out;
    for (int r = 0; r < ReportY->records().count(); ++r) {
        const ui::Item* item = ReportY->records().at(r)->item(col_ecuacion::Calculo);
        out << (item ? item->value().toString() : QString());
    }
    return out;
}

void FrEcu::CmdSel_Click()
{
    Validacion v = validarEcuaciones(columnas_, calculos());
    // A refused text leaves the editor open with everything typed, and nothing is stored.
    if (v.error) {
        dialogs().message(*v.error, kTitulo, MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    try {
        guardarEcuaciones(core::conexion(), idReporte_, opcion_, v.cambios);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdSel_Click"));
        return;
    }
    for (std::size_t j = 0; j < columnas_.size(); ++j)
        columnas_[j].expresion = v.expresiones.value(qsizetype(j));
    // The slots get a reference to the local v, which outlives their direct calls even if the
    // dialog is set to be deleted on closing.
    accept();
    emit validado(v);
}

}  // namespace forrax::report_runner

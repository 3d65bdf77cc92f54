/*
 * Lists the corrections recorded for one load or unload and prints them. The caller sets
 * Nombre_Tabla and Id_Registro and then runs Form_Load, which builds the grid's columns and rows
 * from the database; the constructor loads nothing. The preview and the printout both take what
 * the grid holds at that moment.
 */
#include "audit/FrmHistorialModif.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "audit/HistorialModificaciones.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ImpresionGrilla.h"

namespace forrax::audit {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmHistorialModif"));
const QString kTitulo = QStringLiteral("Historial de Modificaciones");

}  // namespace

FrmHistorialModif::FrmHistorialModif(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHistorialModif"));
    setWindowTitle(kTitulo);
    setModal(true);
    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Report, 1);
    capa->addLayout(ui::filaBotones({}, {CmdImprimir, cmdsalir}));
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmHistorialModif::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmHistorialModif::Form_Load()
{
    Cargar_Historial();
}

void FrmHistorialModif::Cargar_Historial()
{
    // The columns are added again on every call, so the old ones have to go first or a second load
    // would repeat them.
    Report->clearColumns();
    Report->clearRecords();
    Report->addColumn(0, QStringLiteral("Fecha / Hora"), 40);
    Report->addColumn(1, QStringLiteral("Usuario"), 40);
    Report->addColumn(2, QStringLiteral("Descripcion"), 60);
    Report->addColumn(3, QStringLiteral("Valor Anterior"), 40)->setAlignment(Qt::AlignRight);
    Report->addColumn(4, QStringLiteral("Valor Insertado"), 40)->setAlignment(Qt::AlignRight);
    QVector<Modificacion> filas;
    try {
        const ui::WaitCursor cursor;
        // The id arrives as text, and toLongLong gives 0 for text that is no number; the query
        // then looks for row 0.
        filas = historialModificaciones(core::conexion(), Nombre_Tabla, Id_Registro.toLongLong());
    } catch (const AppError& e) {
        // There is no return here: filas is still empty, so the loop adds nothing and the grid
        // ends up with its headings and no rows.
        kErrores.show(e, QStringLiteral("Cargar_Historial"), QStringLiteral("Error en Cargar_Historial "));
    }
    for (const Modificacion& m : filas) {
        ui::Registro* r = Report->records().add();
        // The cells are added in sequence, so celdasHistorial has to give them in the order of
        // columns 0 to 4.
        for (const QString& celda : celdasHistorial(m))
            r->addItem(celda);
    }
    Report->populate();
}

void FrmHistorialModif::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, kTitulo);
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmHistorialModif::Imprimir(QPrinter& printer)
{
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, kTitulo);
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::audit

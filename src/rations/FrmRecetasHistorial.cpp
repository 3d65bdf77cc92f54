// The history pane of the ration window, and the printing and export of its grids.
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "rations/FrmRecetas.h"
#include "rations/GrillaRecetas.h"
#include "rations/ListaRecetas.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"

namespace forrax::rations {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmRecetas"));

QString archivoExportado;  // the dialog keeps the last name chosen while the program runs

// The ration list prints as "Recetas", the history under its own heading.
QString encabezadoDe(const FrmRecetas& w, const ui::ReportGrid& grilla)
{
    return &grilla == w.ReportH ? QStringLiteral("Historial de Recetas ") : QStringLiteral("Recetas");
}

// Walks the records depth first and collects the collapsed ones that have children. It goes down
// into collapsed records as well, so a closed record inside another closed one is found too; a
// record without children is passed over, since it has nothing to open.
void plegadas(const ui::ListaRegistros& registros, QVector<ui::Registro*>& destino)
{
    for (int i = 0; i < registros.count(); ++i) {
        ui::Registro* r = registros.at(i);
        if (!r->isExpanded() && r->children().count() > 0)
            destino << r;
        plegadas(r->children(), destino);
    }
}

// What a grid prints: the history every version with its lines, those the user left
// collapsed too; the ration list as it shows.
ui::VistaGrilla vistaImpresa(const FrmRecetas& w, ui::ReportGrid& grilla)
{
    if (&grilla != w.ReportH)
        return grilla.vista();
    // The collapsed records are remembered before any is opened, so that afterwards exactly these
    // close again and the ones the user had open stay open.
    QVector<ui::Registro*> abiertas;
    plegadas(grilla.records(), abiertas);
    for (ui::Registro* r : abiertas)
        r->setExpanded(true);
    grilla.populate();
    // The view has to be taken between the two calls of populate: the first lays out the rows with
    // everything open, the second brings the rows back as the user had them.
    const ui::VistaGrilla vista = grilla.vista();
    for (ui::Registro* r : abiertas)
        r->setExpanded(false);
    grilla.populate();
    return vista;
}

// Previews a grid with the heading from encabezadoDe and the content from vistaImpresa, the same
// pair that Imprimir sends to a printer, so preview and print agree in both.
void vistaPrevia(FrmRecetas& w, ui::ReportGrid& grilla)
{
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezadoDe(w, grilla));
    impresion.VistaPrevia(vistaImpresa(w, grilla), &w);
}

}  // namespace

// Builds the pane inside FrHistorial, which must exist by then, and leaves it hidden. It has to
// run before Cargar_H_Recetas, ChExp_Click and the export and print handlers of the history, since
// they use the widgets made here.
void FrmRecetas::armarHistorial()
{
    ReportH = new ui::ReportGrid(FrHistorial);
    ReportH->applyStandardLook();
    ReportH->setFooterVisible(true);
    ReportH->setGroupByBoxVisible(true);
    TxtRec = new QLineEdit(FrHistorial);
    auto* fechas = new QGroupBox(FrHistorial);
    DTdesde = ui::nuevaFecha(fechas);
    DThasta = ui::nuevaFecha(fechas);
    CmdCargar_Hist = new QPushButton(QStringLiteral("Cargar"), FrHistorial);
    ChExp = new QCheckBox(QStringLiteral("Expandir Resultados"), FrHistorial);
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), FrHistorial);
    PushButton4 = new QPushButton(QStringLiteral("Imprimir"), FrHistorial);
    PushButton3 = new QPushButton(QStringLiteral("Cerrar"), FrHistorial);
    auto* rango = new QFormLayout(fechas);
    rango->addRow(QStringLiteral("Desde:"), DTdesde);
    rango->addRow(QStringLiteral("Hasta:"), DThasta);
    auto* receta = new QGroupBox(QStringLiteral("Receta"), FrHistorial);
    (new QVBoxLayout(receta))->addWidget(TxtRec);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(receta);
    filtro->addWidget(fechas);
    filtro->addWidget(CmdCargar_Hist, 0, Qt::AlignBottom);
    auto* capa = new QVBoxLayout(FrHistorial);
    capa->addLayout(filtro);
    capa->addWidget(ChExp);
    capa->addWidget(ReportH, 1);
    capa->addLayout(ui::filaBotones({CmdExportar, PushButton4}, {PushButton3}));
    FrHistorial->hide();

    connect(CmdCargar_Hist, &QPushButton::clicked, this, &FrmRecetas::Cargar_H_Recetas);
    connect(ChExp, &QCheckBox::clicked, this, &FrmRecetas::ChExp_Click);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmRecetas::CmdExportar_Click);
    connect(PushButton4, &QPushButton::clicked, this, &FrmRecetas::PushButton4_Click);
    // Closing hides the pane and nothing more, so the filter entered stays and CmdHistorial_Click
    // loads with it the next time.
    connect(PushButton3, &QPushButton::clicked, FrHistorial, &QWidget::hide);
}

void FrmRecetas::CmdHistorial_Click()
{
    Cargar_H_Recetas();
    FrHistorial->show();
    FrHistorial->setFocus();
}

// Fills the grid from the two dates and the name in the filter. A failed query is shown and leaves
// versiones empty, and the code goes on, so the grid is filled with an empty list. Failures
// collected in fallas do not stop the list and are reported after it is filled.
void FrmRecetas::Cargar_H_Recetas()
{
    armarColumnas(*ReportH, columnasHistorial());
    QVector<RecetaListada> versiones;
    QVector<AppError> fallas;
    try {
        // The cursor object lives to the end of the try block, so it is gone before the handler
        // shows its message.
        const ui::WaitCursor cursor;
        // The namespace is written out because the plain name would find this member function
        // first.
        versiones = rations::Cargar_H_Recetas(core::conexion(), {DTdesde->date(), DThasta->date(), TxtRec->text()},
                                              fallas);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_H_Recetas"), QStringLiteral("Error en Cargar_H_Recetas "));
    }
    llenarLista(*ReportH, versiones, false);
    mostrarFallasPrecio(fallas);
}

void FrmRecetas::ChExp_Click()
{
    // Only the groups the user made by dragging a column to the group box open or close.
    for (const std::shared_ptr<ui::Fila>& fila : ReportH->rows())
        if (fila->isGroupRow())
            fila->setExpanded(ChExp->isChecked());
    ReportH->redraw();
}

void FrmRecetas::CmdExportar_Click()
{
    util::exportarConDialogo(archivoExportado, QStringLiteral("Historial.xls"), ReportH->vista());
}

void FrmRecetas::Imprimir(ui::ReportGrid& grilla, QPrinter& printer)
{
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, encabezadoDe(*this, grilla));
    impresion.Imprimir(vistaImpresa(*this, grilla), printer);
}

void FrmRecetas::PushButton4_Click()
{
    vistaPrevia(*this, *ReportH);
}

void FrmRecetas::CmdImprimir_Click()
{
    vistaPrevia(*this, *Report);
}

}  // namespace forrax::rations

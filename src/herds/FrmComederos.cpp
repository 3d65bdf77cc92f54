/*
 * Shows the bunk readings of one scenario and writes each accepted edit straight to the database.
 * Form_Load fills the scenario combo, which settles Escenario_Actual, and Cargar_DATOS then reads
 * the rows for it; the order matters because the second depends on the first. An edit turns the
 * row's cells into a LecturaComedero, lets editarLectura check it, stores it and only then
 * rewrites the cells. The bulk update and the cloud synchronisation change the stored readings and
 * reload the grid afterwards.
 */
#include "herds/FrmComederos.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FiltrosTeclado.h"
#include "core/Globales.h"
#include "herds/FilaSiguiente.h"
#include "herds/GrillaLecturas.h"
#include "herds/ImpresionListados.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/EnvioProduccion.h"
#include "util/frmBack.h"
#include "util/ImpresionGrilla.h"

namespace forrax::herds {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmComederos"));

// Texts in item order, the form lecturaDeCeldas takes to rebuild a reading; it is the inverse of
// filling a row from celdasLectura, so both must keep the col_comederos order.
QStringList celdas(const ui::Registro* r)
{
    QStringList c;
    for (int i = 0; i < r->itemCount(); ++i)
        c << r->item(i)->text();
    return c;
}

// Rewrites all three figures, not just the one typed, so whatever editarLectura changed in the
// reading reaches the row.
void mostrar(ui::Registro* r, const LecturaComedero& l)
{
    const QStringList c = celdasLectura(l);
    for (const int i : {col_comederos::KgCab, col_comederos::Lectura, col_comederos::Final})
        r->item(i)->setValue(c[i]);
}

}  // namespace

FrmComederos::FrmComederos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmComederos"));
    setWindowTitle(QStringLiteral("Lectura de Comederos"));
    auto* filtro = new QGroupBox(QStringLiteral("Filtro de Escenarios"), this);
    CmbEscenario = new QComboBox(filtro);
    auto* filaFiltro = new QHBoxLayout(filtro);
    filaFiltro->addWidget(new QLabel(QStringLiteral("Escenario:"), filtro));
    filaFiltro->addWidget(CmbEscenario, 1);
    Report = new ui::ReportGrid(this);
    Report->setAllowEdit(true);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CmdVer = new QPushButton(QStringLiteral("Actualizar KGMS"), this);
    cmdLectores = new QPushButton(QStringLiteral("Verificar Lectores"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(Report, 1);
    layout->addLayout(ui::filaBotones({CmdVer, cmdLectores}, {CmdImprimir, cmdsalir}));
    resize(760, 520);
    ui::sinBotonPorDefecto(this);

    // Qt emits activated for a choice by the user, not for setCurrentIndex, so filling the combo
    // loads nothing by itself. The "No Existen Escenarios" entry has no data: choosing it sets the
    // scenario to 0 and skips the load.
    connect(CmbEscenario, &QComboBox::activated, this, [this](int i) {
        const QVariant id = CmbEscenario->itemData(i);
        Escenario_Actual = id.toLongLong();
        if (!id.isNull())
            Cargar_DATOS();
    });
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                report_ValueChanging(fila, columna, cambio);
            });
    connect(Report, &ui::ReportGrid::editStarted, this,
            [this](ui::Fila*, ui::Columna* columna, ui::Item*) { ColumnaActual = columna->index(); });
    connect(Report, &ui::ReportGrid::keyReleased, this, [this](int tecla, Qt::KeyboardModifiers) { Report_KeyUp(tecla); });
    connect(CmdVer, &QPushButton::clicked, this, &FrmComederos::CmdVer_Click);
    connect(cmdLectores, &QPushButton::clicked, this, &FrmComederos::cmdLectores_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmComederos::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmComederos::Form_Load()
{
    // Zero makes Cargar_Escenarios take the first scenario, the one the combo shows at index 0. A
    // scenario kept from an earlier opening would leave combo and grid on different ones.
    Escenario_Actual = 0;
    Cargar_Escenarios();
    Cargar_DATOS();
}

void FrmComederos::Cargar_Escenarios()
{
    CmbEscenario->clear();
    try {
        const QVector<Escenario> escenarios = herds::Cargar_Escenarios(core::conexion());
        if (escenarios.isEmpty())
            CmbEscenario->addItem(QStringLiteral("No Existen Escenarios"));
        for (const Escenario& e : escenarios)
            CmbEscenario->addItem(e.descripcion, e.id);
        if (Escenario_Actual == 0 && !escenarios.isEmpty())
            Escenario_Actual = escenarios.first().id;
        CmbEscenario->setCurrentIndex(0);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Escenarios"), QStringLiteral("Error en Cargar_Escenarios "));
    }
}

// Rebuilds columns and rows from nothing. Cells are added in the order celdasLectura gives them,
// which has to match the item indexes used for the columns.
void FrmComederos::Cargar_DATOS()
{
    Report->clearColumns();
    Report->clearRecords();
    Report->addColumn(col_comederos::Escenario, QStringLiteral("escenario"), 30, false)->setVisible(false);
    Report->addColumn(col_comederos::IdRodeo, QStringLiteral("id rodeo"), 20);
    Report->addColumn(col_comederos::Rodeo, QStringLiteral("Rodeo"), 80);
    for (const auto& [item, titulo] : {std::pair{col_comederos::KgCab, "KgMS/Cab"}, std::pair{col_comederos::Lectura, "Lectura"},
                                       std::pair{col_comederos::Final, "KgMS/Cab/Final"}}) {
        ui::Columna* c = Report->addColumn(item, QString::fromUtf8(titulo), 50);
        c->setEditable(true);
        c->setAlignment(Qt::AlignRight);
        c->setHeaderAlignment(Qt::AlignRight);
        c->setFooterAlignment(Qt::AlignRight);
    }
    Report->addColumn(col_comederos::Actividad, QStringLiteral("Actividad"), 80)->setVisible(false);
    try {
        const ui::WaitCursor cursor;
        for (const LecturaComedero& l : Cargar_Lecturas(core::conexion(), Escenario_Actual)) {
            const QStringList c = celdasLectura(l);
            Report->records().add()->addItems(QVector<QVariant>(c.cbegin(), c.cend()));
        }
    } catch (const AppError& e) {
        // If the read fails, the grid is still redrawn, so it shows the headers without the
        // previous scenario's rows.
        Report->populate();
        kErrores.show(e, QStringLiteral("Cargar_DATOS"), QStringLiteral("Error en Cargar_DATOS "));
        return;
    }
    Report->populate();
}

// The typed value is checked and written before the row shows it, so the grid never
// shows what the table does not hold.
void FrmComederos::report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    if (!r)
        return;
    // Maps the edited column to the value it changes; a column that is none of the three figures
    // is left to the grid without writing anything.
    ValorLectura valor = ValorLectura::KgCab;
    if (columna->itemIndex() == col_comederos::Lectura)
        valor = ValorLectura::Lectura;
    else if (columna->itemIndex() == col_comederos::Final)
        valor = ValorLectura::Final;
    else if (columna->itemIndex() != col_comederos::KgCab)
        return;
    const auto editada = editarLectura(lecturaDeCeldas(celdas(r)), valor, cambio.newValue.toString());
    // The grid's own change is cancelled in every case, success included. Accepted figures are put
    // in the cells by mostrar; letting the grid finish would place the raw typed text over them.
    cambio.cancel = true;
    if (const auto* rechazo = std::get_if<Rechazo>(&editada)) {
        // A refusal without a message stands for text that is not a number, and gets the common
        // notice instead.
        if (rechazo->mensaje.isEmpty())
            core::avisarSoloNumeros();
        else
            dialogs().warning(rechazo->mensaje, QString());
        return;
    }
    const LecturaComedero& nueva = std::get<LecturaComedero>(editada);
    try {
        // False means no stored reading matched the row; the cells then keep their former figures.
        if (!Grabar_Lectura(core::conexion(), nueva)) {
            dialogs().warning(QStringLiteral("La lectura de este rodeo en este escenario ya no existe, no se guardaron "
                                             "los cambios"),
                              QString());
            return;
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("report_ValueChanging"), QString());
        return;
    }
    mostrar(r, nueva);
    Report->redraw();
}

void FrmComederos::Report_KeyUp(int tecla)
{
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both are accepted. With
    // SeQuita the last row loses its selection when Enter is released there.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        editarFilaSiguiente(*Report, ColumnaActual, AlFinal::SeQuita);
}

void FrmComederos::CmdVer_Click()
{
    if (dialogs().message(QStringLiteral("¿Desea actualizar los ''Kgms/cab'' con los ''Kgms/cab final''?"), QString(),
                          MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // The readings are taken from the grid's cells, not read again from the table, so the update
    // covers the rows on display. The reload at the end shows the result.
    QVector<LecturaComedero> lecturas;
    for (int i = 0; i < Report->records().count(); ++i)
        lecturas.append(lecturaDeCeldas(celdas(Report->records().at(i))));
    try {
        const ui::WaitCursor cursor;
        Actualizar_Kgms(core::conexion(), lecturas);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdVer_Click"), QStringLiteral("Error en CmdVer_Click "));
        return;
    }
    Cargar_DATOS();
}

// The readings the cloud holds replace the local ones; the grid shows what is stored.
void FrmComederos::cmdLectores_Click()
{
    std::optional<AppError> fallo;
    {
        // The inner block ends the waiting notice before an error dialog can open; without it both
        // would be up together.
        const util::frmBack::Espera espera(QStringLiteral("Sincronizando Lectura de Comederos... Por Favor Espere"));
        fallo = production::Sincronizar_Lecturas(true);
    }
    if (fallo)
        kErrores.show(*fallo, QStringLiteral("cmdLectores_Click"));
    // Reloads after a failure as well, since part of the readings may have been replaced by then.
    Cargar_DATOS();
}

// Preview and direct printing share this heading, which names the scenario from the combo's
// current text.
void FrmComederos::prepararImpresion(util::ImpresionGrilla& impresion) const
{
    herds::prepararImpresion(impresion, QStringLiteral("Lectura de Comederos - ") + CmbEscenario->currentText());
}

void FrmComederos::CmdImprimir_Click()
{
    util::ImpresionGrilla impresion;
    prepararImpresion(impresion);
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmComederos::Imprimir(QPrinter& printer)
{
    util::ImpresionGrilla impresion;
    prepararImpresion(impresion);
    impresion.Imprimir(Report->vista(), printer);
}

}  // namespace forrax::herds

/*
 * Lists the prescriptions sent between two dates and either prints the grid or writes the ticked
 * ones to a workbook and opens it. Cargar fills cargadas_ and the grid's top records together, one
 * record per prescription and in the same order, and the export relies on it: record i stands for
 * cargadas_[i]. A change that adds, drops or reorders entries on one side alone would export the
 * wrong prescriptions. The constructor only builds the window, so Form_Load has to run before it
 * is shown.
 */
#include "audit/FrmPrescripciones.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "audit/GrillaPrescripciones.h"
#include "audit/PlanillaPrescripciones.h"
#include "audit/ReportePrescripciones.h"
#include "core/Abrir_Archivo.h"
#include "core/Empresa.h"
#include "core/Exportar_Excel.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "util/ImpresionGrilla.h"

namespace forrax::audit {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmPrescripciones"));

}  // namespace

FrmPrescripciones::FrmPrescripciones(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrescripciones"));
    setWindowTitle(QStringLiteral("Prescripciones Enviadas"));
    setModal(true);

    FrFechas = new QGroupBox(this);
    DTdesde = ui::nuevaFecha(FrFechas);
    DThasta = ui::nuevaFecha(FrFechas);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrFechas);
    auto* fechas = new QHBoxLayout(FrFechas);
    fechas->addWidget(new QLabel(QStringLiteral("Desde:"), FrFechas));
    fechas->addWidget(DTdesde);
    fechas->addWidget(new QLabel(QStringLiteral("Hasta:"), FrFechas));
    fechas->addWidget(DThasta);
    fechas->addWidget(CmdVer);
    fechas->addStretch();

    Report = new ui::ReportGrid(this);
    Report->setAllowEdit(true);
    columnasPrescripcionesEn(*Report);
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(FrFechas);
    capa->addWidget(Report, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));

    connect(CmdVer, &QPushButton::clicked, this, &FrmPrescripciones::Cargar);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmPrescripciones::CmdExportar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmPrescripciones::CmdImprimir_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

void FrmPrescripciones::Form_Load()
{
    // Read once, so both boxes start from the same day even around midnight. On the 10th they show
    // the 3rd and the 10th.
    const QDate hoy = QDate::currentDate();
    DTdesde->setDate(hoy.addDays(-7));
    DThasta->setDate(hoy);
    Cargar();
}

void FrmPrescripciones::Cargar()
{
    // Grid and list are emptied together before the query, so a failed load leaves nothing from an
    // earlier range and the two still match.
    Report->clearRecords();
    cargadas_.clear();
    try {
        const ui::WaitCursor espera;
        cargadas_ = prescripcionesEnviadas(core::conexion(), DTdesde->date(), DThasta->date());
    } catch (const AppError& error) {
        // The emptied grid is laid out first, so the error box does not come up over rows that no
        // longer have a prescription behind them.
        Report->populate();
        kErrores.show(error, QStringLiteral("Cargar"), QStringLiteral("Error en Cargar "));
        return;
    }
    for (const PrescripcionEnviada& p : cargadas_) {
        ui::Registro* r = agregarPrescripcion(Report->records(), filaPrescripcion(p));
        // The tick box goes on the record that agregarPrescripcion returns, the same one
        // CmdExportar_Click tests.
        r->item(col_prescripciones::Seleccion)->setHasCheckBox(true);
    }
    Report->populate();
}

QString FrmPrescripciones::archivoExportacion()
{
    // The name is fixed, so each export goes to the same path in the temporary folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("Historial de Prescripciones.xlsx"));
}

void FrmPrescripciones::CmdExportar_Click()
{
    // With three prescriptions loaded and the first and third ticked, elegidas gets cargadas_[0]
    // and cargadas_[2]. Without a tick the list is empty and the export goes ahead with it.
    QVector<PrescripcionEnviada> elegidas;
    for (int i = 0; i < Report->records().count(); ++i)
        if (Report->records().at(i)->item(col_prescripciones::Seleccion)->isChecked())
            elegidas.append(cargadas_.at(i));
    const QString ruta = archivoExportacion();
    try {
        const ui::WaitCursor espera;
        core::Exportar_Excel(ruta, planillaPrescripciones(elegidas), QStringLiteral("Hoja1"),
                             QStringLiteral("Historial de Prescripciones"), QString(), QString());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdExportar_Click"));
        // Leaves before the workbook is opened, since the file may be absent or incomplete after a
        // failure.
        return;
    }
    core::Abrir_Archivo(ruta);
}

void FrmPrescripciones::CmdImprimir_Click()
{
    imprimir();
}

void FrmPrescripciones::imprimir(QPrinter* printer)
{
    // Heading and footers are set before the choice between printer and preview, so both show the
    // same page texts: title and today's date on the left, the company's line on the right.
    util::ImpresionGrilla impresion;
    impresion.Encabezado = QStringLiteral("Prescripciones");
    impresion.PieIzquierda =
        QString::fromLatin1(kProgramTitle) + QStringLiteral(" - ") + core::formatoFecha(QDate::currentDate());
    impresion.PieDerecha = core::lineaEmpresa(core::globales().empresa);
    if (printer)
        impresion.Imprimir(Report->vista(), *printer);
    else
        impresion.VistaPrevia(Report->vista(), this);
}

}  // namespace forrax::audit

/*
 * Shows a dialog that compares the feeding times of several herds on one chart. The constructor
 * only builds the widgets; Form_Load then sets the dates and reads the herd names, and the load
 * button runs createChart. That method takes the selection and dates as they are at that moment,
 * reads the unloads of all the chosen herds in one call and makes one series of each. Database
 * errors are shown in a message and leave the dialog open.
 */
#include "reports/FrmAuditHora.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "reports/HorariosRodeo.h"
#include "reports/VentanaInforme.h"
#include "reports/VistaHorarios.h"

namespace forrax::reports {

namespace {

// Compared by text in createChart to leave this entry out, so both places must use this same
// constant.
const QString kTodos = QStringLiteral("Todos...");
const QString kNota = QStringLiteral("Nota: solo puede seleccionar hasta 10 rodeos");

// The colour of each herd by its place, each one its own and none white on the white plot.
constexpr QRgb kColores[FrmAuditHora::kMaxRodeos] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x000000,
                                                      0x808080, 0xFFFF00, 0xFF00FF, 0x0080FF, 0x804000};

}  // namespace

// Reads nothing from the database and leaves the herd list empty until Form_Load runs. The widgets
// are children of the dialog or of its group boxes, so Qt deletes them with it.
FrmAuditHora::FrmAuditHora(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAuditHora"));
    setWindowTitle(QStringLiteral("Comparativo de horarios de alimentacion por rodeos"));
    setModal(true);

    auto* fechas = new QGroupBox(this);
    DTdesde = ui::nuevaFecha(fechas);
    DThasta = ui::nuevaFecha(fechas);
    auto* capaFechas = new QHBoxLayout(fechas);
    capaFechas->addWidget(new QLabel(QStringLiteral("Desde:"), fechas));
    capaFechas->addWidget(DTdesde);
    capaFechas->addWidget(new QLabel(QStringLiteral("Hasta:"), fechas));
    capaFechas->addWidget(DThasta);
    auto* rodeos = new QGroupBox(QStringLiteral("Por Rodeos"), this);
    CmbRodeos = new QListWidget(rodeos);
    CmbRodeos->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* capaRodeos = new QVBoxLayout(rodeos);
    capaRodeos->addWidget(CmbRodeos);
    capaRodeos->addWidget(new QLabel(kNota, rodeos));
    CmdVer = new QPushButton(QStringLiteral("Cargar"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    Chart = new chart::ChartView(this);

    auto* filtro = new QVBoxLayout;
    filtro->addWidget(fechas);
    filtro->addWidget(rodeos, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(filtro);
    cuerpo->addWidget(Chart, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cuerpo, 1);
    capa->addLayout(ui::filaBotones({CmdVer}, {cmdsalir}));

    connect(CmdVer, &QPushButton::clicked, this, &FrmAuditHora::createChart);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
}

void FrmAuditHora::Form_Load()
{
    const QDate hoy = QDate::currentDate();
    DTdesde->setDate(hoy.addDays(-7));
    DThasta->setDate(hoy);
    // Emptied first, so that a second call does not list the herds twice.
    CmbRodeos->clear();
    CmbRodeos->addItem(kTodos);
    try {
        CmbRodeos->addItems(rodeosDescargados(core::conexion()));
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Form_Load"));
    }
}

void FrmAuditHora::createChart()
{
    // "Todos..." names no herd of its own: it adds none.
    QStringList elegidos;
    for (int i = 0; i < CmbRodeos->count(); ++i)
        if (CmbRodeos->item(i)->isSelected() && CmbRodeos->item(i)->text() != kTodos)
            elegidos << CmbRodeos->item(i)->text();
    // The cut also keeps the index into kColores within its ten places. With twelve herds
    // selected, the first ten in list order are drawn and the selection itself stays as it was.
    if (elegidos.size() > kMaxRodeos) {
        dialogs().info(kNota + QStringLiteral(": se grafican los primeros %1.").arg(kMaxRodeos), windowTitle());
        elegidos = elegidos.mid(0, kMaxRodeos);
    }
    const QDate desde = DTdesde->date();
    const QDate hasta = DThasta->date();
    try {
        // Its scope ends with the try block, before the catch below shows its message.
        ui::WaitCursor espera;
        const QVector<QVector<Descarga>> horarios = horariosDeRodeos(core::conexion(), desde, hasta, elegidos);
        QVector<SerieHorarios> series;
        // Times and colours are matched to herds by position, so horarios must follow the order of
        // elegidos. A colour belongs to the place in the selection, not to the herd: selecting one
        // more herd higher in the list shifts the colours of those after it.
        for (int i = 0; i < elegidos.size(); ++i)
            series << SerieHorarios{elegidos[i], horarios[i], QColor(kColores[i])};
        Chart->draw(graficoHorarios(QStringLiteral("Comparativo de horarios de alimentacion por rodeos"),
                                    QStringLiteral("Horas"), desde, hasta, series));
    } catch (const AppError& e) {
        // The chart drawn before stays.
        ui::WindowErrors(this).show(e, QStringLiteral("createChart"));
    }
}

}  // namespace forrax::reports

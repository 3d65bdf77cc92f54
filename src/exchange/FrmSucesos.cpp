#include "exchange/FrmSucesos.h"

#include <optional>

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Comparar_Guardados.h"
#include "core/Globales.h"
#include "exchange/DescargaGrilla.h"
#include "exchange/Lecturas.h"
#include "exchange/LecturasJson.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "trips/LlenarGrilla.h"
#include "util/frmBack.h"

namespace forrax::exchange {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmSucesos"));

}  // namespace

FrmSucesos::FrmSucesos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSucesos"));
    setWindowTitle(QStringLiteral("Sucesos"));

    DTdesde = new QDateEdit(this);
    DThasta = new QDateEdit(this);
    for (QDateEdit* d : {DTdesde, DThasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    CmdDescargar = new QPushButton(QStringLiteral("\tDescargar"), this);
    mnu = new QMenu(QStringLiteral("Descargar"), this);
    dire = mnu->addAction(QStringLiteral("Conexion Directa"));
    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();
    LblEstado = new QLabel(this);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde:"), DTdesde);
    fechas->addRow(QStringLiteral("Hasta:"), DThasta);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(fechas);
    arriba->addWidget(CmdDescargar, 0, Qt::AlignBottom);
    arriba->addStretch();
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(Report, 1);
    capa->addWidget(LblEstado);
    capa->addLayout(ui::filaBotones({cmdgrabar}, {cmdsalir}));

    connect(CmdDescargar, &QPushButton::clicked, this, &FrmSucesos::CmdDescargar_Click);
    connect(dire, &QAction::triggered, this, &FrmSucesos::dire_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmSucesos::CmdGrabar_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::close);
    connect(&ws, &ReceptorTableta::conectado, this, &FrmSucesos::ws_Connect);
    connect(&ws, &ReceptorTableta::terminado, this, &FrmSucesos::Descargar);
    connect(&ws, &ReceptorTableta::sinDatos, this, &FrmSucesos::sinDatos);
    connect(&ws, &ReceptorTableta::fallo, this, [](const QString& mensaje) {
        util::frmBack::Cerrar();
        dialogs().warning(mensaje, QString());
    });
}

void FrmSucesos::Form_Load()
{
    const QDate ultimo = ultimoDiaLeido(core::conexion());
    DTdesde->setDate(ultimo.isValid() ? ultimo : QDate::currentDate());
    DThasta->setDate(QDate::currentDate());
    viajes_.clear();
    mostrar();
}

void FrmSucesos::CmdDescargar_Click()
{
    mnu->popup(CmdDescargar->mapToGlobal(QPoint(0, CmdDescargar->height())));
}

void FrmSucesos::dire_Click()
{
    if (!pedirDireccionTableta(Direccion_IP))
        return;
    ws.pedir(Direccion_IP, DTdesde->date(), DThasta->date(), Puerto);
}

void FrmSucesos::ws_Connect()
{
    inicio_.start();
    LblEstado->setText(QStringLiteral("Inicio la descarga a: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    util::frmBack::Mostrar(QStringLiteral("Recibiendo datos desde ") + Direccion_IP + QStringLiteral(" ... Espere"));
}

void FrmSucesos::sinDatos()
{
    util::frmBack::Cerrar();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    dialogs().warning(QStringLiteral("No existen datos en la tablet ") + Direccion_IP + QStringLiteral(" entre las fechas ") +
                          DTdesde->date().toString(formato) + QStringLiteral(" y ") + DThasta->date().toString(formato),
                      QStringLiteral("TolvaNet"));
}

void FrmSucesos::Descargar(const QString& respuesta)
{
    util::frmBack::Cerrar();
    if (!respuesta.contains(u'{')) {
        viajes_.clear();
        mostrar();
        dialogs().warning(QStringLiteral("No Viajes a mostrar"), QString());
        return;
    }
    try {
        QVector<ViajeLeido> viajes = leerViajesTableta(respuesta);
        QList<qint64> ids;
        for (const ViajeLeido& v : viajes)
            ids << v.id;
        const QVector<bool> guardados = core::Comparar_Guardados(core::conexion(), ids);
        for (int i = 0; i < viajes.size(); ++i)
            viajes[i].guardado = guardados.value(i);
        viajes_ = std::move(viajes);
    } catch (const AppError& error) {
        viajes_.clear();
        mostrar();
        kErrores.show(error, QStringLiteral("Descargar"), QStringLiteral("Error en Descargar "));
        return;
    }
    mostrar();
    LblEstado->setText(textoDescargados(int(viajes_.size()), int(inicio_.elapsed() / 1000)));
}

void FrmSucesos::mostrar()
{
    trips::armarColumnas(*Report, columnasSucesos());
    Report->setIcons({style()->standardIcon(QStyle::SP_DialogApplyButton)});
    const QHash<qint64, QString> operarios = nombresOperarios(core::conexion());
    for (const ViajeLeido& v : viajes_) {
        ui::Registro* r = trips::agregarViaje(*Report, viajeLeidoEnGrilla(v, operarios));
        // the stored mark: such a trip is not stored again
        if (v.guardado)
            r->item(col_sucesos::Id)->setIconNumber(1);
    }
    Report->populate();
}

void FrmSucesos::CmdGrabar_Click()
{
    // The wait window lets events run: a second press meanwhile must not store the list again.
    if (grabando_)
        return;
    grabando_ = true;
    cmdgrabar->setEnabled(false);
    std::optional<AppError> falla;
    {
        util::frmBack::Espera espera(QStringLiteral("Guardando datos... ESPERE"));
        try {
            const OpcionesGrabar opciones{.informarRodeos = !core::globales().empresa.No_Informar_Rodeos};
            grabarViajesLeidos(core::conexion(), viajes_, opciones, [&espera](int, const QString& receta) {
                espera.mensaje(QStringLiteral("Guardando viaje ") + receta + QStringLiteral(" ... ESPERE"));
            });
            for (ViajeLeido& v : viajes_)
                v.guardado = true;
        } catch (const AppError& error) {
            falla = error;
        }
    }
    grabando_ = false;
    cmdgrabar->setEnabled(true);
    if (falla) {
        kErrores.show(*falla, QStringLiteral("CmdGrabar_Click"), QStringLiteral("Error en CmdGrabar_Click "));
        return;
    }
    mostrar();
    dialogs().info(QStringLiteral("Los Viajes se Guardaron correctamente"), QString());
    if (core::globales().empresa.Act_Cabezas_Nube)
        actualizarCabezas();
}

void FrmSucesos::actualizarCabezas()
{
    QString informe;
    try {
        const util::frmBack::Espera espera(QStringLiteral("Espere...Actualizando Cabezas de Rodeos"));
        informe = SincroCab(core::conexion());
    } catch (const AppError& error) {
        dialogs().critical(mensajeErrorNumero(error), QStringLiteral("Error en SincroCab "));
        return;
    }
    dialogs().info(QStringLiteral("Se Actualizaron las cabezas correctamente de los siguientes rodeos: ") + informe, QString());
}

}  // namespace forrax::exchange

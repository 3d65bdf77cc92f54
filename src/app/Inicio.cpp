#include "app/Inicio.h"

#include <QLocale>

#include "ProgramVersion.h"
#include "app/Aplicacion.h"
#include "app/TerminationSignals.h"
#include "core/ConfiguracionConexion.h"
#include "core/Formato.h"
#include "core/FrmEmpresas.h"
#include "core/Globales.h"
#include "core/frmAcceso.h"
#include "platform/base/AppError.h"
#include "platform/files/DataFolder.h"
#include "platform/net/SingleInstance.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/QtTranslations.h"
#include "shell/MdiPrincipal.h"

namespace forrax::app {

namespace {

// Reads the settings files and sets the database of the company to use; false when
// the user leaves the company chooser.
bool elegirBase(core::Globales& g)
{
    g.configuracion = core::ConfiguracionConexion::leer(g.carpeta);
    g.Modo_Empresa = core::leerModoEmpresa(g.carpeta);
    const QVector<core::EntradaEmpresa> empresas = core::leerEmpresas(g.carpeta);
    core::EntradaEmpresa empresa =
        empresas.isEmpty() ? core::EntradaEmpresa{QStringLiteral("Principal"), core::rutaBaseLocalPredeterminada(g.carpeta)}
                           : empresas.first();
    const bool multi = core::esMultiempresa(g.Modo_Empresa);
    if (multi && empresas.size() > 1) {
        core::FrmEmpresas chooser(empresas);
        if (chooser.exec() != QDialog::Accepted)
            return false;
        empresa = empresas.at(chooser.elegida());
    }
    const bool local = db::ConnectionSettings::engineFor(g.configuracion.Tipo_Conexion) == db::Engine::Sqlite;
    if (local)
        g.Ruta_BD = empresa.base;
    else if (multi)
        g.configuracion.Base_BD = empresa.base;
    return true;
}

}  // namespace

int Main(int argc, char** argv)
{
    Aplicacion app(argc, argv);
    const TerminationSignals closeOnSignal;
    QApplication::setApplicationName(QStringLiteral("forrax"));
    // No display name: the window system would add it to every window's title, which
    // names the program already ("Forrax Pleniter - Acceso — Forrax Pleniter").
    QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    // The program speaks Spanish on any machine, Qt's own dialogs included.
    ui::installQtTranslations();

    ui::QtDialogs qtDialogs;
    Dialogs::install(&qtDialogs);

    core::Globales& g = core::globales();
    // The connection goes before the application object that its driver lives in.
    struct CerrarConexion {
        ~CerrarConexion() { core::globales().conexion.close(); }
    } cerrarAlSalir;
    try {
        g.carpeta = files::carpetaDatos();
        net::SingleInstance instance(g.carpeta);
        if (instance.otherRunning()) {
            if (!dialogs().askYesNo(QStringLiteral("El programa ya se encuentra en ejecución.\n¿Desea abrir otra ventana?"),
                                    QString::fromLatin1(kProgramTitle))) {
                instance.activateOther();
                return 0;
            }
        } else {
            instance.listen();
        }

        // Numbers follow the machine's locale; dates are always shown dd/MM/yyyy by the program itself.
        core::fijarLocalePrograma(QLocale::system());

        if (!elegirBase(g))
            return 0;

        core::frmAcceso acceso;
        acceso.show();
        acceso.Form_Load();
        if (acceso.exec() != QDialog::Accepted)
            return 0;

        shell::MdiPrincipal principal;
        if (principal.Terminado)
            return 1;
        QObject::connect(&instance, &net::SingleInstance::activationRequested, &principal, [&principal] {
            principal.showNormal();
            principal.raise();
            principal.activateWindow();
        });
        principal.show();
        return app.exec();
    } catch (const AppError& error) {
        dialogs().critical(mensajeError(error, QStringLiteral("Main"), QStringLiteral("Módulo Inicio")),
                           QString::fromLatin1(kProgramTitle));
        return 1;
    }
}

}  // namespace forrax::app

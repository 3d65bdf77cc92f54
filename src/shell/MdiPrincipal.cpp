#include "shell/MdiPrincipal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

#include "ProgramVersion.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "schema/Cierre.h"

namespace forrax::shell {

MdiPrincipal::MdiPrincipal(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MdiPrincipal"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setCentralWidget(area_);
    const core::Globales& g = core::globales();
    statusBar()->addWidget(new QLabel(QStringLiteral("Usuario: ") + g.login.Nombre_Usuario, this));
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Versión: ") + QString::fromLatin1(kVersionText), this));
    resize(1200, 800);
}

// Leaves a restored backup, or makes the automatic backup when it is due; a
// backup that fails is reported and the program still closes.
void MdiPrincipal::closeEvent(QCloseEvent* event)
{
    Cerrando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        schema::alCerrar(core::globales());
        QApplication::restoreOverrideCursor();
    } catch (const AppError& e) {
        QApplication::restoreOverrideCursor();
        dialogs().critical(mensajeError(e, QStringLiteral("Form_Unload"), QStringLiteral("Formulario MdiPrincipal")),
                           QStringLiteral("Backup"));
    }
    QMainWindow::closeEvent(event);
}

}  // namespace forrax::shell

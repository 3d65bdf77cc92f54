#include "shell/MdiPrincipal.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

#include "ProgramVersion.h"
#include "core/Globales.h"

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

}  // namespace forrax::shell

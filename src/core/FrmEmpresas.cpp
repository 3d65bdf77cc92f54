/*
 * Lists the companies in the order given, so the row number from elegida() is also the caller's
 * index into that same list. The caller reads it after the dialog is accepted; Salir ends it with
 * reject.
 */
#include "core/FrmEmpresas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "platform/ui/FilaBotones.h"

namespace forrax::core {

FrmEmpresas::FrmEmpresas(const QVector<EntradaEmpresa>& empresas, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral(" - Empresas"));
    setObjectName(QStringLiteral("FrmEmpresas"));
    LstEmpresas = new QListWidget(this);
    for (const EntradaEmpresa& e : empresas)
        LstEmpresas->addItem(e.nombre);
    // The first company starts out chosen; with an empty list the current row stays at -1.
    LstEmpresas->setCurrentRow(0);
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setDefault(true);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Elija la empresa:"), this));
    layout->addWidget(LstEmpresas);
    layout->addLayout(ui::filaBotones({}, {CmdAceptar, CmdSalir}));

    // With no row chosen the click does nothing and the dialog stays open.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        if (elegida() >= 0)
            accept();
    });
    // A double click always lands on a row, so it accepts without that check.
    connect(LstEmpresas, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

int FrmEmpresas::elegida() const
{
    return LstEmpresas->currentRow();
}

}  // namespace forrax::core

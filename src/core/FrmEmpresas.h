#pragma once

#include <QDialog>
#include <QVector>

#include "core/ConfiguracionConexion.h"

class QListWidget;
class QPushButton;

namespace forrax::core {

// The company chooser of a multi-company install: each company has its own database.
class FrmEmpresas : public QDialog {
    Q_OBJECT
public:
    FrmEmpresas(const QVector<EntradaEmpresa>& empresas, QWidget* parent = nullptr);

    // The company chosen, when the window was accepted.
    int elegida() const;

    QListWidget* LstEmpresas = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdSalir = nullptr;
};

}  // namespace forrax::core

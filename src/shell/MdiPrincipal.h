#pragma once

#include <QDate>
#include <QMainWindow>

#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

class QLabel;
class QMdiArea;
class QPushButton;
class QToolButton;

namespace forrax::ui {
class Cinta;
}

namespace forrax::shell {

// The main window: the ribbon built from the menu tables, the message bar that
// says which database is in use, the status bar, and the work area where every
// other window opens. Every chosen item goes through one dispatcher.
class MdiPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiPrincipal(QWidget* parent = nullptr);

    void CreateRibbonBar();
    void CreateMessageBar();
    void Actualizar_Barra_Estado();
    void CommandBars_Execute(const Comando& comando);

    // Each part of the program registers here the keys and ids of its windows.
    Despachador& despachador() { return despachador_; }
    RegistroVentanas& ventanas() { return ventanas_; }

    QMdiArea* area() const { return area_; }
    ui::Cinta* cinta() const { return cinta_; }
    QLabel* LblMensaje = nullptr;
    QPushButton* CmdSalirBackup = nullptr;
    QPushButton* CmdCrearBackup = nullptr;
    QToolButton* CmdCerrarBarra = nullptr;
    QLabel* PanelUsuario = nullptr;
    QLabel* PanelFecha = nullptr;
    QLabel* PanelDatosReales = nullptr;

    bool Cerrando = false;
    QDate Fecha_Datos_Reales;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void registrarComandos();

    QMdiArea* area_;
    ui::Cinta* cinta_;
    QWidget* barraMensajes_;
    Despachador despachador_;
    RegistroVentanas ventanas_;
};

}  // namespace forrax::shell

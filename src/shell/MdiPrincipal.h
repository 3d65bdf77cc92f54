#pragma once

#include <QDate>
#include <QMainWindow>

#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

class QLabel;
class QMdiArea;
class QPushButton;
class QTimer;
class QToolButton;

namespace forrax::ui {
class AreaTrabajo;
class ReportGrid;
class Cinta;
class PanelInicio;
}

namespace forrax::shell {

// The main window: the ribbon built from the menu tables, the message bar that
// says which database is in use, the status bar, and the work area where every
// other window opens. Every chosen item goes through one dispatcher.
class MdiPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiPrincipal(QWidget* parent = nullptr);

    void Inicializar_Usuarios();
    void CreateRibbonBar();
    void CreateMessageBar();
    void Actualizar_Barra_Estado();
    void StatusBar_PaneClick(int pane);
    void Cargar_Sucesos();
    void CommandBars_Execute(const Comando& comando);

    // Each part of the program registers here the keys and ids of its windows.
    Despachador& despachador() { return despachador_; }
    RegistroVentanas& ventanas() { return ventanas_; }

    QMdiArea* area() const;
    ui::Cinta* cinta() const { return cinta_; }
    QLabel* LblMensaje = nullptr;
    QPushButton* CmdSalirBackup = nullptr;
    QPushButton* CmdCrearBackup = nullptr;
    QToolButton* CmdCerrarBarra = nullptr;
    QLabel* PanelUsuario = nullptr;
    QLabel* PanelFecha = nullptr;
    QLabel* PanelDatosReales = nullptr;
    QLabel* PanelContacto = nullptr;

    ui::PanelInicio* FrAlaPunt = nullptr;   // operators' scores
    ui::PanelInicio* FrAlaStock = nullptr;  // stock alarm
    ui::PanelInicio* FrAlaGra = nullptr;    // start-screen chart
    ui::PanelInicio* FrSuces = nullptr;     // events of the last days
    ui::ReportGrid* ReportSincro = nullptr;
    QTimer* T2 = nullptr;                   // start-up tasks, once, a second after loading
    QTimer* TimeDesc = nullptr;             // a tick a minute while automatic download is on

    bool Cerrando = false;
    int Fondo_Personal = 0;  // 1: the custom background is shown; 2: the built-in one was restored
    int Contador_Minutos = 0;
    QDate Fecha_Datos_Reales;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registrarComandos();
    void aplicarEstilo(int numero);
    void cargarFondo();
    void Elegir_Fondo();
    void disponerPaneles();
    void T2_Timer();
    void buscarActualizaciones();
    void TimeDesc_Timer();
    void programarDescarga();

    ui::AreaTrabajo* area_;
    ui::Cinta* cinta_;
    QWidget* barraMensajes_;
    Despachador despachador_;
    RegistroVentanas ventanas_;
};

}  // namespace forrax::shell

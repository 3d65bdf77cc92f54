#pragma once

#include <functional>

#include <QDate>
#include <QMainWindow>

#include "reports/GraficosInicio.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace forrax {
class AppError;
}

namespace forrax::ui {
class AreaTrabajo;
class ReportGrid;
class Cinta;
class PanelInicio;
}

namespace forrax::chart {
class ChartView;
}

namespace forrax::stock {
class CalculoAlarma;
struct ResultadoAlarma;
}

namespace forrax::shell {

// The main window: the ribbon built from the menu tables, the message bar that
// says which database is in use, the status bar, and the work area where every
// other window opens. Every chosen item goes through one dispatcher.
class MdiPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiPrincipal(QWidget* parent = nullptr);

    // The load routine, run by the constructor: each step in turn; a missing file is
    // passed over, any other failure is reported and ends the loading.
    void Form_Load();
    void Inicializar_Usuarios();
    // The ribbon, the message bar, the status bar and the background, each whatever became of the others.
    void Seteos_Menu();
    void CreateRibbonBar();
    void CreateMessageBar();
    void Actualizar_Barra_Estado();
    void StatusBar_PaneClick(int pane);
    void Cargar_Sucesos();
    void CommandBars_Execute(const Comando& comando);
    // While the stock alarm is due (the shared flag at 0) and none is being worked out,
    // starts working out the projection of today away from the screen and marks it done;
    // the list is filled when the rows come back (alarmaStockLlenada).
    void Actualizar_Alarma_Stock();
    // After anything that may have changed the stock: the alarm is worked out again now,
    // and rows worked out before the change are not shown.
    void Recalcular_Alarma_Stock();
    // The operators' scores of the week in their panel, while the panel is on.
    void Buscar_Puntaje_OP();
    // The week's chart in its panel, the one the company settings choose, while the panel
    // is on; a failure to read it is said in the panel, which keeps its last chart.
    void Dibujar_Grafico();
    // A double click on a day of the chart: the day in the trip audit (daily comparison) or
    // in the prescribed-against-real report; the chart is drawn again afterwards.
    void Chart_DblClickHotSpot(const QDate& dia);
    // Opens the prescribed-against-real report on one day, compared by day: what a day of
    // that chart opens.
    std::function<void(const QDate&)> abrirPrescriptoReal;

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
    ui::ReportGrid* Report = nullptr;       // the stock alarm
    ui::ReportGrid* ReportOP = nullptr;     // the operators' scores
    chart::ChartView* Chart = nullptr;      // the week's chart
    QLabel* LblGrafico = nullptr;           // why the chart could not be drawn
    QTimer* TGrafico = nullptr;             // the chart drawn again once a resize pauses
    QTimer* T2 = nullptr;                   // start-up tasks, once, a second after loading
    QTimer* TimeDesc = nullptr;             // a tick a minute while automatic download is on
    stock::CalculoAlarma* CalculoAlarma = nullptr;  // the stock alarm, off the screen thread
    QMenu* MenuContextual = nullptr;        // the background's right-click menu

    bool Cerrando = false;
    // Set when the database went away while the ribbon was built: the program ends,
    // and the start-up does not show the window.
    bool Terminado = false;
    int Fondo_Personal = 0;  // 1: the custom background is shown; 2: the built-in one was restored
    int Contador_Minutos = 0;
    QDate Fecha_Datos_Reales;

signals:
    // The stock alarm list was filled with rows worked out after the last change of stock.
    void alarmaStockLlenada();
    // The week's chart was drawn (or its failure said).
    void graficoDibujado();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void registrarComandos();
    void Crear_Menu_Contextual();
    void terminarPrograma(const AppError& error);
    void aplicarEstilo(int numero);
    void cargarFondo();
    void Elegir_Fondo();
    void disponerPaneles();
    void T2_Timer();
    void buscarActualizaciones();
    void TimeDesc_Timer();
    void alarmaCalculada(const stock::ResultadoAlarma& resultado);
    void programarDescarga();

    reports::SemanaInicio semanaGrafico_;
    reports::ModoGrafico modoGrafico_ = reports::ModoGrafico::Comparativo;
    bool graficoHecho_ = false;  // the start-up drew it once: resizes may draw it again
    ui::AreaTrabajo* area_;
    ui::Cinta* cinta_;
    QWidget* barraMensajes_;
    Despachador despachador_;
    RegistroVentanas ventanas_;
};

}  // namespace forrax::shell

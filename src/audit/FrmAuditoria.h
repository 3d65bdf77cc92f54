#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include "audit/GraficoAuditoria.h"
#include "audit/GrillaAuditoria.h"
#include "audit/ListasAuditoria.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace forrax::db {
class Conexion;
}

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class Registro;
class ReportGrid;
struct CambioValor;
struct GrupoTotalizado;
}  // namespace forrax::ui

namespace forrax::audit {

class FrmGrafico;
class FrmHistorialModif;

// "Auditoria de Viajes": the recorded trips of a period in three views (trips with
// their loads and unloads, loads, unloads), scored and judged, filtered, grouped with
// group totals, exported and printed; the real kilograms and heads corrected in place.
class FrmAuditoria : public QDialog {
    Q_OBJECT
public:
    explicit FrmAuditoria(QWidget* parent = nullptr);
    ~FrmAuditoria() override;

    void Form_Load();
    void CmdVer_Click();
    // The trips view of the dates set; public for the charts that open one day.
    void Cargar_Viajes();
    void Cargas();
    void DesCargas();
    void OpTViajes_Click();
    void OptCargas_Click();
    void OptDescargas_Click();
    void CmbPic_Change();
    // Opens or closes every record's rows as "Expandir Resultados" says; group rows
    // keep their state.
    void ChExp_Click();
    void TxtFil_Enter();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // Prints the grid on a printer the caller has set up.
    void Imprimir(QPrinter& printer);
    void mnucomp_Click();
    // A column added to the grouping asks the grid for its group totals, unless the
    // grid is grouped by trip already.
    void Report_ColumnOrderChanged(ui::Columna* columna, int motivo);
    // Once the group totals are made: the chart of their figures.
    void T1_Timer();
    void Timer1_Timer();
    void Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna, ui::Item* item);
    // The trips view's clean-up tools.
    void mnubus_Click();
    void elimDup_Click();
    void CmdEliminar_Click();
    void modFec_Click();
    void CmdAceptar_Click();
    void cmdcancelar_Click();
    // The first selected trip's prescription, and every selected trip linked to
    // another one when the user changes it there.
    void mnupres_Click();
    // Links the selected trips to prescription `idPres`; false after a failure, shown.
    bool Guardar_Modif(const qint32& idPres);

    Vista vista() const;

    QString Modo_Carga;
    int Tabla_Historial = 0;  // 1 loads, 2 unloads: the history the deferred opening shows
    int Columna_Actual = 0;   // the column last put into editing
    int Grupo_Totales = kSinAgrupar;
    static constexpr int kSinAgrupar = 100;

    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QRadioButton* OpTViajes = nullptr;
    QRadioButton* OptCargas = nullptr;
    QRadioButton* OptDescargas = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* CmbRodeos = nullptr;
    QComboBox* CmbDieta = nullptr;
    QComboBox* CmbTur = nullptr;
    QComboBox* Cmbesce = nullptr;
    QComboBox* CmbOp = nullptr;
    QComboBox* CmbPic = nullptr;
    QComboBox* CmbColum = nullptr;
    QCheckBox* ChExp = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QGroupBox* FrFecha = nullptr;  // "Modificar Fecha": the new date of the selected trips
    QDateEdit* DtFec = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QTabWidget* Tabb = nullptr;
    ui::ReportGrid* Report = nullptr;
    FrmGrafico* Chart = nullptr;  // the "Grafico" tab: the loaded view day by day
    QGroupBox* FrFil = nullptr;
    QLineEdit* TxtFil = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;
    QMenu* mnu = nullptr;
    QMenu* mnuer = nullptr;
    QTimer* T1 = nullptr;  // the grid's wait before its group totals
    QTimer* Timer1 = nullptr;
    FrmHistorialModif* historial();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construirFiltros(QWidget* panel);
    void construirMenus();
    void construirPanelFecha(QLayout* capa, QWidget* panel);
    QVector<qint64> viajesSeleccionados() const;
    void recargarViajes();
    void conectar();
    void llenar(QComboBox* lista, const QVector<OpcionFiltro>& opciones);
    using CargadorLista = QVector<OpcionFiltro> (*)(db::Conexion&);
    void cargarLista(QComboBox* lista, CargadorLista cargador, const QString& rutina);
    // The filter lists, each from its own query; a failure is shown and the list keeps
    // what it got. The herd list holds the feeds in the loads view.
    void Cargar_Rodeos();
    void Cargar_Alimentos();
    void Cargar_ReceFil();
    void Cargar_TurFil();
    void Cargar_EsceFil();
    void Cargar_Operarios();
    void llenarAgrupado();
    void cambiarVista(Vista vista);
    void CmbRodeos_Click();
    void CmbOp_Click();
    FiltroAuditoria filtro() const;
    void prepararGrilla(Vista vista);
    void mostrarVista(Vista vista);
    template <typename Filas, typename Leer>
    std::optional<Filas> leerVista(Vista vista, const QString& rutina, Leer leer);
    void terminarCarga(const QMap<int, QString>& pie, const QVector<TotalDia>& totales);
    void escribirTotal(const ui::GrupoTotalizado& grupo, ui::Registro& total);
    QStringList filtrosGrafico() const;
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::Item* item, ui::CambioValor& cambio);
    void Report_ValueChanged(ui::Fila* fila, ui::Columna* columna, ui::Item* item);
    void Report_KeyUp(int tecla);
    void Report_MouseUp(Qt::MouseButton boton);
    void corregirEnFila(ui::Registro& r, int item, double nuevo);
    void marcarModificado(ui::Registro& r, int itemEstado);

    std::optional<qint64> Id_Rodeo_Filtro;
    qint64 Id_Operario_Filtro = 0;
    QString archivoExportado_;
    QVector<ViajeAuditado> viajes_;  // the trips view as last loaded, for the duplicate search
    QVector<TotalGrupo> gruposTotalizados_;  // the figures of the group totals being made, for the chart
    FrmHistorialModif* historial_ = nullptr;
};

}  // namespace forrax::audit

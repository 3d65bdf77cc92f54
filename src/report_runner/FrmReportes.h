#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QDate>
#include <QWidget>

#include "report_designer/DefinicionReporte.h"
#include "report_runner/CargaReporte.h"
#include "report_runner/GrillaResultado.h"
#include "report_runner/ReglasEcuacion.h"
#include "reports/PestanasInforme.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTimer;

namespace forrax::db {
class ConsultaUsuario;
}

namespace forrax::chart {
class ChartView;
}

namespace forrax::ui {
class Fila;
class Registro;
class ReportGrid;
}

namespace forrax::report_runner {

// One user-defined report: its options, the filter rows and the date range of the chosen
// option, and its result in the grid with its totals. Each report command opens a window
// of its own, which reads its report by id, so two reports of the same name each open
// their own definition. The option last chosen is kept in a settings file named after
// the report. A long result shows its first rows at once and fills the grid from the
// event loop, the window answering meanwhile; its totals and groups come when it is
// full. Each row's drill-down rows are read when the row is opened.
class FrmReportes : public QWidget {
    Q_OBJECT
public:
    explicit FrmReportes(QWidget* parent = nullptr);
    ~FrmReportes() override;

    // Loads the report stored under `id`; `fechaDatos` is the last day with data, the end
    // of the date range the window starts with (a week).
    void Form_Load(qint64 id, const QDate& fechaDatos);

    qint64 Id_Reporte() const { return definicion_.id; }
    std::optional<int> opcionActual() const { return opcion_; }
    QString archivoSeteos() const;

    void Op_Click(int opcion);
    void CmdVer_Click();
    // The grid is still being filled with the rows of the last "Cargar".
    bool llenando() const { return lectura_ != nullptr; }
    void cmdsalir_Click();
    void CmdImprimir_Click();
    void CmdExportar_Click();
    // A double click on a row of the result opens the trip audit on the row's day.
    void Report_RowDblClick(ui::Fila* fila);
    // Draws the chart of the result: the chosen type, the value columns chosen in ListY.
    void Graficar_Reporte();
    // A double click on a point of a chart of days opens the trip audit on that day.
    void Chart_DblClickHotSpot(int punto);
    // "Resumido": ticked, the grouped grid keeps only its groups' total rows, each with its
    // group's key and day showing; unticked, the report is listed again in full.
    void Ch_Click();
    void Mostrar_Resumido();

    // The column menu, on the column last clicked (never the first): "Sumar" and
    // "Promediar" sum or average it in the totals until the option is loaded again;
    // "Ecuación" opens the expression editor on the option's columns. Each asks whether
    // to list the report again with the columns as they now are.
    void mnusum_Click();
    void mnuprom_Click();
    void mnuecue_Click();
    int Col_Seleccionada = 0;

    QWidget* FrFiltro = nullptr;  // the options, filters, days and grouping
    QToolButton* cmdcer = nullptr;  // folds FrFiltro away, to give the result the width
    std::array<QRadioButton*, report_designer::kOpcionesPorReporte> Op{};
    std::array<QLabel*, kFilasDeFiltro> LblFiltro{};
    std::array<QComboBox*, kFilasDeFiltro> CmbFiltro{};
    QGroupBox* FrFechas = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QComboBox* CmbColum = nullptr;
    QCheckBox* Ch = nullptr;
    QCheckBox* ChExp = nullptr;
    QPushButton* CmdVer = nullptr;
    reports::PestanasInforme* Tabb = nullptr;  // "Datos" and "Grafico"
    ui::ReportGrid* Report = nullptr;
    chart::ChartView* Chart = nullptr;
    QListWidget* ListY = nullptr;
    QComboBox* CmbTipo = nullptr;
    QPushButton* CmdGraficar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* cmdsalir = nullptr;
    QMenu* mnu = nullptr;
    // Shows while "Cargar" reads the report, with a moving bar.
    QWidget* FrEspere = nullptr;
    QProgressBar* Progreso = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // Shows option `opcion`: its filter rows with their lists, its date group, its columns.
    void Cargar_Reporte(int opcion);
    void Cargar_Opciones_Filtro(const QString& sql, int fila);
    void Ocultar_Filtros();
    void mostrarColumnas(const std::vector<ColumnaReporte>& columnas);
    // Reads the next part of the listing into the grid; once it is all read, the totals,
    // the grouping and the notices.
    void seguirLlenando();
    // Runs one step of the listing; then reads on from the event loop, or ends it.
    void leerParte(const std::function<void()>& leer);
    void agregarFilas(const QVector<QVector<QVariant>>& filas);
    void terminarLlenado();
    // Drops the listing being read: none of its rows comes after this.
    void detenerLlenado();
    // Puts a row's drill-down rows under it, on a light grey ground, as it is first opened.
    void Mostrar_Detalle(ui::Registro* registro);
    void agrupar();
    ValoresElegidos valoresElegidos() const;
    void Guardar_Seteos();
    // Offers in ListY every shown column that totals, as the columns now are.
    void Cargar_Reportes();
    void marcarColumna(TipoColumna tipo);
    void ecuacionesValidadas(const Validacion& validacion);
    void preguntarActualizar();
    // The option as this window lists it: with the column menu's sums and averages.
    report_designer::OpcionReporte opcionListada() const;

    db::ConsultaUsuario& consulta();
    db::ConsultaUsuario& consultaDetalle();

    report_designer::DefinicionReporte definicion_;
    std::vector<ColumnaReporte> columnas_;  // the grid's columns, in order
    QVector<QVector<QVariant>> filas_;      // the result's rows
    std::vector<QDate> diasGrafico_;        // the days of the chart's places, when they are days
    QString exportado_;                     // the workbook written last
    std::optional<int> opcion_;
    ConsultaPreparada preparada_;
    ValoresElegidos valoresListados_;  // those of the rows shown, for their drill-down rows
    std::unique_ptr<db::ConsultaUsuario> consulta_;
    std::vector<CambioEcuacion> marcas_;  // the column menu's "Suma" and "Promedia", until the option is loaded
    // The drill-down rows are read on a session of their own: the listing may still be
    // reading on the other.
    std::unique_ptr<db::ConsultaUsuario> consultaDetalle_;
    std::shared_ptr<FormatoResultado> formato_;  // how the numbers of the grid's columns show
    std::unique_ptr<LecturaReporte> lectura_;  // the listing being read, after its consulta
    QTimer* llenado_ = nullptr;
    bool cargando_ = false;
};

}  // namespace forrax::report_runner

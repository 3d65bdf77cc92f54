#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "production/ListaProduccion.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace forrax::chart {
class ChartView;
}
namespace forrax::ui {
class Registro;
class ReportGrid;
}

namespace forrax::production {

// "Cabezas y Produccion": the milkings listed by day and activity with their filters,
// totals, chart and print; the entry of a milking herd by herd; deletion; and the
// exchange of the milkings with the cloud.
class FrmCabProd : public QDialog {
    Q_OBJECT
public:
    explicit FrmCabProd(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar_Ordene();
    void Cargar_Turnos();
    void Cargar_Actividades();
    void Cargar_Usuarios();
    void cmdagregar_Click();
    void CmdModificar_Click();
    void cmdgrabar_Click();
    void cmdborrar_Click();
    void mnusincN_Click();
    // "Leer Archivo Externo": the herd program's unread exports of its folder, then the list.
    void mnudelP_Click();
    // "Abrir" of the import panel: a kind must be chosen; then the file, read as its kind says.
    void CmdAb_Click();
    // The list as shown, tree and footer, on the printer.
    void Imprimir(QPrinter& printer);

    // The list and its filters.
    QGroupBox* FrFiltro = nullptr;
    QCheckBox* ChAct = nullptr;
    QComboBox* CmbAct = nullptr;
    QCheckBox* ChTurno = nullptr;
    QComboBox* CmbTurno = nullptr;
    QCheckBox* ChUsuario = nullptr;
    QComboBox* CmbUsuario = nullptr;
    QCheckBox* ChFec = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QCheckBox* ChExp = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* CmdSincro = nullptr;
    QPushButton* CmdImportar = nullptr;
    QMenu* mnu = nullptr;
    QAction* mnusincN = nullptr;
    QAction* mnudelP = nullptr;
    QTabWidget* Tabb = nullptr;
    ui::ReportGrid* Report = nullptr;
    chart::ChartView* Chart = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

    // The import of one file chosen by hand.
    QGroupBox* FrDesFin = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Dairycom"
    QRadioButton* RadioButton2 = nullptr;  // "Delpro"
    QRadioButton* RadioButton3 = nullptr;  // "Excel"
    QPushButton* CmdAb = nullptr;
    QPushButton* CmdCan = nullptr;

    // The entry of one milking.
    QGroupBox* FrRegistrar = nullptr;
    QDateEdit* DTFecha = nullptr;
    QComboBox* CmbNTurno = nullptr;
    QComboBox* CmbActividad = nullptr;
    ui::ReportGrid* ReportR = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;

    QString Modo;  // "agregar", "modificar", or "" while browsing
    qint64 Id_Seleccionado = 0;  // the milking the entry holds while modifying


private:
    // The one milking the list's selection stands for now; none for several or for none.
    std::optional<qint64> ordeneElegido() const;
    void construirEntrada();
    void construirImportacion();
    void Abrir();
    void conectar();
    FiltroOrdenes filtro() const;
    void Click();
    void Seleccionar_Datos();
    void abrirEntrada(const QString& modo);
    void ReportR_ValueChanging(ui::Registro& registro, int item, const QString& valor);
    void Sumar_Datos();
    void Graficar_Produccion();
    void botones(bool modificar);
    void CmdImprimir_Click();

    ListaOrdenes lista_;
    int Columna_Actual = 0;
};

}  // namespace forrax::production

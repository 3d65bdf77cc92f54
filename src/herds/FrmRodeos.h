#pragma once

#include <optional>

#include <QDialog>
#include <QString>
#include <QVector>

#include "herds/GuardadoRodeo.h"
#include "herds/ListaRodeos.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::herds {

// "Rodeos": the herd list grouped by activity, with heads and priority edited in the
// list; the record of the herd selected, its bunk readings by scenario and its trip
// distribution; adding, modifying, saving and deleting herds; the planned trips of the
// herd or of all; the list editors the record chooses from; printing.
class FrmRodeos : public QDialog {
    Q_OBJECT
public:
    static inline const QString kAgregar = QStringLiteral("agregar");
    static inline const QString kModificar = QStringLiteral("modificar");

    explicit FrmRodeos(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar_Datos();
    void Cargar_Categorias();
    void Cargar_Actividad();
    void Cargar_Corral();
    // Shows the herd selected in the list; false when no herd row is selected.
    bool Mostrar_Rodeo();
    void Cargar_Escenarios();
    void Cargar_Recetas();
    void Inicializar_Distribucion();
    void Cargar_Distribucion();
    void Calcular_Distribucion();
    // The bunk readings rewritten from the rations of the distribution, when the company
    // wants them so, then the distribution's kilograms; `T1` runs it once the rows settle.
    void T1_Timer();
    // The planned trips of all herds, or those on which the herd shown unloads.
    void Cargar_Viajes(bool todos);
    void PushButton1_Click();
    void CmdImprimir_Click();
    void CmdImp_Click();
    void cmdAgregar_Click();
    void CmdModificar_Click();
    void CmdReut_Click();
    void cmdcancelar_Click();
    void cmdBorrar_Click();
    void CmdGrabar_Click();
    // "Sincronizar Cabezas": the herds' head counts from the latest milking, then the list again.
    void CmdSincro_Click();

    QString Modo;
    QString IdRodeo;
    int IdCategoria = 0;
    int IdActividad = 0;
    int IdCorral = 0;
    int ColumnaActual = 0;  // the herd list's column where the user last began an edit

    QGroupBox* FrHac = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* CmdSincro = nullptr;
    QGroupBox* FR = nullptr;
    QLineEdit* TxtId = nullptr;
    QLineEdit* TxtDes = nullptr;
    QComboBox* CmbCat = nullptr;
    QComboBox* CmbAct = nullptr;
    QComboBox* CmbCorral = nullptr;
    QPushButton* CmdCat = nullptr;
    QPushButton* CmdAct = nullptr;
    QPushButton* CmdCorral = nullptr;
    QLineEdit* TxtCab = nullptr;
    QSpinBox* txtProd = nullptr;
    QLineEdit* TxtConsu = nullptr;
    QCheckBox* ChLec = nullptr;
    QCheckBox* ChEnt = nullptr;
    QPushButton* cmdEsce = nullptr;
    QPushButton* cMDtURNOS = nullptr;
    ui::ReportGrid* ReportA = nullptr;
    ui::ReportGrid* ReportDist = nullptr;
    QGroupBox* FrViajes = nullptr;
    ui::ReportGrid* ReportVia = nullptr;
    QCheckBox* ChExpa = nullptr;
    QPushButton* CmdVerTo = nullptr;
    QPushButton* CmdImp = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdReut = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;
    QTimer* T1 = nullptr;

private:
    void armarVentana();
    QWidget* armarRegistro();
    void armarViajes();
    void conectar();
    void conectarViajes();
    // The buttons "Agregar", "Grabar", "Cancelar", "Modificar", "Eliminar", then the two panels.
    void botones(bool agregar, bool grabar, bool cancelar, bool modificarYEliminar);
    void editando(bool si);
    void mostrarSeleccionado();
    void Report_KeyUp(int tecla);
    // Shows a list editor on its table, then reloads what the window lists of it.
    template <typename Editor>
    void abrirEditor(const QString& tabla, void (FrmRodeos::*recargar)());
    void llenarCombo(QComboBox* combo, const QVector<Opcion>& opciones, const QString& vacio);
    void armarLecturas();
    void agregarLectura(const std::optional<LecturaRodeo>& lectura, int posicion = -1);
    void armarDistribucion();
    void agregarFilaDistribucion(const FilaDistribucion& fila, int posicion = -1);
    QVector<LecturaRodeo> lecturas() const;
    QVector<FilaDistribucion> distribucion() const;
    RodeoEditado rodeoEditado() const;
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportA_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportA_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    void ReportDist_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportDist_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);

    QVector<ValorReceta> recetas_;
    QStackedWidget* derecha_ = nullptr;  // the record, or the trip panel in front of it
};

}  // namespace forrax::herds

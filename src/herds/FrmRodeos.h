#pragma once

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
// distribution; adding, modifying, saving and deleting herds.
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
    void cmdAgregar_Click();
    void CmdModificar_Click();
    void CmdReut_Click();
    void cmdcancelar_Click();
    void cmdBorrar_Click();
    void CmdGrabar_Click();

    QString Modo;
    QString IdRodeo;
    int IdCategoria = 0;
    int IdActividad = 0;
    int IdCorral = 0;

    QGroupBox* FrHac = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdVer = nullptr;
    QGroupBox* FR = nullptr;
    QLineEdit* TxtId = nullptr;
    QLineEdit* TxtDes = nullptr;
    QComboBox* CmbCat = nullptr;
    QComboBox* CmbAct = nullptr;
    QComboBox* CmbCorral = nullptr;
    QLineEdit* TxtCab = nullptr;
    QSpinBox* txtProd = nullptr;
    QLineEdit* TxtConsu = nullptr;
    QCheckBox* ChLec = nullptr;
    QCheckBox* ChEnt = nullptr;
    ui::ReportGrid* ReportA = nullptr;
    ui::ReportGrid* ReportDist = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdReut = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void armarVentana();
    void conectar();
    // The buttons "Agregar", "Grabar", "Cancelar", "Modificar", "Eliminar", then the two panels.
    void botones(bool agregar, bool grabar, bool cancelar, bool modificarYEliminar);
    void editando(bool si);
    void mostrarSeleccionado();
    void llenarCombo(QComboBox* combo, const QVector<Opcion>& opciones, const QString& vacio);
    void armarLecturas();
    void agregarLectura(const LecturaRodeo& lectura);
    void armarDistribucion();
    void agregarFilaDistribucion(const FilaDistribucion& fila, int posicion = -1);
    QVector<LecturaRodeo> lecturas() const;
    QVector<FilaDistribucion> distribucion() const;
    RodeoEditado rodeoEditado() const;
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportA_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportDist_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportDist_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);

    QVector<ValorReceta> recetas_;
};

}  // namespace forrax::herds

#pragma once

#include <optional>

#include <QDialog>
#include <QVector>

#include "herds/ListaRodeos.h"
#include "outflows/Egresos.h"
#include "outflows/ReglasEgresos.h"
#include "platform/ui/WindowErrors.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace forrax::ui {
struct CambioValor;
class Columna;
class Fila;
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::outflows {

// "Egreso por Alimentacion": feed that left stock by a feeding no mixer wagon recorded.
// The user ticks a ration and the herds fed with their kilograms per head; each
// "Insertar Registro" adds an outflow to the grid, and "Grabar" stores them all, once
// as trips made on the desktop or as daily templates. The list above shows the
// templates, to change or delete them, and the manual outflows saved lately.
class FrmEgresoxAlim : public QDialog {
    Q_OBJECT
public:
    explicit FrmEgresoxAlim(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    static inline const QString kAgregar = QStringLiteral("agregar");
    static inline const QString kModificar = QStringLiteral("modificar");
    // The list shows the manual outflows saved in these last days, under the templates.
    static constexpr int kDiasEgresosManuales = 30;

    QString Modo;             // kAgregar or kModificar
    double Total_Kg = 0;      // of the ticked herds
    double Total_Cabezas = 0;
    qint32 Id_Automatico = 0;  // the template picked in the list

    void Form_Load();
    void Cargar_Viajes_Automaticos();
    void cmdagregar_Click();
    void CmdModificar_Click();
    void cmdborrar_Click();
    void cmdcancelar_Click();
    void cmdgrabar_Click();
    // True when it added an outflow to the grid.
    bool CmdInsert_Click();
    void CmdRecetas_Click();
    void CmdCor_Click();
    void Totalizar_Rodeos();

    ui::ReportGrid* Report = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* cmdsalir = nullptr;
    QGroupBox* FrViajes = nullptr;
    ui::ReportGrid* ReportR = nullptr;
    QCheckBox* ChRe = nullptr;
    QPushButton* CmdRecetas = nullptr;
    ui::ReportGrid* ReportC = nullptr;
    QCheckBox* ChRo = nullptr;
    QPushButton* CmdCor = nullptr;
    QDateEdit* DT = nullptr;
    QTimeEdit* DtHora = nullptr;
    QCheckBox* ChAuto = nullptr;
    QPushButton* CmdInsert = nullptr;
    ui::ReportGrid* ReportV = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;

private:
    QGroupBox* armarEditor();
    void Setear_Editor();
    void Cargar_Recetas();
    void Cargar_Rodeo();
    void abrirEditor();
    void mostrarEditor(bool abierto);
    // Each list shows everything, or only its ticked records, as its box says.
    void filtrarListas();
    // The window's error box, for its handlers in every file of it.
    static void errorEnProcedimiento(const AppError& error, const QString& rutina);
    void Seleccionar_Automatico();
    void ReportR_ItemCheck(ui::Registro* registro);
    void ReportC_ItemCheck(ui::Registro* registro);
    void ReportC_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void cargarViaje(const ViajeAutomatico& viaje);
    void darKg(ui::Registro* registro, const KgRodeo& kg, const QString& kgCab);
    const herds::RodeoListado& rodeoDe(const ui::Registro* registro) const;
    QVector<RodeoBloque> rodeosTildados() const;
    void agregarBloque(const BloqueEgreso& bloque);

    ui::WindowErrors errores_;
    QVector<RecetaEgreso> recetas_;           // as ReportR lists them
    QVector<herds::RodeoListado> rodeos_;     // as ReportC lists them
    QVector<BloqueEgreso> bloques_;           // as ReportV shows them
    std::optional<qint64> reemplaza_{};       // the template being changed, until it is saved
};

}  // namespace forrax::outflows

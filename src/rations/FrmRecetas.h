#pragma once

#include <optional>

#include <QDialog>
#include <QString>
#include <QVector>

#include "core/AritmeticaRacion.h"
#include "rations/Recetas.h"
#include "rations/ReglasRecetas.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace forrax {
class AppError;
}

namespace forrax::ui {
class Columna;
class Fila;
class Registro;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::rations {

struct ColumnaReceta;
struct RecetaListada;

// "Recetas": the ration list with its concentrates expanded, the editor of one ration
// with its ingredient grid, and the history of the versions saved.
class FrmRecetas : public QDialog {
    Q_OBJECT
public:
    static inline const QString kAgregar = QStringLiteral("agregar");
    static inline const QString kModificar = QStringLiteral("modificar");

    explicit FrmRecetas(QWidget* parent = nullptr);
    ~FrmRecetas() override;

    void Form_Load();
    // The ration list
    void Cargar_Recetas();
    void Click();
    void Buscar_Det(qint64 idDieta);
    // The ingredient grid
    void Setear_Reports();
    void Arrange();
    void CmdAdd_Click();
    void PushButton1_Click();
    void PushButton2_Click();
    void ChMs_Click();
    void TxtMs_LostFocus();
    // Editing, saving and deleting
    void cmdagregar_Click();
    void CmdModificar_Click();
    void cmdgrabar_Click();
    void cmdcancelar_Click();
    void cmdborrar_Click();
    // History, export and print
    void CmdHistorial_Click();
    void Cargar_H_Recetas();
    void ChExp_Click();
    void CmdExportar_Click();
    void PushButton4_Click();
    void CmdImprimir_Click();
    // Prints a grid of the window as its print preview does.
    void Imprimir(ui::ReportGrid& grilla, QPrinter& printer);

    QString Modo;
    qint64 Receta_Actual = 0;
    QString Tipo_Seleccion;

    QGroupBox* FrDiet = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdVer = nullptr;
    QGroupBox* FrReceta = nullptr;
    QLineEdit* TxtDes = nullptr;
    QDateEdit* DT = nullptr;
    QCheckBox* ChMs = nullptr;
    QLineEdit* TxtMs = nullptr;
    QLineEdit* TxtMsA = nullptr;
    QCheckBox* ChDelpro = nullptr;
    ui::ReportGrid* ReportA = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;
    QPushButton* CmdHistorial = nullptr;
    QGroupBox* FrHistorial = nullptr;
    ui::ReportGrid* ReportH = nullptr;
    QLineEdit* TxtRec = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QPushButton* CmdCargar_Hist = nullptr;
    QCheckBox* ChExp = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton3 = nullptr;

    // The window opens with the room of its editor, so that it keeps its size as the editor
    // shows; while the editor is hidden the list takes that room.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void armarVentana();
    void armarHistorial();
    void conectar();
    void armarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaReceta>& columnas);
    void llenarLista(ui::ReportGrid& grilla, const QVector<RecetaListada>& recetas, bool conBotones);
    void mostrarFallasPrecio(const QVector<AppError>& fallas);
    void Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    void abrirReceta(ui::Registro* registro);
    void cargarEnEditor(ui::Registro* registro);
    // Loads the selected ration; when the selection is not a ration, says so for the action named.
    bool recetaElegida(const QString& accion);
    bool eliminar(qint64 id);
    void limpiarTextos();
    void mostrarEditor(bool visible);

    // The ingredient grid as lines, and back.
    QVector<ui::Registro*> registrosLineas() const;
    QVector<LineaReceta> lineas() const;
    void escribirLineas(const QVector<LineaReceta>& lineas);
    void reconstruirLineas(const QVector<LineaReceta>& lineas);
    // Shows the lines after an edit, with their totals and the warning it gave.
    void aplicar(const QVector<LineaReceta>& lineas, const ResultadoEdicion& resultado, bool reconstruir);
    void mostrarTotales(const core::TotalesRacion& totales);
    void mostrarBalance(const core::BalanceRacion& balance);
    double nominal() const;
    void ReportA_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportA_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    void moverSeleccionadas(bool arriba);
    void cargarAlimentos();

    QHBoxLayout* paneles_ = nullptr;  // the list, the editor and the history side by side
};

}  // namespace forrax::rations

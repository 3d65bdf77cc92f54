#pragma once

#include <optional>

#include <QDialog>
#include <QString>
#include <QVector>

#include "core/Formato.h"
#include "feeds/ComposicionConcentrado.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Registro;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::feeds {

class PanelHistorial;

// "Alimentos Concentrados": the concentrates and site mixes with their stock, price and
// dry matter, each with its components; adds, modifies, deletes and prints them.
class FrmConcentrados : public QDialog {
    Q_OBJECT
public:
    explicit FrmConcentrados(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar_Conc();
    void Mostrar_Detalles();
    void Setear_Reports();
    // Sorts the composition grid by a column (its index) and redraws it.
    void Arrange(int columna);
    // The concentrate of the first selected list row (a component's row stands for its
    // concentrate); none when nothing is selected.
    std::optional<qint64> idSeleccionado() const;

    void CmdAgregar_Click();
    void CmdModificar_Click();
    void CmdEliminar_Click();
    void CmdImprimir_Click();
    void CmdGrabar_Click();
    void CmdCancelar_Click();
    void CmdSubir_Click();
    void CmdBajar_Click();

    static inline const QString kAgregar = QStringLiteral("agregar");
    static inline const QString kModificar = QStringLiteral("modificar");

    qint64 Id_Actual = 0;  // the concentrate shown
    QString Modo;          // kAgregar, kModificar or empty while browsing

    ui::ReportGrid* ReportConcentrados = nullptr;  // the list, one child row per component
    QHBoxLayout* BotonesLista = nullptr;
    QPushButton* CmdHistorial = nullptr;  // "Historial de Precios y Ms"
    PanelHistorial* FRMatSec = nullptr;
    QPushButton* CmdAgregar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdEliminar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdCargar = nullptr;
    QPushButton* CmdSalir = nullptr;
    QProgressBar* Progreso = nullptr;

    QGroupBox* FrDatos = nullptr;  // "Datos del Concentrado"
    QLineEdit* TxtDescripcion = nullptr;
    QLineEdit* TxtObservacion = nullptr;
    QLineEdit* TxtPrecio = nullptr;
    QLineEdit* TxtAdicionado = nullptr;
    QLineEdit* TxtCodigo = nullptr;
    QCheckBox* ChkMezcla = nullptr;
    ui::ReportGrid* ReportDetalle = nullptr;  // "Detalle de Concentrado"
    QPushButton* CmdSubir = nullptr;
    QPushButton* CmdBajar = nullptr;
    QLineEdit* TxtTotal = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* CmdCancelar = nullptr;

private:
    QWidget* armarDatos();
    void mostrarDatos(bool visible);
    void botonesLista(bool agregar, bool modificar);
    void numeroRechazado();
    std::optional<double> numeroDeCaja(QLineEdit* caja, core::MarcaTecleada marca);
    void seleccionar(qint64 id);

    // The composition grid, its rows in the order shown.
    void armarColumnasDetalle();
    void cargarAlimentosDetalle();
    QVector<ui::Registro*> registrosDetalle() const;
    QVector<FilaDetalle> filasDetalle() const;
    void escribirDetalle(const QVector<FilaDetalle>& filas);
    void reconstruirDetalle(const QVector<FilaDetalle>& filas);
    void actualizarPrecio();
    // The component prices that could not be worked out; each row kept its former price.
    void mostrarFallasPrecio(const QVector<AppError>& fallas);
    void alCambiarDetalle(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void alBotonDetalle(ui::Fila* fila, ui::Columna* columna);
    void moverSeleccionada(int (*mover)(QVector<FilaDetalle>&, int));
};

}  // namespace forrax::feeds

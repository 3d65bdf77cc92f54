#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

#include "platform/ui/WindowErrors.h"
#include "stock/Vales.h"

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forrax::ui {
struct CambioValor;
class Columna;
class Fila;
class Item;
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::stock {

// What the inflow and the outflow voucher windows share: the header boxes, the lines grid
// with its editing, row buttons and totals, loading a voucher, saving, clearing and the
// close check. Each window says its kind and how a new voucher is confirmed.
class FrmVale : public QDialog {
    Q_OBJECT
public:
    qint32 Id_Movimiento = 0;  // the voucher to edit; 0 for a new one
    QString Modo;              // "modificar" while a stored voucher is edited
    int Modificado = 0;        // 1 while the grid holds changes not saved

    void Form_Load();
    void CmdGrabar_Click();
    void CmdCancelar_Click();
    void Totalizar();

    QGroupBox* CmdCan = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* TxtComp = nullptr;
    QLineEdit* TxtDesc = nullptr;
    QDateEdit* DT = nullptr;
    QGroupBox* FrDet = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdsalir = nullptr;

    void done(int resultado) override;

protected:
    FrmVale(const QString& ventana, const QString& titulo, const QString& grupo, QWidget* parent);

    virtual ClaseVale clase() const = 0;
    // Runs last when the window opens for a new voucher.
    virtual void alAbrir() {}
    // A stored voucher is being loaded: the window shows its kind.
    virtual void mostrarClase(ClaseVale) {}
    // Asks before a new voucher is stored.
    virtual bool confirmarNuevo(const QString& numero) = 0;
    virtual bool usarFifo() const { return false; }
    // Whether the voucher may be stored with the stock it leaves; asks when in doubt.
    virtual bool aceptarStock(const Vale&) { return true; }

    // The number box for the kind: the purchase mask, empty, or the next number of the series.
    void mostrarNumero();
    // The user chose to store the number although another voucher has it: it is saved as
    // it stands, never moved on to a free one.
    void conservarNumero() { numeroPropuesto_.clear(); }
    QGridLayout* cabecera() const { return cabecera_; }
    const ui::WindowErrors& errores() const { return errores_; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Setear_Report();
    void Modificar();
    void TxtComp_LostFocus();
    void TxtComp_Enter();
    void agregarRegistro(int posicion, const QStringList& celdas);
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void Report_ValueChanged(ui::Fila* fila, ui::Columna* columna);
    void Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    QVector<QStringList> celdas() const;
    Vale vale() const;

    ui::WindowErrors errores_;
    QGridLayout* cabecera_ = nullptr;
    QString numeroPropuesto_;  // the next number of the series as the number box last showed it
};

}  // namespace forrax::stock

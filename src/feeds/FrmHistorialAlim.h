#pragma once

#include <optional>

#include <QDialog>

#include "feeds/HistorialPrecios.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace forrax::ui {
class Fila;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::util {
class PrintListView;
}

namespace forrax::feeds {

// "Historial de Precios X Alimentos": the price rows of one feed, optionally within a
// period; one of them can be made the current price, corrected or deleted, and the
// list printed. Modal.
class FrmHistorialAlim : public QDialog {
    Q_OBJECT
public:
    explicit FrmHistorialAlim(QWidget* parent = nullptr);

    // Fills the feed chooser and lists the feed whose history was seen last.
    void Form_Load();
    void CmdListar_Click();
    void CmdVigente_Click();
    void cmdEliminar_Click();
    void CmdModificar_Click();
    void cmdgrabar_Click();
    void CmdImprimir_Click();
    void cmdcancelar_Click();
    // Prints the list on a printer the caller has set up.
    void Imprimir(QPrinter& printer);

    // The feed listed; 0 while none is chosen.
    qint64 alimento() const { return alimento_; }

    QComboBox* CmbAlim = nullptr;
    QCheckBox* ChFec = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    ui::ReportGrid* ListPre = nullptr;
    QPushButton* cmdlistar = nullptr;
    QPushButton* CmdVigente = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* cmdsalir = nullptr;

    QGroupBox* FRMod = nullptr;  // the correction panel
    QLineEdit* TxtFec = nullptr;
    QLineEdit* txtpre = nullptr;
    QCheckBox* ChMod = nullptr;
    QDateEdit* DtD = nullptr;
    QDateEdit* DtH = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* CmdCerr = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construirLista();
    void construirCorreccion();
    void Cargar_Ali();
    void CmbAlim_Click(int indice);
    // The row the single-row commands act on: the focused one when selected, else the first selected.
    std::optional<Periodo> periodoListado() const;

    qint64 alimento_ = 0;
    qint64 precioEnCorreccion_ = 0;  // the row the correction panel was opened on
    util::PrintListView* printLV = nullptr;
};

}  // namespace forrax::feeds

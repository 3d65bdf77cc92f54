/*
 * Declares a Qt dialog whose load, click and grid handlers are ordinary methods and whose widgets
 * are public pointers that start null. The grid and history types are only forward declared, which
 * is enough for pointers and references and spares includers their headers.
 */
#pragma once

#include <optional>

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
class SelectorColumnas;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::feeds {

class PanelHistorial;

// "Alimentos": the feed catalogue, edited in its grid and saved all at once.
class FrmAlimentos : public QDialog {
    Q_OBJECT
public:
    explicit FrmAlimentos(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar_Alimentos();
    void cmdagregar_Click();
    void CmdGrabar_Click();
    void cmdcancelar_Click();
    void cmdBorrar_Click();
    void CmdImprimir_Click();

    QGroupBox* FrameLista = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* cmdBorrar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdColumn = nullptr;
    QPushButton* CmdHistorial = nullptr;
    QPushButton* cmdsalir = nullptr;
    ui::SelectorColumnas* Columnas = nullptr;
    PanelHistorial* FRMatSec = nullptr;

private:
    // cambio is a non-const reference, so the handler can answer the grid through it.
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::Item* item, ui::CambioValor& cambio);
    void Report_EditButton(ui::Fila* fila, ui::Columna* columna);
    void estadoInicial();
    void Abrir_Seteos();
    void Guardar_Seteos();
    // An empty optional means no feed is chosen, so callers must test it before using the id.
    std::optional<qint64> alimentoElegido() const;
    QString archivoSeteos() const;
};

}  // namespace forrax::feeds

#pragma once

#include <QDialog>
#include <QString>

#include "reports/PestanasInforme.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace forrax::reports {

// What the feeding reports' windows share: a filter with a list and a range of days
// at the left, which folds away, the grid and the chart on two tabs, and the buttons that
// export the grid, print the tab in front and close. The window opens as large as the
// work area allows.
class VentanaInforme : public QDialog {
    Q_OBJECT
public:
    // `etiqueta` heads the filter's list; `archivo` is the name the export proposes.
    VentanaInforme(QWidget* parent, const QString& nombre, const QString& titulo, const QString& etiqueta,
                   const QString& archivo);

    // The tab in front: the grid with its header and footers, or the chart on a
    // landscape sheet.
    void Imprimir(QPrinter& printer);


    QGroupBox* FrFiltro = nullptr;
    QToolButton* cmdcer = nullptr;  // folds the filter panel away, to give the grid the width
    QLabel* LblFiltro = nullptr;
    QComboBox* CmbFiltro = nullptr;
    QPushButton* CmdVer = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    PestanasInforme* Tabb = nullptr;
    ui::ReportGrid* Report = nullptr;
    chart::ChartView* Chart = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

protected:
    // The filter's column, where a window adds its own controls before the button.
    QVBoxLayout* capaFiltro() const { return capaFiltro_; }
    // The heading of the printed grid: "<caption> - Desde: <day> Hasta: <day>".
    virtual QString encabezado() const;
    // "Desde: <day> Hasta: <day>"
    QString rangoImpreso() const;
    // The dates of the range a report opens on: the week up to the latest day with trips.
    void ponerRangoInicial();
    // Whether the chosen range holds trips; when it holds none, the grid and the chart are
    // emptied and the window says so.
    bool rangoConViajes();
    // Every group row of the grid open, or every one closed.
    void expandirGrupos(bool abiertos);

private:
    void CmdExportar_Click();
    void CmdImprimir_Click();

    QVBoxLayout* capaFiltro_ = nullptr;
    QString archivo_;
    QString archivoExportado_;
};

}  // namespace forrax::reports

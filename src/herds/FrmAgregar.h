#pragma once

#include <QDialog>
#include <QVector>

#include "herds/ListasSimples.h"

class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::herds {

// "Agregar": one list of (id, name) rows (shifts, scenarios, activities), edited in
// its grid. The changes of one opening are kept by the window and written all together
// by "Grabar", in one transaction; any other way of closing leaves the table as it was.
class FrmAgregar : public QDialog {
    Q_OBJECT
public:
    explicit FrmAgregar(QWidget* parent = nullptr);

    // Opens on the table named, which must be one of the editable lists.
    void Form_Load(const QString& Tabla_Agregar);
    void Uno_Nuevo();
    void cmdgrabar_Click();

    ui::ReportGrid* Report = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;

protected:
    // `ventana`: the name the error texts give the window.
    FrmAgregar(const QString& ventana, QWidget* parent);

private:
    void Cargar_DATOS();
    void agregarFila(const FilaLista& fila);
    void Report_ItemButtonClick(ui::Fila* fila, ui::Item* item);
    void report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    QVector<FilaLista> filasDeLaGrilla() const;

    QString ventana_;
    const TablaLista* tabla_ = nullptr;
    QVector<FilaLista> actividades_;
    QVector<qint64> eliminadas_;
    QVector<FilaLista> cargadas_;  // the rows as loaded: any difference is an edit not saved
};

// "Agregar Categorias de Hacienda": the animal categories with their daily gain.
class FrmCategorias : public FrmAgregar {
    Q_OBJECT
public:
    explicit FrmCategorias(QWidget* parent = nullptr) : FrmAgregar(QStringLiteral("FrmCategorias"), parent) {}
};

// "Agregar Corral": the pens with the activity each serves.
class FrmCorrales : public FrmAgregar {
    Q_OBJECT
public:
    explicit FrmCorrales(QWidget* parent = nullptr) : FrmAgregar(QStringLiteral("FrmCorrales"), parent) {}
};

}  // namespace forrax::herds

#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QVector>

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/FilasGrilla.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/VistaGrilla.h"

namespace forrax::ui {

// Everything a grid holds, without any widget: columns, records and summary
// records, the sort and grouping orders, the text filter and the displayed rows.
// Changes to records, orders and the filter show only at populate().
class DatosGrilla : public QObject {
    Q_OBJECT
public:
    explicit DatosGrilla(QObject* parent = nullptr);
    ~DatosGrilla() override;

    // Columns
    Columna* addColumn(int itemIndex, const QString& caption, int width, bool resizable = true);
    int columnCount() const { return int(columnas_.size()); }
    Columna* column(int index) const;  // by collection index; none out of range
    std::shared_ptr<Columna> columnaCompartida(int index) const;
    Columna* findColumn(const QString& caption) const;  // the first with that caption
    QVector<Columna*> columnsInDisplayOrder() const;
    void clearColumns();  // also empties the sort and grouping orders
    // The column that shows the expand button and indents child rows.
    void setTreeColumn(Columna* columna);
    Columna* treeColumn() const { return arbol_.get(); }

    // Records
    ListaRegistros& records() { return registros_; }
    const ListaRegistros& records() const { return registros_; }
    ListaRegistros& summaryRecords() { return resumen_; }
    const ListaRegistros& summaryRecords() const { return resumen_; }
    void clearRecords();  // the summary records too

    // Options
    bool allowEdit() const { return permiteEditar_; }
    void setAllowEdit(bool on) { permiteEditar_ = on; }
    bool isFooterVisible() const { return pieVisible_; }
    void setFooterVisible(bool on);
    const QString& textFilter() const { return filtro_; }
    void setTextFilter(const QString& texto) { filtro_ = texto; }

    // Sorting and grouping; without a direction the column's own is used.
    void clearSortOrder() { orden_.clear(); }
    void addSortColumn(Columna* columna);
    void addSortColumn(Columna* columna, bool ascending);
    QVector<Columna*> sortOrder() const;
    void clearGroupOrder() { grupos_.clear(); }  // leaves the columns hidden
    void addGroupColumn(Columna* columna);         // hides the column
    void addGroupColumn(Columna* columna, bool ascending);
    void removeGroupColumn(Columna* columna);      // shows the column again
    QVector<Columna*> groupOrder() const;
    // What each group row tells of its records, worked out again at every populate.
    void setGroupSummary(ResumenGrupo resumen) { resumenGrupo_ = std::move(resumen); }

    // Displayed rows
    void populate();
    // Shows the records appended from `primero` on since the last populate: added after
    // the last row, or a populate when the rows are sorted, grouped or filtered.
    void populateAppended(int primero);
    int rowCount() const { return filas_.count(); }
    Fila* row(int i) const { return filas_.at(i); }  // none past the end
    QVector<std::shared_ptr<Fila>> rows() const { return filas_.todas(); }
    QVector<std::shared_ptr<Fila>> selectedRows() const { return filas_.seleccionadas(); }
    void clearSelection() { filas_.limpiarSeleccion(); }
    Fila* focusedRow() const { return filas_.actual(); }
    void setFocusedRow(Fila* fila) { filas_.fijarActual(fila); }
    FilasGrilla& filas() { return filas_; }
    const FilasGrilla& filas() const { return filas_; }
    FilasGrilla& filasResumen() { return filasResumen_; }

    VistaGrilla vista(DetalleVista detalle = DetalleVista::Todo) const;

    // Whether the user may edit the item of this row under this column.
    bool esEditable(const Fila* fila, const Columna* columna) const;
    // Whether the user may tick its check box.
    bool esMarcable(const Fila* fila, const Columna* columna) const;
    Item* itemEn(const Fila* fila, const Columna* columna) const;

signals:
    void antesDeAgregarColumna(int index);
    void columnaAgregada(int index);
    void antesDeQuitarColumnas(int cuantas);
    void columnasQuitadas();
    void columnaCambiada(int index);
    void posicionesCambiadas();
    void pieCambiado();

private:
    friend class Columna;
    int posicionDe(const Columna* columna) const { return int(posiciones_.indexOf(columna->index())); }
    void mover(Columna* columna, int posicion);
    std::shared_ptr<Columna> compartida(Columna* columna) const;

    std::vector<std::shared_ptr<Columna>> columnas_;
    QVector<int> posiciones_;  // collection indices, left to right
    std::shared_ptr<Columna> arbol_;
    ListaRegistros registros_;
    ListaRegistros resumen_;
    QVector<ClaveOrden> orden_;
    QVector<ClaveOrden> grupos_;
    QString filtro_;
    ResumenGrupo resumenGrupo_;
    bool permiteEditar_ = false;
    bool pieVisible_ = false;
    FilasGrilla filas_;
    FilasGrilla filasResumen_;
};

}  // namespace forrax::ui

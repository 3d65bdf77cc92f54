#pragma once

#include <memory>

#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include "platform/ui/grid/CambioValor.h"
#include "platform/ui/grid/DatosGrilla.h"
#include "platform/ui/grid/DelegadoGrilla.h"
#include "platform/ui/grid/TotalesGrilla.h"

class QModelIndex;
class QTimer;
class QTreeView;

namespace forrax::ui {

class ArbolGrilla;
class CajaAgrupar;
class ModeloGrilla;
class PieGrilla;

// The grid of the program's windows: columns, records with child records, summary
// records, grouping (by code and by the group-by box, each group row with its own
// summary), footer and group totals of marked columns, sorting, a text filter, a
// footer row, in-place editing with a change hook, check boxes and buttons in cells.
// Records, orders and the filter show at populate(); changes of an item's value or
// look show at the next redraw(). Changes made by code raise no notification.
//
// Every pointer a notification hands over stays valid while the handler runs, even
// when the handler clears, rebuilds or repopulates the grid.
class ReportGrid : public QWidget {
    Q_OBJECT
public:
    // Reasons of columnOrderChanged. Only a user's action raises it.
    static constexpr int kAgregadaAlAgrupamiento = 4098;
    static constexpr int kQuitadaDelAgrupamiento = 4100;

    explicit ReportGrid(QWidget* parent = nullptr);
    ~ReportGrid() override;

    // Columns
    Columna* addColumn(int itemIndex, const QString& caption, int width, bool resizable = true)
    {
        return datos_.addColumn(itemIndex, caption, width, resizable);
    }
    int columnCount() const { return datos_.columnCount(); }
    Columna* column(int index) const { return datos_.column(index); }
    Columna* findColumn(const QString& caption) const { return datos_.findColumn(caption); }
    void clearColumns() { datos_.clearColumns(); }
    void setTreeColumn(Columna* columna) { datos_.setTreeColumn(columna); }

    // Records
    ListaRegistros& records() { return datos_.records(); }
    const ListaRegistros& records() const { return datos_.records(); }
    ListaRegistros& summaryRecords() { return datos_.summaryRecords(); }
    void clearRecords() { datos_.clearRecords(); }

    // Look and options
    void setIcons(const QVector<QIcon>& iconos);  // icon n is iconos[n - 1]
    void appendIcons(const QVector<QIcon>& iconos);
    void setAllowEdit(bool on) { datos_.setAllowEdit(on); }
    void setMultipleSelection(bool on);
    void setFooterVisible(bool on) { datos_.setFooterVisible(on); }
    void setGroupByBoxVisible(bool on);
    void applyStandardLook();

    // Displayed rows
    void populate();
    // Shows the records appended from `primero` on since the last populate, for a list
    // that fills while the user already sees its first rows; totals are not made again.
    void populateAppended(int primero);
    void redraw();
    int rowCount() const { return datos_.rowCount(); }
    // The height that shows `filas` rows with the header and the parts shown below them.
    int heightForRows(int filas) const;
    Fila* row(int i) const { return datos_.row(i); }
    QVector<std::shared_ptr<Fila>> rows() const { return datos_.rows(); }

    // Sorting, grouping, filter
    void clearSortOrder() { datos_.clearSortOrder(); }
    void addSortColumn(Columna* columna) { datos_.addSortColumn(columna); }
    void addSortColumn(Columna* columna, bool ascending) { datos_.addSortColumn(columna, ascending); }
    QVector<Columna*> sortOrder() const { return datos_.sortOrder(); }
    // What a click on a column's caption does in the lists: sorts by that column
    // alone, ascending, or the other way when the list is sorted by it already.
    void sortByToggling(Columna* columna);
    void clearGroupOrder() { datos_.clearGroupOrder(); }
    void addGroupColumn(Columna* columna) { datos_.addGroupColumn(columna); }
    void addGroupColumn(Columna* columna, bool ascending) { datos_.addGroupColumn(columna, ascending); }
    QVector<Columna*> groupOrder() const { return datos_.groupOrder(); }
    // Groups by one more column as a drop on the group-by box does (its totals to come),
    // without the notification: for a window that groups from a list of its own.
    void groupBy(Columna* columna);
    // A text after each group row's caption that sums up the top-level records of the
    // group, such as their count; kept up to date by every populate, whoever groups.
    void setGroupSummary(ResumenGrupo resumen) { datos_.setGroupSummary(std::move(resumen)); }
    void setTextFilter(const QString& texto) { datos_.setTextFilter(texto); }
    QString textFilter() const { return datos_.textFilter(); }

    // Totals. The rules tell which columns add up; the footer shows the grand totals
    // and every innermost group ends with a bold "TOTAL GRUPAL" row, made in one pass
    // over the stored values. A change of grouping makes the group totals again a
    // moment later, once for any number of changes in that moment.
    void setTotals(ReglasTotales reglas);
    const ReglasTotales& totals() const { return totales_; }
    void updateFooterTotals();
    void scheduleGroupTotals();
    // The group totals now: the old ones go, the rows are rebuilt once.
    void updateGroupTotals();
    QTimer* groupTotalsTimer() const { return temporizador_; }
    // Fills the grid with a table: one column per caption (its marks tell its totals,
    // a marked one is right-aligned), one record per row of values in column order,
    // the footer with its grand totals; the rows show at once.
    void loadTable(const QStringList& captions, const QVector<QVector<QVariant>>& filas, NumerosTotales numeros);

    // Selection, focus, editing
    QVector<std::shared_ptr<Fila>> selectedRows() const { return datos_.selectedRows(); }
    void clearSelection() { datos_.clearSelection(); }
    Fila* focusedRow() const { return datos_.focusedRow(); }
    // The row a button acts on: the focused row when it is selected, else the first
    // selected row; none when no row is selected.
    Fila* chosenRow() const;
    void setFocusedRow(Fila* fila) { datos_.setFocusedRow(fila); }
    void ensureVisible(Fila* fila);
    void editCell(Fila* fila, Columna* columna);
    void endEdit();
    bool isEditing() const;

    // Wide enough that, sharing the width in proportion, every shown column has room
    // for what its rows show; high enough for a screenful of rows.
    QSize sizeHint() const override;

    VistaGrilla vista(DetalleVista detalle = DetalleVista::Todo) const { return datos_.vista(detalle); }
    DatosGrilla& datos() { return datos_; }
    const DatosGrilla& datos() const { return datos_; }
    QTreeView* vistaFilas() const;  // the view of the rows, where the user clicks
    CajaAgrupar* cajaAgrupar() const { return caja_; }

signals:
    void editStarted(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item);
    void valueChanging(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item,
                       forrax::ui::CambioValor& cambio);
    void valueChanged(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item);
    void itemChecked(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item);
    void itemButtonClicked(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item, int boton);
    void editButtonClicked(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item);
    void itemClicked(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item);
    void rowDoubleClicked(forrax::ui::Fila* fila, forrax::ui::Columna* columna, forrax::ui::Item* item);
    void columnClicked(forrax::ui::Columna* columna);
    void selectionChanged();
    void keyPressed(int tecla, Qt::KeyboardModifiers teclas);
    void keyReleased(int tecla, Qt::KeyboardModifiers teclas);
    void mouseReleased(Qt::MouseButton boton, Qt::KeyboardModifiers teclas, QPoint punto);
    void columnOrderChanged(forrax::ui::Columna* columna, int motivo);
    // The group totals were made again (none when the grid is not grouped).
    void groupTotalsUpdated();
    // A record marked as having its children pending is being expanded for the first
    // time: the handler adds its child records now (none when it has none).
    void childrenRequested(forrax::ui::Registro* registro);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // What a notification hands over, held until the handler has returned.
    struct Celda {
        std::shared_ptr<Fila> fila;
        std::shared_ptr<Columna> columna;
        Item* item = nullptr;
    };
    Celda celda(int fila, int columna) const;

    void conectar();
    void ajustarAnchos();
    QVector<int> anchosDeColumnas(const QVector<Columna*>& visibles) const;
    int anchoDeFilas(int columna) const;
    int anchoDelTitulo(int columna) const;
    void ajustarColumnas();
    void ajustarResumen();
    void aplicarSeleccion();
    void actualizarCaja();
    void agruparPorUsuario(Columna* columna);
    void desagruparPorUsuario(int posicion);
    bool comenzarEdicion(const QModelIndex& index);
    void confirmarEdicion(const QModelIndex& index, const QString& texto);
    void alSoltarClic(int fila, int columna, DelegadoGrilla::Zona zona, Qt::MouseButton boton,
                      Qt::KeyboardModifiers teclas, QPoint punto);

    DatosGrilla datos_;
    QVector<QIcon> iconos_;
    CajaAgrupar* caja_ = nullptr;
    ModeloGrilla* modelo_ = nullptr;
    ModeloGrilla* modeloResumen_ = nullptr;
    ArbolGrilla* arbol_ = nullptr;
    ArbolGrilla* resumen_ = nullptr;
    PieGrilla* pie_ = nullptr;
    QTimer* temporizador_ = nullptr;
    ReglasTotales totales_;
    bool hayTotales_ = false;
    bool sincronizando_ = false;  // the view follows the rows: its selection signals are not the user's
    bool ajustando_ = false;
    mutable QHash<int, int> anchosMedidos_;  // by column: the width its first rows show
    bool anexando_ = false;  // rows are being added after the last one
    int columnaArrastrada_ = -1;
    QPoint inicioArrastre_;
    bool arrastrando_ = false;
};

}  // namespace forrax::ui

#pragma once

#include <QVector>
#include <QWidget>

#include "report_designer/ReglasDisenador.h"
#include "report_designer/ReglasFiltros.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::report_designer {

// One option's tab of the designer: its name, the buttons that open its SQL and its
// drill-down query in the SQL test window, its filters, its grouping, its automatic totals
// and its chart. Widgets only: what it shows comes in and goes out as plain lists.
class PaginaOpcion : public QWidget {
    Q_OBJECT
public:
    explicit PaginaOpcion(QWidget* parent = nullptr);

    void mostrarFiltros(const QVector<FilaFiltro>& filas);
    // The filter rows in the order shown.
    QVector<FilaFiltro> filtros() const;
    // Whether each filter row, in the order shown, is selected.
    QVector<bool> filtrosElegidos() const;
    void mostrarListas(const ListasOpcion& listas);
    ListasOpcion listas() const;

    QLineEdit* TxtNomOp = nullptr;
    QPushButton* CmdProbar1 = nullptr;
    ui::ReportGrid* ReportF1 = nullptr;
    QPushButton* CmdUp = nullptr;
    QPushButton* CmdDown = nullptr;
    ui::ReportGrid* ReportA = nullptr;
    QCheckBox* CHAgru = nullptr;
    ui::ReportGrid* ReportY = nullptr;
    QComboBox* CmbTipo = nullptr;
    QComboBox* CmbOrd = nullptr;
    QPushButton* CmdProbar2 = nullptr;

signals:
    // The author changed something of the option.
    void cambiado();
    // The button of a filter row's cell was pressed: its row as shown and its column.
    void botonFiltro(int fila, int columna);

private:
    void armarFiltros();
    void armarTotales();
};

}  // namespace forrax::report_designer

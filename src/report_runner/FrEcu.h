#pragma once

#include <vector>

#include <QDialog>

#include "report_runner/ReglasEcuacion.h"

class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::report_runner {

// The expression editor of a report's option: a row per result column with its caption
// and its expression ("Calculo"), which the user types. "Validar" stores every changed
// expression with the report and closes; "Cerrar", Escape or the title bar close it
// without storing, asking first when an expression was edited.
class FrEcu : public QDialog {
    Q_OBJECT
public:
    explicit FrEcu(QWidget* parent = nullptr);

    // Lists the columns of option `opcion` (0 to 2) of the report stored under `idReporte`.
    void cargar(qint64 idReporte, int opcion, const std::vector<ColumnaEcuacion>& columnas);
    void CmdSel_Click();

    ui::ReportGrid* ReportY = nullptr;
    QPushButton* CmdSel = nullptr;
    QPushButton* PushButton2 = nullptr;

signals:
    // "Validar" stored these changes; every column with a text in `expresiones` is now an
    // expression column.
    void validado(const forrax::report_runner::Validacion& validacion);

private:
    QStringList calculos() const;

    qint64 idReporte_ = 0;
    int opcion_ = 0;
    std::vector<ColumnaEcuacion> columnas_;
};

}  // namespace forrax::report_runner

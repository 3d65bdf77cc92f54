#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QVector>

namespace forrax::ui {
class Registro;
class ReportGrid;
class WindowErrors;
}  // namespace forrax::ui

namespace forrax::herds {

// The rows of the list editors: the first item holds the stored id, or nothing for a row
// not yet stored, which shows no id until the database gives it one.
ui::Registro* agregarRegistro(ui::ReportGrid& grilla, const std::optional<qint64>& id);
std::optional<qint64> idDeRegistro(const ui::Registro& registro);

// Takes a row out of the grid and, when it is stored, notes its id for the next save;
// a stored row `motivo` gives a reason for stays, and the reason is shown.
void quitarRegistro(ui::ReportGrid& grilla, ui::Registro& registro, const std::function<QString(qint64)>& motivo,
                    QVector<qint64>& eliminados, const ui::WindowErrors& errores);

}  // namespace forrax::herds

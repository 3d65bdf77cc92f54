#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace forrax::report_designer {

// The most fields the SQL test window lists.
constexpr int kMaxCamposPrueba = 100;

// The outcome of the test window's last listing, as the window keeps it.
inline const QString kPruebaExitosa = QStringLiteral("EXITOSA");
inline const QString kPruebaErronea = QStringLiteral("ERRONEA");

// A column whose name holds an apostrophe is summed in the test window's footer (and
// right-aligned); every other column is listed as it comes.
bool columnaTotalizada(const QString& nombre);

// Raises the error of a listing with more fields than the window takes.
void comprobarCampos(const QStringList& columnas);

// The footer of a listing: "TOTAL GENERAL" under the first column, and under every
// summed column its total as "#,##0.00" (a summed first column shows its total instead).
// Empty cells add nothing; a value that is not a number raises error 13.
QStringList pieDePrueba(const QStringList& columnas, const QVector<QVector<QVariant>>& filas);

}  // namespace forrax::report_designer

#pragma once

#include <optional>

#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// The first entry of a filter list, which sets no condition.
inline const QString kTodos = QStringLiteral("Todos...");

// An entry of a filter list: its text and, for the operators, the user's id.
struct OpcionFiltro {
    QString texto;
    QVariant dato{};
};

// The filter lists of the audit, each in its order and with "Todos..." first where the
// list offers it.
QVector<OpcionFiltro> listaRodeos(db::Conexion& conexion);
QVector<OpcionFiltro> listaRecetas(db::Conexion& conexion);
QVector<OpcionFiltro> listaTurnos(db::Conexion& conexion);
QVector<OpcionFiltro> listaEscenarios(db::Conexion& conexion);
QVector<OpcionFiltro> listaAlimentos(db::Conexion& conexion);
QVector<OpcionFiltro> listaOperarios(db::Conexion& conexion);

// The herd of that description; none when no herd has it.
std::optional<qint64> rodeoDe(db::Conexion& conexion, const QString& descripcion);

// Whether a list's text sets a condition: neither empty nor "Todos...".
bool filtra(const QString& texto);

}  // namespace forrax::audit

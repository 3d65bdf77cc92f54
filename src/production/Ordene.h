#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// A herd that takes imported production, with the codes of its groups in the herd program.
struct RodeoConCodigos {
    QString id;
    QStringList codigos;
};
// The herds whose import codes are not empty, by id: the codes are `consumo` cut at every
// "," and trimmed.
QVector<RodeoConCodigos> rodeosConCodigos(db::Conexion& conexion);

} // namespace forrax::production

#pragma once

#include <QString>
#include <QVariantList>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

struct Empresa;

// The 45 values of the company settings row, by position.
QVariantList valoresEmpresa(const Empresa& empresa);

// What is wrong with the settings typed, "" when nothing is: day limits not
// negative, score thresholds from 0 to 10 in their order, minutes between automatic
// downloads from 1 to 1440 when they are on, days between backups from 1 to 365
// when backups are on.
QString validarEmpresa(const Empresa& empresa);

// Stores the company settings row and the option flags in one transaction.
void guardarEmpresa(db::Conexion& conexion, const Empresa& empresa);

}  // namespace forrax::core

#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "reports/ReglasBonificacion.h"

namespace forrax::core {
struct Empresa;
}
namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

struct OperarioBonificacion {
    qint64 id = 0;
    QString nombre{};  // "Apellido Nombre"
};

// The days from `desde` to the whole of `hasta`, and one operator or every one (0).
struct FiltroBonificacion {
    QDate desde{};
    QDate hasta{};
    qint64 operario = 0;
};

// One operator's work over the days: the trips in which he loaded and in which he
// unloaded, and his scored loads and unloads by class.
struct ResultadoOperario {
    OperarioBonificacion operario{};
    int viajesCarga = 0;
    int viajesDescarga = 0;
    Conteo cargas{};
    Conteo descargas{};
};

// The users marked as operators, by surname and name.
QVector<OperarioBonificacion> operariosBonificacion(db::Conexion& c);

// Every chosen operator's trips and classes, an operator with no trip with zeros. A load
// is scored with its feed's strictness and classed on that score, an unload plainly; a
// feed without strictness, real kilograms of 0 and suggested ones of 0 or less are not
// scored. Four grouped or plain queries whatever the number of days and operators.
QVector<ResultadoOperario> leerBonificacion(db::Conexion& c, const FiltroBonificacion& filtro, Limites limites);

// The limits of the classes: the score bands the trip audit uses ("Bien" from its lowest
// good score, "Regular" from its lowest regular one).
Limites limitesDeEmpresa(const core::Empresa& empresa);

// The six amounts, kept in "Bonificacion.ini" of the program's folder ("BienC:" … "MalD:").
struct ImportesBonificacion {
    Importes cargas{};
    Importes descargas{};
};
ImportesBonificacion leerImportes(const QString& carpeta);
void guardarImportes(const QString& carpeta, const ImportesBonificacion& importes);

}  // namespace forrax::reports

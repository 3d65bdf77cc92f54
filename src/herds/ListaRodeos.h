#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include "herds/GuardadoRodeo.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::herds {

// A herd as the herd list shows it, with the names of its category, activity and pen
// ("No Categorizado", "Sin Actividad", "Sin Corral asignado" for ids that match nothing).
struct RodeoListado {
    QString id{};
    QString descripcion{};
    QString categoria{};
    QString actividad{};
    QString corral{};
    qint64 cabezas = 0;
    qint64 prioridad = 0;
    QString consumo{};
    bool produceLeche = false;
    bool entrega = false;
    int idCategoria = 0;
    int idActividad = 0;
    int idCorral = 0;
};

// Every herd, in the numeric order of its id, in one query.
QVector<RodeoListado> Cargar_Datos(db::Conexion& conexion);

// An entry of a list the herd window chooses from.
struct Opcion {
    qint64 id = 0;
    QString descripcion{};
};
QVector<Opcion> categorias(db::Conexion& conexion);
QVector<Opcion> actividades(db::Conexion& conexion);
QVector<Opcion> corrales(db::Conexion& conexion, qint64 idActividad);
QVector<Opcion> escenarios(db::Conexion& conexion);
QVector<Opcion> turnos(db::Conexion& conexion);

// The herd's bunk readings in the order they were saved.
QVector<LecturaRodeo> lecturasDe(db::Conexion& conexion, const QString& idRodeo);

// The herd's unloads as distribution rows, by time; an unload whose ration is gone is not shown.
QVector<FilaDistribucion> distribucionDe(db::Conexion& conexion, const QString& idRodeo);

// The herd's readings with, for each scenario the distribution names, the kilograms of
// dry matter per head that the stored rations of its rows give (kgCabezaPorEscenario);
// the other readings as they are.
QVector<LecturaRodeo> lecturasDesdeRaciones(db::Conexion& conexion, QVector<LecturaRodeo> lecturas,
                                            const QVector<FilaDistribucion>& distribucion);

// Every ration by name with its dry matter in percent as the one ration arithmetic gives it
// from its stored lines, balanced to its nominal in memory only: showing a herd writes nothing.
struct ValorReceta {
    qint64 id = 0;
    QString descripcion{};
    double ms = 0;  // 0: the ration weighs nothing as fed
};
QVector<ValorReceta> Cargar_Recetas(db::Conexion& conexion);

// The priority proposed for a new herd: one above the highest, 1 with no herd.
qint64 prioridadPropuesta(db::Conexion& conexion);

// The edits of the herd list, each written at once; a new priority becomes the unloading
// order of the herd's planned unloads too. False, with nothing written, when the herd is
// no longer stored (deleted meanwhile from another window or computer).
bool guardarCabezas(db::Conexion& conexion, const QString& idRodeo, qint64 cabezas);
bool guardarPrioridad(db::Conexion& conexion, const QString& idRodeo, qint64 prioridad);

}  // namespace forrax::herds

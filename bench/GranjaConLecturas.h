/*
 * Builds, by arithmetic on row numbers alone, a farm that comes out the same on each run. granja()
 * is the way in: its first call fills the catalogues, the prescriptions and then the readings with
 * INSERT … SELECT over numeros(), and later calls get the open connection back. Planned trips,
 * their operators and the readings are each worked out from the same trip number instead of being
 * looked up, so a changed formula or count must be carried to the others.
 */
#pragma once

// The generated farm with five years of trip readings: each day two prescriptions sent (the
// second one followed) of 20 planned trips in two scenarios with 3 operators each, 20 trips
// of 10 loads and 6 unloads, times as the tablets write them ("HH:mm"), 30 operators,
// 300 feeds (strictness 1 to 10), 200 herds.

#include <QDate>
#include <QString>

#include "platform/db/Conexion.h"

#include "GranjaGenerada.h"

namespace granja_lecturas {

inline constexpr int kViajesPorDia = 20;
inline constexpr int kAlimentosPorViaje = 10;
inline constexpr int kDescargasPorViaje = 6;
// The operator formulas also multiply the trip number by a literal 3, so this value can't change
// alone.
inline constexpr int kOperariosPorViaje = 3;
inline constexpr int kAlimentos = 300;
inline constexpr int kOperarios = 30;
inline constexpr int kRodeos = 200;

inline const QDate kHoy(2026, 12, 1);
inline const QDate kPrimerDia = kHoy.addYears(-5);
// 1826, leap day included. Day numbers run from 0 to kDias - 1, so the last day with data is the
// one before kHoy.
inline const int kDias = int(kPrimerDia.daysTo(kHoy));

// The day `dia` (a column or expression) as a date text.
inline QString fechaDelDia(const QString& dia)
{
    // The parentheses round %2 matter: in SQLite || binds tighter than /, so a bare "i / 2" would
    // be torn apart.
    return QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(kPrimerDia.toString(Qt::ISODate), dia);
}

// The operator of the trip's planned trip `t` that makes its row `k`: most rows by one of
// the trip's three operators, the last by someone not sent with it.
inline QString operarioDeFila(const QString& t, const QString& k, int filas)
{
    // Trip 0 was sent with operators 1, 2 and 3; rows 0 to 8 of its ten loads rotate through them
    // and row 9 gives 1 + 5 = 6, who belongs to trip 1. The first .arg fills two markers at once
    // and the next two take %3 and %4, so `t` and `k` must hold no % marker of their own.
    return QStringLiteral("1 + ((%1) * 3 + CASE WHEN (%2) = %3 THEN 5 ELSE (%2) % 3 END) % %4")
        .arg(t, k)
        .arg(filas - 1)
        .arg(kOperarios);
}

inline void llenarCatalogos(forrax::db::Conexion& c)
{
    // Ids run from 2 to 300, the same range the loads draw their feeds from.
    c.execute(numeros(kAlimentos - 1) +
              QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, sobrante, "
                             "rigurosidad) SELECT i + 2, printf('Alimento %03d', i + 2), 0.5, -1, 0, 0, 0, "
                             "1 + (i + 2) % 10 FROM n"));
    c.execute(numeros(kOperarios) +
              QStringLiteral("INSERT INTO usuario (id, apellido, nombre, nick, operario) "
                             "SELECT i + 1, 'Operario ' || (i + 1), 'Op', 'op' || (i + 1), -1 FROM n"));
    c.execute(numeros(8) + QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) "
                                          "SELECT i + 1, 'Categoria ' || (i + 1) FROM n"));
    c.execute(numeros(4) + QStringLiteral("INSERT INTO actividad (id, descripcion) "
                                          "SELECT i + 1, 'Actividad ' || (i + 1) FROM n"));
    c.execute(numeros(60) + QStringLiteral("INSERT INTO corral (id_corral, descripcion, id_actividad) "
                                           "SELECT i + 1, 'Corral ' || (i + 1), 1 + i % 4 FROM n"));
    c.execute(numeros(kRodeos) +
              QStringLiteral("INSERT INTO rodeos (id, id_cat, descripcion, cabezas, actividad, corral) "
                             "SELECT CAST(i + 1 AS TEXT), 1 + i % 8, 'Rodeo ' || (i + 1), 80, 1 + i % 4, "
                             "1 + i % 60 FROM n"));
}

// Two prescriptions a day, each with every planned trip of the day and its operators.
inline void llenarPrescripciones(forrax::db::Conexion& c)
{
    // Whole-number division puts rows 0 and 1 on day 0: odd ids are the 05:00 prescriptions, even
    // ids the 11:00 ones.
    c.execute(numeros(kDias * 2) + QStringLiteral("INSERT INTO prescripcion (id, fecha, hora) SELECT i + 1, ") +
              fechaDelDia(QStringLiteral("i / 2")) +
              QStringLiteral(", CASE i % 2 WHEN 0 THEN '05:00' ELSE '11:00' END FROM n"));
    c.execute(numeros(kViajesPorDia) +
              QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, fecha, hora, "
                             "turno, receta, escenario, id_escenario, kilos) "
                             "SELECT p.id, n.i + 1, 'Recria', p.fecha, printf('%02d:00', 6 + n.i / 3), "
                             "CASE n.i % 3 WHEN 0 THEN 'Mañana' WHEN 1 THEN 'Tarde' ELSE 'Noche' END, 1 + n.i % 8, "
                             "CASE n.i % 2 WHEN 0 THEN 'Verano' ELSE 'Base' END, 1 + n.i % 2, 6000 "
                             "FROM prescripcion p, n"));
    // Reads the planned trips just inserted, so it must come after them. The "(enviado)" suffix
    // tells the name sent with the trip from the one in usuario.
    c.execute(numeros(kOperariosPorViaje) +
              QStringLiteral("INSERT INTO prescripcion_operarios (id_prescripcion, id_viaje, id_ope, nom_ope) "
                             "SELECT id_prescripcion, id_viaje, ope, 'Operario ' || ope || ' (enviado)' "
                             "FROM (SELECT pv.id_prescripcion, pv.id_viaje, 1 + ((pv.id_viaje - 1) * 3 + n.i) % %1 "
                             "AS ope FROM prescripcion_viajes pv, n)")
                  .arg(kOperarios));
}

// The recorded trips of every day, following the day's second prescription.
inline void llenarLecturas(forrax::db::Conexion& c)
{
    // Row i = 45 is day 45 / 20 = 2 and planned trip 1 + 45 % 20 = 6, under prescription 2 + 2 * 2
    // = 6, the 11:00 one of that day.
    c.execute(numeros(kDias * kViajesPorDia) +
              QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, "
                             "kg_tot_sug, kg_tot_real, id_prg, id_pres, Kg_Tot_Pres) "
                             "SELECT i + 1, 1 + (i % %1) % 3, 1 + (i % %1) % 8, 'Recria', ")
                  .arg(kViajesPorDia) +
              fechaDelDia(QStringLiteral("i / %1").arg(kViajesPorDia)) +
              QStringLiteral(", 480, 5000, 4950, 1 + i % %1, 2 + 2 * (i / %1), 5000 FROM n").arg(kViajesPorDia));
    // Trip 46 with n.i = 3 loads feed 2 + (322 + 75) % 299 = 100. The steps of 25 stay below 299
    // in total, so a trip never repeats a feed. The single .arg takes only %1; a second one on
    // this text would replace printf's %02d.
    c.execute(numeros(kAlimentosPorViaje) +
              QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, reservado, kg_sug, kg_real, "
                             "hora, operario, Kg_Prescriptos, estado) "
                             "SELECT v.id, 2 + (v.id * 7 + n.i * 25) % %1, printf('Alimento %03d', "
                             "2 + (v.id * 7 + n.i * 25) % %1), 0, 500, 480 + n.i * 5, "
                             "printf('%02d:%02d', 6 + (v.id_prg - 1) / 3, n.i * 5), ")
                  .arg(kAlimentos - 1) +
              operarioDeFila(QStringLiteral("v.id_prg - 1"), QStringLiteral("n.i"), kAlimentosPorViaje) +
              QStringLiteral(", 500, 'M' FROM lectura_viajes v, n"));
    // The inner SELECT names the herd once so that the outer one can derive its other columns from
    // it. Minutes 50 to 55 place the unloads after the loads, which end at minute 45 of the same
    // hour.
    c.execute(numeros(kDescargasPorViaje) +
              QStringLiteral("INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, categoria, "
                             "actividad, corral, kg_sug, kg_real, hora, operario, gps, Kg_Prescriptos, estado) "
                             "SELECT id, rodeo, 'Rodeo ' || rodeo, 80, 1 + rodeo % 8, 1 + rodeo % 4, 1 + rodeo % 60, "
                             "825, 810 + i * 4, printf('%02d:%02d', 6 + (id_prg - 1) / 3, 50 + i), ") +
              operarioDeFila(QStringLiteral("id_prg - 1"), QStringLiteral("i"), kDescargasPorViaje) +
              QStringLiteral(", '-34.6,-58.4', 825, 'M' FROM (SELECT v.id, v.id_prg, n.i, "
                             "1 + (v.id * 7 + n.i * 13) % %1 AS rodeo FROM lectura_viajes v, n)")
                  .arg(kRodeos));
}

inline forrax::db::Conexion& granja()
{
    // The filler runs only when the connection isn't open yet; on later calls it is passed and
    // ignored.
    return granjaGenerada([](forrax::db::Conexion& c) {
        llenarCatalogos(c);
        llenarPrescripciones(c);
        llenarLecturas(c);
    });
}

}  // namespace granja_lecturas

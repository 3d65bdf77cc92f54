#pragma once

#include <QDate>

#include "exchange/PlanEnvio.h"
#include "exchange/Prescripcion.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "trips/LecturaViajes.h"
#include "trips/ListasPlanificador.h"

namespace forrax::test {

// A small farm of prescriptions sent and trips read, for the reports, each planned trip
// weighing what its feed lines add up to:
// - 8 March: prescription 5, "Engorde" 500 kg of maize;
// - 10 March: prescription 7 (sent first, then replaced) with 100 kg of maize, and
//   prescription 9: "Engorde" in two trips, 1000 + 234 kg of maize and 200 of soy, and
//   "Recria" in another scenario, 300 kg of hay;
// - read: on 10 March "Engorde" loaded 1500 kg of maize under prescription 9, and
//   "Destete", which no prescription holds, 80 kg of hay; on 11 March "Engorde" 1200 kg
//   of maize.
inline void granjaPrescriptaYLeida(db::Conexion& c)
{
    using G = Granja;
    Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
    const qint64 soja = g.alimento({.descripcion = QStringLiteral("Soja")});
    const qint64 heno = g.alimento({.descripcion = QStringLiteral("Heno")});
    const auto linea = [](qint64 id, const char* nombre, double kilos) {
        return G::LineaEnviada{.alimento = id, .nombre = QString::fromUtf8(nombre), .kilos = kilos};
    };
    const QString engorde = QStringLiteral("Engorde");
    g.prescripcion({.id = 5,
                    .fecha = QDate(2026, 3, 8),
                    .viajes = {{.numero = 1, .receta = engorde, .kilos = 500, .alimentos = {linea(maiz, "Maiz", 500)}}}});
    g.prescripcion({.id = 7,
                    .fecha = QDate(2026, 3, 10),
                    .viajes = {{.numero = 1, .receta = engorde, .kilos = 100, .alimentos = {linea(maiz, "Maiz", 100)}}}});
    g.prescripcion(
        {.id = 9,
         .fecha = QDate(2026, 3, 10),
         .hora = QTime(7, 0),
         .viajes = {{.numero = 1,
                     .receta = engorde,
                     .kilos = 1200,
                     .alimentos = {linea(maiz, "Maiz", 1000), linea(soja, "Soja", 200)}},
                    {.numero = 2, .receta = engorde, .kilos = 234, .alimentos = {linea(maiz, "Maiz", 234)}},
                    {.numero = 3,
                     .receta = QStringLiteral("Recria"),
                     .escenario = QStringLiteral("Invierno"),
                     .kilos = 300,
                     .alimentos = {linea(heno, "Heno", 300)}}}});
    g.lecturaViaje({.fecha = QDate(2026, 3, 10),
                    .cargas = {{maiz, 900}, {maiz, 600}},
                    .descripcion = engorde,
                    .prescripcion = 9,
                    .viajePrescripto = 1});
    g.lecturaViaje({.fecha = QDate(2026, 3, 10), .cargas = {{heno, 80}}, .descripcion = QStringLiteral("Destete")});
    g.lecturaViaje({.fecha = QDate(2026, 3, 11), .cargas = {{maiz, 1200}}, .descripcion = engorde});
}

// A week of alternatives of one feeding, 3 to 9 March 2026, for the rule of the day's
// prescription. Prescriptions (trip: scenario, kilograms; each trip 60 % maize, 40 % soy):
// 20 on 4 March (1: 1, 1000; 2: 2, 1500, the alternative; 3: 1, 500), 21 on 6 March (1: 1, 800;
// 2: 2, 900) and 22 on 6 March (1: 1, 5000). Read: on 3 March, before any prescription,
// 700 kg loaded and 690 unloaded under none; on 4 March 1400 and 1390 under 20's alternative
// trip 2; on 6 March 790 under 21's trip 1 and 4000 under 22's; on 7 March 300 under none.
// The days' prescribed kilograms by the rule: 0, 1500, 1500 (in force), 800, 5000, 5000, 5000;
// loaded: 0, 1400, 0, 4790, 300, 0, 0.
inline void granjaDeAlternativas(db::Conexion& c)
{
    using G = Granja;
    Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
    const qint64 soja = g.alimento({.descripcion = QStringLiteral("Soja")});
    const auto prescripcion = [&](qint64 id, int dia, const QList<std::pair<qint64, double>>& viajes) {
        G::Prescripcion p{.id = id, .fecha = QDate(2026, 3, dia)};
        qint64 numero = 0;
        for (const auto& [escenario, kilos] : viajes)
            p.viajes.append({.numero = ++numero,
                             .receta = QStringLiteral("Engorde"),
                             .escenario = escenario == 1 ? QStringLiteral("Verano") : QStringLiteral("Invierno"),
                             .kilos = kilos,
                             .idEscenario = escenario,
                             .alimentos = {{.alimento = maiz, .nombre = QStringLiteral("Maiz"), .kilos = kilos * 0.6},
                                           {.alimento = soja, .nombre = QStringLiteral("Soja"), .kilos = kilos * 0.4}}});
        g.prescripcion(p);
    };
    prescripcion(20, 4, {{1, 1000}, {2, 1500}, {1, 500}});
    prescripcion(21, 6, {{1, 800}, {2, 900}});
    prescripcion(22, 6, {{1, 5000}});
    const auto leido = [&](int dia, qint64 pres, qint64 viaje, double carga, double descarga) {
        G::LecturaViaje l{.fecha = QDate(2026, 3, dia), .cargas = {{.alimento = maiz, .kgReal = carga}},
                          .descripcion = QStringLiteral("Engorde"), .prescripcion = pres, .viajePrescripto = viaje};
        if (descarga > 0)
            l.descargas = {{.rodeo = 4, .kgReal = descarga}};
        g.lecturaViaje(l);
    };
    leido(3, 0, 0, 700, 690);
    leido(4, 20, 2, 1400, 1390);
    leido(6, 21, 1, 790, 0);
    leido(6, 22, 1, 4000, 0);
    leido(7, 0, 0, 300, 0);
}

// The unloads of two herds, read out of order: "Lote 4" fed on 10 March at 14:05 and
// 07:30 and on 11 March at 08:10, "Lote 6" on 10 March at 09:00 and on 12 March twelve
// times, from 06:00 every hour.
inline void granjaDeHorarios(db::Conexion& c)
{
    Granja g(c);
    g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Lote 4")});
    g.rodeo({.id = QStringLiteral("6"), .descripcion = QStringLiteral("Lote 6")});
    const QString receta = QStringLiteral("Engorde");
    g.lecturaViaje({.fecha = QDate(2026, 3, 10),
                    .descargas = {{.rodeo = 4, .hora = QTime(14, 5)}, {.rodeo = 6, .hora = QTime(9, 0)}},
                    .descripcion = receta});
    g.lecturaViaje({.fecha = QDate(2026, 3, 10), .descargas = {{.rodeo = 4, .hora = QTime(7, 30)}}, .descripcion = receta});
    g.lecturaViaje({.fecha = QDate(2026, 3, 11), .descargas = {{.rodeo = 4, .hora = QTime(8, 10)}}, .descripcion = receta});
    QList<Granja::DescargaLeida> doce;
    for (int h = 6; h < 18; ++h)
        doce << Granja::DescargaLeida{.rodeo = 6, .hora = QTime(h, 0)};
    g.lecturaViaje({.fecha = QDate(2026, 3, 12), .descargas = doce, .descripcion = receta});
}

// A day's plan made and sent by the program: a trip of "Engorde" (10 kg of maize as fed per
// head and 0.1 kg of mineral, the mineral fixed per head) to 100 head that eat 8 kg of dry
// matter each, worked out by the trip planner and stored by the sending, and the trip read
// that day under it, 1500 kg of maize loaded. Returns the trip as planned: 1584 kg, while its
// feed lines weigh 1578.3 (1568.3 of maize and 10 of mineral).
inline trips::Viaje granjaPlaneadaYEnviada(db::Conexion& c, const QDate& dia)
{
    Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
    const qint64 mineral = g.alimento({.descripcion = QStringLiteral("Mineral"), .ms = 1.0});
    const qint64 engorde = g.racion({.descripcion = QStringLiteral("Engorde"),
                                     .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10},
                                                {.alimento = mineral, .cantidad = 0.1, .ctc = 0.1, .fijo = true}}});
    g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos"), .cabezas = 100});
    c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('4', 1, 8, 100)"));
    g.viaje({.racion = engorde, .descargas = {{.rodeo = QStringLiteral("4")}}, .fecha = dia});

    // What the planner lists and the sending stores.
    const trips::ListasPlanificador listas = trips::leerListas(c);
    exchange::Plan plan{.viajes = trips::leerViajes(c, {})};
    for (trips::Viaje& v : plan.viajes)
        trips::calcularComoHoy(v, listas);
    for (const trips::RecetaPlan& r : listas.recetas)
        if (r.msReal)
            plan.msRecetas.insert(r.id, *r.msReal);
    const qint64 enviada = exchange::Guardar_Prescripciones(c, plan.viajes, plan.msRecetas, QDateTime(dia, QTime(6, 0))).id;

    g.lecturaViaje({.racion = engorde, .fecha = dia, .cargas = {{.alimento = maiz, .kgReal = 1500}},
                    .prescripcion = enviada, .viajePrescripto = plan.viajes.front().id});
    return plan.viajes.front();
}

}  // namespace forrax::test

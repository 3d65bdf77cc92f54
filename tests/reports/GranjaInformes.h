#pragma once

#include <QDate>

#include "support/Granja.h"

namespace forrax::test {

// A small farm of prescriptions sent and trips read, for the reports:
// - 8 March: prescription 5, "Engorde" 500 kg of maize;
// - 10 March: prescription 7 (sent first, then replaced) with 100 kg of maize, and
//   prescription 9: "Engorde" in two trips, 1000 + 234 kg of maize and 200 of soy, and
//   "Recria" in another scenario, 300 kg of hay;
// - read: on 10 March "Engorde" loaded 1500 kg of maize and "Destete", which no
//   prescription holds, 80 kg of hay; on 11 March "Engorde" 1200 kg of maize.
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
                    .viajes = {{.numero = 1, .receta = engorde, .alimentos = {linea(maiz, "Maiz", 500)}}}});
    g.prescripcion({.id = 7,
                    .fecha = QDate(2026, 3, 10),
                    .viajes = {{.numero = 1, .receta = engorde, .alimentos = {linea(maiz, "Maiz", 100)}}}});
    g.prescripcion(
        {.id = 9,
         .fecha = QDate(2026, 3, 10),
         .hora = QTime(7, 0),
         .viajes = {{.numero = 1, .receta = engorde, .alimentos = {linea(maiz, "Maiz", 1000), linea(soja, "Soja", 200)}},
                    {.numero = 2, .receta = engorde, .alimentos = {linea(maiz, "Maiz", 234)}},
                    {.numero = 3,
                     .receta = QStringLiteral("Recria"),
                     .escenario = QStringLiteral("Invierno"),
                     .alimentos = {linea(heno, "Heno", 300)}}}});
    g.lecturaViaje({.fecha = QDate(2026, 3, 10), .cargas = {{maiz, 900}, {maiz, 600}}, .descripcion = engorde});
    g.lecturaViaje({.fecha = QDate(2026, 3, 10), .cargas = {{heno, 80}}, .descripcion = QStringLiteral("Destete")});
    g.lecturaViaje({.fecha = QDate(2026, 3, 11), .cargas = {{maiz, 1200}}, .descripcion = engorde});
}

}  // namespace forrax::test

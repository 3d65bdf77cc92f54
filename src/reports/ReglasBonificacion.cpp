/*
 * Turns scores into bonus money: a score is classed against two limits, events are tallied per
 * class, and each tally is multiplied by its class's amount and added up.
 */
#include "reports/ReglasBonificacion.h"

namespace forrax::reports {

Clase claseDePuntaje(double puntaje, Limites limites)
{
    // Tested from the top with inclusive limits: by default 9.0 is Bien, 8.9 and 5.0 are Regular,
    // 4.9 is Mal.
    if (puntaje >= limites.superior)
        return Clase::Bien;
    return puntaje >= limites.inferior ? Clase::Regular : Clase::Mal;
}

QString nombreClase(Clase clase)
{
    switch (clase) {
    case Clase::Bien:
        return QStringLiteral("Bien");
    case Clase::Regular:
        return QStringLiteral("Regular");
    case Clase::Mal:
        break;
    }
    return QStringLiteral("Mal");
}

int Conteo::de(Clase clase) const
{
    return clase == Clase::Bien ? bien : clase == Clase::Regular ? regular : mal;
}

void Conteo::sumar(Clase clase)
{
    // The conditional yields the member itself, not a copy, so the increment lands in the tally.
    ++(clase == Clase::Bien ? bien : clase == Clase::Regular ? regular : mal);
}

double Importes::de(Clase clase) const
{
    return clase == Clase::Bien ? bien : clase == Clase::Regular ? regular : mal;
}

double importeDeClase(const Conteo& conteo, const Importes& importes, Clase clase)
{
    return conteo.de(clase) * importes.de(clase);
}

double bonificacion(const Conteo& conteo, const Importes& importes)
{
    double total = 0;
    for (const Clase c : {Clase::Bien, Clase::Regular, Clase::Mal})
        total += importeDeClase(conteo, importes, c);
    return total;
}

double proporcion(const Conteo& conteo, Clase clase)
{
    const int total = conteo.total();
    // Starting from 100.0 keeps the division out of integers: 1 of 3 gives 33.3.
    return total == 0 ? 0 : 100.0 * conteo.de(clase) / total;
}

}  // namespace forrax::reports

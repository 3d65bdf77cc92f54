#pragma once

#include <QString>

namespace forrax::reports {

// How a scored load or unload came out.
enum class Clase { Bien, Regular, Mal };

// "Bien" from `superior` up, "Regular" from `inferior` up, "Mal" below.
struct Limites {
    double superior = 9.0;
    double inferior = 5.0;
};

Clase claseDePuntaje(double puntaje, Limites limites);
QString nombreClase(Clase clase);

// An operator's scored loads, or unloads, by class.
struct Conteo {
    int bien = 0;
    int regular = 0;
    int mal = 0;

    int total() const { return bien + regular + mal; }
    int de(Clase clase) const;
    void sumar(Clase clase);
};

// The amount paid for each load, or unload, of a class.
struct Importes {
    double bien = 0;
    double regular = 0;
    double mal = 0;

    double de(Clase clase) const;
};

// What the events of one class earn: their number times the class's amount.
double importeDeClase(const Conteo& conteo, const Importes& importes, Clase clase);
// What all the loads, or unloads, earn.
double bonificacion(const Conteo& conteo, const Importes& importes);
// The class's share of the scored events in percent; 0 when none was scored.
double proporcion(const Conteo& conteo, Clase clase);

}  // namespace forrax::reports

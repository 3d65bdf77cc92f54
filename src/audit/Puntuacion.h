#pragma once

#include <QString>

namespace forrax::core {
struct Empresa;
}

namespace forrax::audit {

// How a load, an unload or a whole trip came out. The numbers are the state icons.
enum class Estado { Ninguno = 0, Bien = 1, Regular = 2, Mal = 3 };

// The score bands: Bien from `bien`, Regular from `regular1` to `regular2`, Mal up to
// `mal`. The defaults are the program's own scale, which leaves no gap once a score is
// rounded to one decimal.
struct Umbrales {
    double bien = 9.0;
    double regular1 = 5.0;
    double regular2 = 8.9;
    double mal = 4.9;
};

// The company's bands while its score option is on, the program's own scale otherwise.
Umbrales umbralesEnVigor(const core::Empresa& empresa);

// A score below 1 is always Mal; otherwise the score rounded to one decimal falls in
// the first band that holds it, or in none when the company's bands leave a gap.
Estado estadoDePuntaje(double puntaje, const Umbrales& umbrales);
QString nombreEstado(Estado estado);

// A load is judged against its suggested kilograms, made stricter by its feed's
// strictness; an unload plainly.
double puntajeCarga(double real, double sugerido, double rigurosidad);
double puntajeDescarga(double real, double sugerido);

// Real minus suggested kilograms in whole kilograms, halves away from zero, and that
// difference in percent of the suggested kilograms (0 when none were suggested).
double diferenciaKg(double real, double sugerido);
double diferenciaPorcentual(double real, double sugerido);

// The icon of a recorded origin code ("M", "S", "modif"...).
int iconoOrigen(const QString& codigo);

}  // namespace forrax::audit

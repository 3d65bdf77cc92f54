#pragma once

#include <optional>

#include <QDate>
#include <QString>

namespace forrax::core {
struct Empresa;
}

namespace forrax::stock {

// Text colours of the projection's stock figures, as BGR.
inline constexpr quint32 kRojo = 0x0000FF;
inline constexpr quint32 kNaranja = 0x0080FF;
inline constexpr quint32 kOliva = 0x00C0C0;
inline constexpr quint32 kVerde = 0x008000;
inline constexpr quint32 kNegro = 0x000000;

// The levels of the start screen's stock alarm, which are also its icon numbers.
enum NivelAlarma { kSinNivel = 0, kSuficiente = 1, kMuyBajo = 2, kSinStock = 3, kBajo = 4 };

// The company's stock-alarm settings: with `predeterminados` the four limits, in days of
// stock, decide; without it the program's own rule does.
struct LimitesAlarma {
    bool predeterminados = false;
    double sinStock = 0;
    double muyBajo = 0;
    double bajo = 0;
    double ok = 0;
};
LimitesAlarma limitesAlarma(const core::Empresa& empresa);

// A projection date is accepted from today on.
bool fechaProyeccionAceptada(const QDate& fecha, const QDate& hoy);
// The days projected: from today to the date, both included (today gives 1).
double Dias_Proyeccion(const QDate& fecha, const QDate& hoy);

// The colour of a stock figure `v` for a daily consumption `x`.
quint32 colorStock(double v, double x, const LimitesAlarma& limites);

// What a row of the projection shows, worked out from its stock and daily consumption.
struct Proyeccion {
    double stock = 0;              // kilograms now, as computed
    double consumoProyectado = 0;  // whole kilograms up to the projection date
    double stockProyectado = 0;    // the stock less that
    quint32 colorStock = kNegro;
    quint32 colorProyectado = kNegro;
    std::optional<qint64> dias;    // days the stock lasts; none without stock or without consumption
    QString textoDias;             // "12 Días", "Sin Stock" or "Sin Consumo"
    quint32 colorDias = kNegro;
    int nivel = kSinNivel;         // the alarm level the start screen gives the row
};
Proyeccion proyectarFila(double stock, double consumoDiario, double diasProyeccion, const LimitesAlarma& limites);

// The level of a feed that lasts `dias` days (none: no stock).
int nivelAlarma(std::optional<qint64> dias, const LimitesAlarma& limites);

// Water is left out of the alarm that the company's own limits decide.
bool ocultaEnAlarma(const QString& alimento, const LimitesAlarma& limites);

}  // namespace forrax::stock

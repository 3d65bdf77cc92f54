#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// What the list shows; a filter without value does not apply.
struct FiltroOrdenes {
    std::optional<QString> usuario{};
    std::optional<QString> turno{};
    std::optional<QString> actividad{};  // "Todas" lists every activity
    bool porFechas = true;
    QDate desde{};
    QDate hasta{};  // its whole day
};

// One milking's line of a herd.
struct OrdeneLista {
    qint64 id = 0;
    QString turno{};
    QString usuario{};
    qint64 cabezas = 0;
    qint64 litros = 0;
    bool actualizado = false;
    bool conCabezas = false;  // whether any of its lines has heads entered
};

// A herd on a day: its heads are the average over the day's milkings whose heads were
// entered.
struct RodeoDelDia {
    QString id{};
    QString descripcion{};
    double cabezasMedias = 0;
    qint64 cabezas = 0;  // the average, halves to the even number
    double litros = 0;
    QVector<OrdeneLista> ordenes{};
};

// A day and activity: the sum of its herds' daily heads.
struct DiaActividad {
    QDate fecha{};
    QString actividad{};
    qint64 cabezas = 0;
    double litros = 0;
    QVector<RodeoDelDia> rodeos{};
};

struct PieLista {
    double cabezas = 0;  // the herds' daily heads over the days of the range
    double litros = 0;
    double promedio = 0;  // litres per head per day
};

struct ListaOrdenes {
    QVector<DiaActividad> dias{};  // by date, then activity
    PieLista pie;
};

// Litres per head shown to one decimal; 0 without heads.
double litrosPorCabeza(double litros, double cabezas);

// The list of the milkings the filter lets through: by date and activity, herd, and
// milking, and the footer's totals over the days from `desde` to `hasta` (a range
// of no days counts none rather than failing).
ListaOrdenes listaOrdenes(db::Conexion& c, const FiltroOrdenes& filtro);

// The latest day with a milking that holds herds; none without any.
QDate ultimoDiaOrdenado(db::Conexion& c);

// A day and activity's heads: its herds' daily averages added up, the sum rounded to
// the even number after every herd (10.5, 10.5 and 11.5 make 10, 20, then 32).
qint64 cabezasDelDia(const QVector<RodeoDelDia>& rodeos);

// The footer of a list over `dias` days.
PieLista pieLista(const QVector<DiaActividad>& dias, qint64 diasRango);

}  // namespace forrax::production

#pragma once

#include <optional>

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include "platform/base/AppError.h"

#include "stock/ConsumoProyeccion.h"
#include "stock/ReglasProyeccion.h"

namespace forrax::core {
struct Empresa;
}

namespace forrax::stock {

// A row of the projection: a feed of the basis, or one the user added.
struct FilaProyeccion {
    qint64 id = 0;                    // 0: a row still without a feed
    QString nombre{};
    std::optional<double> consumo{};  // kilograms a day, as shown; none until typed
    bool consumoTecleado = false;     // typed by the user rather than loaded
    QVariant ms{};
    std::optional<double> stock{};    // the stock now, once looked up
    std::optional<Proyeccion> proyeccion{};
};
QVector<FilaProyeccion> filasProyeccion(const BaseConsumo& base);

// Projects every row that has a feed and a consumption over `dias` days; a row without
// them is left as it is.
void proyectar(QVector<FilaProyeccion>& filas, const QHash<qint64, double>& stock, double dias, const LimitesAlarma& limites);
// The consumption projected by all rows, as their cells show it.
double totalProyectado(const QVector<FilaProyeccion>& filas);

// Gives row `i` the feed chosen, with its stock now, unless some row already shows that
// feed (the row itself included): then the row is emptied and false returned.
bool elegirAlimento(QVector<FilaProyeccion>& filas, int i, const Opcion& alimento, const QVariant& ms, double stock);

// A purchase lot still to be used, as the start screen lists it under its feed.
struct LoteAlarma {
    double restante = 0;
    double precio = 0;
};

// A feed of the start screen's stock alarm.
struct FilaAlarma {
    qint64 id = 0;
    QString nombre{};
    QString dias{};      // as the projection shows it
    int nivel = kSinNivel;
    bool oculta = false;
    QVector<LoteAlarma> lotes{};
};

// The stock alarm, with the failure met while it was worked out and the routine the
// failure is told in.
struct ResultadoAlarma {
    QVector<FilaAlarma> filas{};
    std::optional<AppError> falla{};
    QString rutina{};
};

// The stock alarm of today: the projection for today of the basis the company chose
// (real loads or the latest feeding prescription for the scenario the projection opens
// on, concentrates spread), with each feed's level and its open purchase lots. Without
// a basis the list is empty.
// A stock that could not be computed leaves the rows without days and is given back as
// the failure of "Comprobar_Stock", to be told; any other failure is raised.
ResultadoAlarma alarmaDeStock(db::Conexion& conexion, const core::Empresa& empresa);

}  // namespace forrax::stock

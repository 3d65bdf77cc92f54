#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::test {

// Stock vouchers, purchase lots and prescription snapshots put into a test database
// in a few lines, beside what test::Granja puts there.
class DatosStock {
public:
    enum class Clase { Compra, Produccion, Recuento, Egreso };
    struct LineaVale {
        qint64 alimento = 0;
        QString nombre{};
        double cantidad = 0;
        double precio = 0;
    };
    struct Vale {
        qint64 id = 0;
        Clase clase = Clase::Compra;
        QDate fecha = QDate(2026, 3, 1);
        QString numero = QStringLiteral("00000001");
        QString descripcion{};
        QList<LineaVale> lineas{};
        QString totKg{};   // empty: the sum of the lines, in the program's numbers
        QString totPre{};  // empty: the sum of the lines' totals, the same
    };
    struct Lote {
        qint64 alimento = 0;
        double restante = 0;
        double precio = 0;
    };
    // A feed of a planned trip of a snapshot.
    struct AlimentoPrescripto {
        qint64 alimento = 0;
        QString nombre{};
        double kilos = 0;
    };
    struct ViajePrescripto {
        QString receta{};
        qint64 escenario = 1;
        QList<AlimentoPrescripto> alimentos{};
    };
    // A share of a concentrate in the snapshot: the component and its percent.
    struct Componente {
        qint64 concentrado = 0;
        qint64 alimento = 0;
        QString nombre{};
        double prop = 0;
    };
    struct Prescripcion {
        qint64 id = 0;
        QDate fecha = QDate(2026, 3, 1);
        QTime hora = QTime(8, 30);
        QList<ViajePrescripto> viajes{};
        QList<Componente> componentes{};
    };

    explicit DatosStock(db::Conexion& conexion) : c_(conexion) {}

    qint64 vale(const Vale& v);
    qint64 lote(const Lote& l);
    qint64 prescripcion(const Prescripcion& p);

private:
    db::Conexion& c_;
};

// A new database on the engine with its farm and stock builders, and the dialogs the
// routines may show recorded.
struct BaseDeStock {
    ScriptedDialogs dialogs;
    TestDatabase base;
    db::Conexion& c;
    Granja granja;
    DatosStock stock;
    explicit BaseDeStock(db::Engine engine) : base(engine), c(base.conEsquema()), granja(c), stock(c) {}
};

}  // namespace forrax::test

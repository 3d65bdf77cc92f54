#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

namespace forrax::db {
class Conexion;
}

namespace forrax::test {

// Puts a farm into a test database in a few lines: feeds and their prices,
// concentrates, rations, herds, planned trips and the trips the tablets read.
// Each call fills the columns the program needs with ordinary values, takes the
// ones the test cares about, and returns the new row's id:
//     test::Granja granja(base.conEsquema());
//     const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
//     const qint64 recria = granja.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz, 5}}});
//     granja.rodeo({.id = QStringLiteral("4"), .cabezas = 80, .racion = recria});
// Every field of the structs has an initializer, so that a test names only the fields
// it cares about, with designated initializers, and the compiler stays quiet.
class Granja {
public:
    // What the flags of `alimentos` make of a feed.
    enum class Clase { Alimento, Concentrado, Mezcla, Sobrante };

    struct Alimento {
        qint64 id = 0;  // 0: the next number
        QString descripcion{};
        QVariant ms = 0.5;  // dry matter as a fraction of the as-fed weight; a null QVariant leaves it empty
        Clase clase = Clase::Alimento;
        QVariantMap otras{};  // any other column by name, e.g. {{"PB", 12.5}, {"Consumo", "C1"}}
    };
    // A share of a concentrate: as-fed proportion and kilograms of dry matter.
    struct Componente {
        qint64 alimento = 0;
        double prop = 0;
        double propMs = 0;
    };
    struct Precio {
        qint64 alimento = 0;
        double precio = 0;
        QDate fecha = QDate(2026, 1, 1);
        bool vigente = true;
        int medida = 3;  // kilograms
        qint64 id = 0;
    };
    // A line of a ration, per head: kilograms of dry matter and as fed, and their shares.
    struct Linea {
        qint64 alimento = 0;
        double cantidad = 0;
        double porc = 0;
        double ctc = 0;
        double ptc = 0;
        bool fijo = false;
    };
    struct Racion {
        qint64 id = 0;
        QString descripcion{};
        QList<Linea> lineas{};  // in their order
        QDate fecha = QDate(2026, 1, 1);
        bool calculaKgTc = true;
        double nominal = 0;  // nominal dry matter in percent, 0 for none
        bool delpro = false;
    };
    struct Rodeo {
        QString id{};  // digits
        QString descripcion{};
        qint64 cabezas = 100;
        qint64 racion = 0;  // when set, a trip of it unloads all to the herd
        int categoria = 1;
        int actividad = 1;
        int corral = 1;
        qint64 prioridad = 1;
        bool produceLeche = false;
        QString consumo{};  // the codes of its groups in the herd program, "12,13"
    };
    // A planned trip's unload: the herd and its share of the load in percent.
    struct Descarga {
        QString rodeo{};
        double porc = 100;
    };
    struct Viaje {
        qint64 id = 0;
        qint64 racion = 0;
        QList<Descarga> descargas{};
        QString descripcion{};  // empty: the ration's name
        QDate fecha = QDate(2026, 1, 1);
        QTime hora = QTime(8, 0);
        QString turno = QStringLiteral("Mañana");
        qint64 escenario = 1;
        bool libre = false;
    };
    // What a tablet read of a load and an unload.
    struct Carga {
        qint64 alimento = 0;
        double kgReal = 0;
        double kgSug = 0;
        QVariant operario{};  // the user who loaded it; null: none recorded
    };
    struct DescargaLeida {
        qint64 rodeo = 0;
        double kgReal = 0;
        double cabezas = 0;
        QVariant kgSug{};     // null: none recorded
        QVariant operario{};  // the user who unloaded it; null: none recorded
        QTime hora{};  // none: left empty
    };
    struct LecturaViaje {
        qint64 id = 0;  // 0: one above the highest
        qint64 racion = 0;
        QDate fecha = QDate(2026, 1, 1);
        int turno = 1;
        QList<Carga> cargas{};
        QList<DescargaLeida> descargas{};
        QVariant kgTotReal{};  // null: what the loads add up to
        QString descripcion{};  // empty: the ration's name
        qint64 prescripcion = 0;  // the prescription the tablet read the trip under
        qint64 viajePrescripto = 0;  // the number of its planned trip there
    };
    // A prescription as the dispatcher stored it when it sent the trips to the wagons.
    struct LineaEnviada {
        qint64 alimento = 0;
        QString nombre{};
        double porc = 0;
        double kilos = 0;
    };
    struct SobranteEnviado {
        qint64 alimento = 0;
        QString nombre{};
        double porc = 0;
    };
    struct DescargaEnviada {
        QString rodeo{};
        QString nombre{};
        double porc = 100;
        double kilos = 0;
    };
    struct OperarioEnviado {
        qint64 id = 0;
        QString nombre{};
    };
    struct ViajeEnviado {
        qint64 numero = 1;
        QString receta{};
        QString turno = QStringLiteral("Mañana");
        QString escenario = QStringLiteral("Verano");
        double kilos = 0;
        QVariant idEscenario = 1;  // null: the scenario by name only
        qint64 racion = 0;         // the ration's id, 0: none recorded
        QString hora{};            // the start, "06:30"
        QList<LineaEnviada> alimentos{};
        QList<SobranteEnviado> sobrantes{};
        QList<DescargaEnviada> descargas{};
        QList<OperarioEnviado> operarios{};
    };
    struct RodeoEnviado {
        QString id{};
        QString descripcion{};
        qint64 cabezas = 100;
    };
    struct Prescripcion {
        qint64 id = 0;
        QDate fecha = QDate(2026, 1, 1);
        QTime hora = QTime(6, 0);
        double precioLeche = 0;
        QStringList alimentos{};  // the feed catalogue's names at the dispatch
        QList<RodeoEnviado> rodeos{};
        QList<ViajeEnviado> viajes{};
    };

    explicit Granja(db::Conexion& conexion);

    qint64 alimento(const Alimento& a);
    // A feed made of others; the class stays Mezcla when given so, Concentrado otherwise,
    // and nothing is added to it unless "adicionado" says so.
    qint64 concentrado(Alimento a, const QList<Componente>& componentes);
    qint64 precio(const Precio& p);
    qint64 racion(const Racion& r);
    QString rodeo(const Rodeo& r);
    qint64 viaje(const Viaje& v);
    qint64 lecturaViaje(const LecturaViaje& l);
    void lecturaCarga(qint64 viaje, const Carga& c);
    void lecturaDescarga(qint64 viaje, const DescargaLeida& d);
    qint64 prescripcion(const Prescripcion& p);

private:
    // Adds a row with the given columns and returns its key: `id` in the column `clave`
    // when the test gives one (not 0), the number the database gives it otherwise.
    qint64 insertar(const QString& tabla, const QString& clave, qint64 id, const QVariantMap& columnas);
    QString nombreDeRacion(qint64 racion);

    db::Conexion& c_;
};

}  // namespace forrax::test

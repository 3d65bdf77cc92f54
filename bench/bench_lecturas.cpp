// Storing 10,000 downloaded trips of three loads and four unloads each in one save,
// beside the same rows inserted through SQLite's own interface in one transaction.
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "exchange/Lecturas.h"
#include "platform/db/Conexion.h"

#include "GranjaGenerada.h"

namespace {

using forrax::exchange::CargaLeida;
using forrax::exchange::DescargaLeida;
using forrax::exchange::ViajeLeido;

constexpr int kViajes = 10000;
constexpr int kCargas = 3;
constexpr int kDescargas = 4;

forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& c) {
        for (int i = 1; i <= kDescargas; ++i)
            c.execute(QStringLiteral("INSERT INTO rodeos (id, descripcion, cabezas) VALUES (?, ?, 100)"),
                      {QString::number(i), QStringLiteral("Rodeo %1").arg(i)});
    });
}

QVector<ViajeLeido> viajes()
{
    QVector<ViajeLeido> lista;
    lista.reserve(kViajes);
    for (int i = 1; i <= kViajes; ++i) {
        ViajeLeido v{.id = i, .turno = 1, .idReceta = 1 + i % 20, .desReceta = QStringLiteral("Receta"),
                     .fecha = QDate(2026, 1, 1).addDays(i / 60), .cabTot = 400, .idPrg = i, .idPres = 1};
        for (int k = 0; k < kCargas; ++k)
            v.cargas << CargaLeida{.idAlimento = 10 + k, .descripcion = QStringLiteral("Alimento"), .kgSug = 500,
                                   .kgReal = 498, .hora = QTime(7, k), .operario = 1, .idTablet = QStringLiteral("T1"),
                                   .nomTablet = QStringLiteral("Mixer"), .estado = QStringLiteral("M")};
        for (int r = 1; r <= kDescargas; ++r)
            v.descargas << DescargaLeida{.idRodeo = r, .descripcion = QStringLiteral("Rodeo"), .cabezas = 100,
                                         .categoria = 1, .actividad = 1, .corral = r, .kgSug = 375, .kgReal = 370,
                                         .hora = QTime(8, r), .operario = 1, .idTablet = QStringLiteral("T1"),
                                         .nomTablet = QStringLiteral("Mixer"), .gps = QStringLiteral("-34.1,-60.2"),
                                         .estado = QStringLiteral("M")};
        lista << v;
    }
    return lista;
}

void vaciar(forrax::db::Conexion& c)
{
    for (const char* tabla : {"lectura_carga_detalle_conc", "lectura_descarga", "lectura_carga", "lectura_viajes"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla));
}

void grabarViajes(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const QVector<ViajeLeido> lista = viajes();
    for (auto _ : state) {
        const auto r = forrax::exchange::grabarViajesLeidos(c, lista, {});
        if (r.guardados != kViajes)
            state.SkipWithError("not every trip was stored");
        state.PauseTiming();
        vaciar(c);
        state.ResumeTiming();
    }
}

void ejecutar(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

void paso(sqlite3_stmt* s)
{
    sqlite3_step(s);
    sqlite3_reset(s);
}

void insertarConSqlite(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    sqlite3* db = nullptr;
    sqlite3_open(c.settings().path.toUtf8().constData(), &db);
    ejecutar(db, "PRAGMA synchronous=FULL");
    sqlite3_stmt* viaje = preparar(db, "INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, "
                                       "kg_tot_sug, kg_tot_real, id_prg, id_pres) VALUES (?, 1, ?, 'Receta', ?, 400, 1500, 1494, ?, 1)");
    sqlite3_stmt* carga = preparar(db, "INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_sug, kg_real, hora, "
                                       "operario, id_tablet, nom_tablet, estado) VALUES (?, ?, 'Alimento', 500, 498, ?, 1, 'T1', 'Mixer', 'M')");
    sqlite3_stmt* descarga = preparar(db, "INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, categoria, "
                                          "actividad, corral, kg_sug, kg_real, hora, operario, id_tablet, nom_tablet, gps, estado) "
                                          "VALUES (?, ?, 'Rodeo', 100, 1, 1, ?, 375, 370, ?, 1, 'T1', 'Mixer', '-34.1,-60.2', 'M')");
    for (auto _ : state) {
        ejecutar(db, "BEGIN");
        for (int i = 1; i <= kViajes; ++i) {
            sqlite3_bind_int(viaje, 1, i);
            sqlite3_bind_int(viaje, 2, 1 + i % 20);
            const QByteArray fecha = QDate(2026, 1, 1).addDays(i / 60).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(viaje, 3, fecha.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(viaje, 4, i);
            paso(viaje);
            for (int k = 0; k < kCargas; ++k) {
                const QByteArray hora = QTime(7, k).toString(QStringLiteral("HH:mm:ss")).toLatin1();
                sqlite3_bind_int(carga, 1, i);
                sqlite3_bind_int(carga, 2, 10 + k);
                sqlite3_bind_text(carga, 3, hora.constData(), -1, SQLITE_TRANSIENT);
                paso(carga);
            }
            for (int r = 1; r <= kDescargas; ++r) {
                const QByteArray hora = QTime(8, r).toString(QStringLiteral("HH:mm:ss")).toLatin1();
                sqlite3_bind_int(descarga, 1, i);
                sqlite3_bind_int(descarga, 2, r);
                sqlite3_bind_int(descarga, 3, r);
                sqlite3_bind_text(descarga, 4, hora.constData(), -1, SQLITE_TRANSIENT);
                paso(descarga);
            }
        }
        ejecutar(db, "COMMIT");
        state.PauseTiming();
        vaciar(c);
        state.ResumeTiming();
    }
    for (sqlite3_stmt* s : {viaje, carga, descarga})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

BENCHMARK(grabarViajes)->Unit(benchmark::kMillisecond);
BENCHMARK(insertarConSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return correrSobreLaGranja(argc, argv, "grabarViajes", "insertarConSqlite",
                               "storing downloaded trips / SQLite's own inserts", "within 2x");
}

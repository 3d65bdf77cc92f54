// Importing a year of milkings from the herd program's exports (365 days of 3 shifts, one
// file of 50 groups each: about 55,000 lines) beside plain SQLite inserts of the same rows,
// each milking in a transaction of its own on both sides; and preparing the upload of a
// backlog of 10,000 milkings waiting for the cloud: reading them with their lines and
// making the statements that add them, without the network.
#include <stdexcept>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Conexion.h"
#include "production/ImportacionCsv.h"
#include "production/SincroProduccion.h"

#include "GranjaGenerada.h"
#include "SqliteDirecto.h"

namespace {

constexpr int kRodeos = 50;
constexpr int kDias = 365;
constexpr int kTurnos = 3;
const QDate kPrimerDia(2025, 1, 1);
// The day after the last milking: 365 days from 2025-01-01 end on 2025-12-31.
const QDate kHoy(2026, 1, 1);

forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& c) {
        // The codes G1 to G50 stored in consumo are the ones the exports carry in their Grupo
        // column, while the id is the bare number as text, the form the plain inserts write in
        // Rodeo.
        for (int h = 1; h <= kRodeos; ++h)
            c.execute(
                QStringLiteral("INSERT INTO rodeos (id, id_cat, descripcion, produce_leche, consumo, entrega, cabezas, "
                               "produccion, actividad, corral, prioridad) VALUES (?, 1, ?, -1, ?, 0, 100, 0, 1, 1, ?)"),
                { QString::number(h), QStringLiteral("Rodeo %1").arg(h), QStringLiteral("G%1").arg(h), h });
    });
}

// A group's heads and litres on a day and shift, the same on both sides.
int cabezas(int dia, int grupo)
{
    // Stays between 80 and 119: day 0 with group 1 gives 81, day 30 with group 50 gives 80.
    return 80 + (dia + grupo) % 40;
}
double litros(int turno, int grupo)
{
    // Every value ends in .5, from 911.5 to 980.5, so the exports always have a decimal to read
    // and the plain inserts always have one to cut.
    return 900.5 + turno * 10 + grupo;
}

// The exports of the year, written once: "prod_t<shift>_<yyyyMMdd>.csv".
const QStringList& exportaciones()
{
    // Both are static, so the files are written by the first caller and shared by the later ones.
    // The directory is removed with its files when the program ends.
    static QTemporaryDir dir;
    static QStringList rutas;
    if (!rutas.isEmpty())
        return rutas;
    // Days outside and shifts inside: the path of day d and shift t is at d * kTurnos + t - 1, and
    // insertarConSqlite finds its file name by that rule.
    for (int d = 0; d < kDias; ++d) {
        for (int t = 1; t <= kTurnos; ++t) {
            const QString ruta = dir.filePath(QStringLiteral("prod_t%1_%2.csv")
                                                  .arg(t)
                                                  .arg(kPrimerDia.addDays(d).toString(QStringLiteral("yyyyMMdd"))));
            QFile archivo(ruta);
            if (!archivo.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the exports");
            QByteArray texto = "\"Grupo\";\"Nombre\";\"Vacas\";\"Litros\";\"Promedio\";\"Kg Fosa\"\r\n";
            // Day 0, shift 1, group 1 gives "G1";"Grupo 1";81;911,5;28,4;120,5. The separator and
            // the decimal comma must agree with the FormatoExportacion that importarUnAnio passes.
            for (int g = 1; g <= kRodeos; ++g)
                texto += QStringLiteral("\"G%1\";\"Grupo %1\";%2;%3;%4;%5\r\n")
                             .arg(g)
                             .arg(cabezas(d, g))
                             .arg(QString::number(litros(t, g), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')))
                             .arg(QStringLiteral("28,4"))
                             .arg(QStringLiteral("120,5"))
                             .toLatin1();
            archivo.write(texto);
            // On the disk before the clock starts, so that neither side pays their writing.
            archivo.flush();
            ::fsync(archivo.handle());
            rutas << ruta;
        }
    }
    return rutas;
}

void vaciar(forrax::db::Conexion& c)
{
    // The lines go first because they refer to their milking, and the foreign key rule is kept on
    // the program's connection.
    c.execute(QStringLiteral("DELETE FROM Detalle_Produccion_Lactea"));
    c.execute(QStringLiteral("DELETE FROM Produccion_Lactea"));
}

void importarUnAnio(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const QStringList& rutas = exportaciones();
    const forrax::production::FormatoExportacion formato { forrax::production::ProgramaRodeo::DelPro, QLatin1Char(';'),
        QStringLiteral(",") };
    for (auto _ : state) {
        for (const QString& ruta : rutas)
            forrax::production::importarExportacion(c, ruta, formato, QStringLiteral("Perez, Juan"), kHoy);
        state.PauseTiming();
        // Emptied off the clock, so that each iteration adds the same milkings to empty tables
        // instead of meeting those of the one before.
        vaciar(c);
        state.ResumeTiming();
    }
}

void insertarConSqlite(benchmark::State& state)
{
    // Called before the direct connection is opened, since the path of the database comes from it.
    // The same connection empties the tables between iterations.
    forrax::db::Conexion& c = granja();
    const QStringList& rutas = exportaciones();
    sqlite3* db = abrirDirecto(c.settings().path);
    // The rule the program's database keeps on every connection: a line needs its milking.
    ejecutar(db, "PRAGMA foreign_keys=ON");
    sqlite3_stmt* cabecera = preparar(db,
        "INSERT INTO Produccion_Lactea (Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, "
        "Actualizado, Proceso, Archivo, Fecha_Archivo) VALUES (?, 'Perez, Juan', 'Delpro', ?, ?, 0, 'AGREGAR', ?, ?)");
    sqlite3_stmt* linea
        = preparar(db, "INSERT INTO Detalle_Produccion_Lactea (Id, Rodeo, Cabezas, Litros) VALUES (?, ?, ?, ?)");
    for (auto _ : state) {
        for (int d = 0; d < kDias; ++d) {
            const QByteArray fecha = kPrimerDia.addDays(d).toString(Qt::ISODate).toLatin1();
            for (int t = 1; t <= kTurnos; ++t) {
                // Takes the write lock at the start. With one transaction for each milking, an
                // iteration pays 365 * 3 = 1095 commits.
                ejecutar(db, "BEGIN IMMEDIATE");
                qint64 totalCabezas = 0;
                qint64 totalLitros = 0;
                // The totals need a pass of their own because the milking is inserted before its
                // lines. The litres are cut to whole numbers before they are added, as they are in
                // the lines, so the total equals their sum: 46,775 for shift 1, where adding the
                // halves would give 46,800.
                for (int g = 1; g <= kRodeos; ++g) {
                    totalCabezas += cabezas(d, g);
                    totalLitros += qint64(litros(t, g));
                }
                // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on
                // how long the QByteArray lives. The literal bound further down can be
                // SQLITE_STATIC because it is never freed.
                sqlite3_bind_text(cabecera, 1, fecha.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(cabecera, 2, totalCabezas);
                sqlite3_bind_int64(cabecera, 3, totalLitros);
                // The export's name and last change, which the import keeps with the milking.
                const QByteArray archivo = QFileInfo(rutas.at(d * kTurnos + t - 1)).fileName().toUtf8();
                sqlite3_bind_text(cabecera, 4, archivo.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(cabecera, 5, "2025-12-31 10:00:00", -1, SQLITE_STATIC);
                paso(cabecera);
                // Read once, before the lines are inserted, since those inserts could replace the
                // connection's last row id. All 50 lines take this value as their milking.
                const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
                for (int g = 1; g <= kRodeos; ++g) {
                    const QByteArray rodeo = QByteArray::number(g);
                    sqlite3_bind_int64(linea, 1, id);
                    sqlite3_bind_text(linea, 2, rodeo.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(linea, 3, cabezas(d, g));
                    sqlite3_bind_int64(linea, 4, qint64(litros(t, g)));
                    paso(linea);
                }
                ejecutar(db, "COMMIT");
            }
        }
        state.PauseTiming();
        // Another connection writes here, which works because the last transaction of the direct
        // one has been committed and its write lock released.
        vaciar(c);
        state.ResumeTiming();
    }
    // Statements are finalized before the close: sqlite3_close refuses to close a connection that
    // still has some.
    for (sqlite3_stmt* s : { cabecera, linea })
        sqlite3_finalize(s);
    sqlite3_close(db);
}

constexpr int kPendientes = 10000;

// 10,000 milkings never sent, of the 50 herds each, made in the engine itself.
void pendientesDeEnvio(forrax::db::Conexion& c)
{
    // Three milkings a day: i = 7 gives id 8 on 2017-01-03, 'Turno 1'. The doubled quote is SQL
    // for a single one, so the stored user name holds an apostrophe that the upload statements
    // have to carry. The 5,000 heads are the sum of 50 lines of 100.
    c.execute(numeros(kPendientes)
              + QStringLiteral("INSERT INTO Produccion_Lactea (Id, Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, "
                               "Actualizado, Proceso) SELECT i + 1, date('2017-01-01', '+' || (i / 3) || ' days'), "
                               "'O''Brien, Ana', 'Turno ' || (i % 3), %1, %2, 0, 'AGREGAR' FROM n")
                    .arg(kRodeos * 100)
                    .arg(kRodeos * 1000));
    // Half a million lines, inserted after their milkings. For i = 123 the line belongs to milking
    // 123 / 50 + 1 = 3 and herd 123 % 50 + 1 = 24, so each milking gets herds 1 to 50 once.
    c.execute(numeros(kPendientes * kRodeos)
              + QStringLiteral("INSERT INTO Detalle_Produccion_Lactea (Id, Rodeo, Cabezas, Litros) "
                               "SELECT i / %1 + 1, CAST(i % %1 + 1 AS TEXT), 100, 1000 + i % 7 FROM n")
                    .arg(kRodeos));
}

void prepararEnvio(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    // Outside the timed loop. The function runs again for each repetition and inserts the same
    // explicit ids, so the tables must be empty at this point.
    pendientesDeEnvio(c);
    for (auto _ : state) {
        const QVector<forrax::production::AltaNube> altas = forrax::production::prepararAltas(c, 15);
        // A short result marks the run as failed instead of reporting a time for less work. There
        // is no return here, so the tables are still emptied below.
        if (altas.size() != kPendientes)
            state.SkipWithError("not every pending milking was prepared");
        benchmark::DoNotOptimize(altas.data());
    }
    vaciar(c);
}

// Google Benchmark adds the iterations and repetitions to the name, so changing them here means
// changing the strings in main as well.
BENCHMARK(prepararEnvio)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(importarUnAnio)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(insertarConSqlite)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return correrSobreLaGranja(argc, argv,
        { { "importarUnAnio/iterations:2/repeats:5", "insertarConSqlite/iterations:2/repeats:5",
            "a year of herd-program exports / plain inserts", "at most 2x" } },
        [](const RatioReporter& r) {
            r.printTime("prepararEnvio/iterations:1/repeats:5", "preparing the upload of 10,000 pending milkings",
                "< 1 s");
        });
}

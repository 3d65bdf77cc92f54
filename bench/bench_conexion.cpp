// Inserting 100,000 rows in one transaction and reading them back, through the
// data layer and through the SQLite C API directly; prints the ratio of the two.
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "RatioReporter.h"

namespace {

constexpr int kRows = 100000;
const char* kCreate = "CREATE TABLE carga (id INTEGER PRIMARY KEY AUTOINCREMENT, alimento TEXT, kilos REAL, fecha TEXT)";

// The whole life of the database is timed: new folder, table, inserts, commit and reading back.
// `dir` is declared first so that it is destroyed last, after the cursor and the connection that
// use its file.
void throughConexion(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        forrax::db::Conexion c;
        forrax::db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("bench.db"));
        s.createIfMissing = true;
        c.open(s);
        c.execute(QString::fromLatin1(kCreate));
        {
            forrax::db::Transaccion t(c);
            const QString insert = QStringLiteral("INSERT INTO carga (alimento, kilos, fecha) VALUES (?, ?, ?)");
            const QVariant day(QDate(2026, 12, 16));
            for (int i = 0; i < kRows; ++i)
                c.execute(insert, {QStringLiteral("Silo de maiz"), 1000.0 + i, day});
            // Committed inside its own scope, so the transaction object is gone before the reading
            // starts.
            t.commit();
        }
        // Read back as large reads are: one row at a time.
        forrax::db::Cursor rows = c.stream(QStringLiteral("SELECT * FROM carga"));
        double total = 0;
        qsizetype chars = 0;
        // Only the feed and the kilos are read, as in the reference. Both sides should reach
        // 1,200,000 characters (12 per row) and 5,099,950,000 kilos.
        while (rows.next()) {
            chars += rows.value(1).toString().size();
            total += rows.value(2).toDouble();
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void throughCApi(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &db);
        // These come before BEGIN because SQLite won't change them inside a transaction. They
        // decide how much disk work a commit costs, so they have to agree with what Conexion uses
        // for the ratio to mean anything.
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db, "PRAGMA synchronous=FULL");
        exec(db, "PRAGMA foreign_keys=ON");
        exec(db, kCreate);
        // Without it each insert would be a transaction of its own, with its own disk sync.
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO carga (alimento, kilos, fecha) VALUES (?, ?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // SQLITE_STATIC spares a copy, which is allowed because the literal outlives the
            // statement.
            sqlite3_bind_text(insert, 1, "Silo de maiz", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 2, 1000.0 + i);
            sqlite3_bind_text(insert, 3, "2026-12-16", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            // A statement that has been stepped takes new values only after a reset.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM carga", -1, &select, nullptr);
        double total = 0;
        std::size_t chars = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Copies the text as the data layer's toString() yields a string of its own; the
            // pointer is valid only until the next step.
            chars += std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))).size();
            total += sqlite3_column_double(select, 2);
        }
        sqlite3_finalize(select);
        // sqlite3_close refuses while statements are pending, hence both finalize calls before it.
        sqlite3_close(db);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
}

// Both paths wait on the same disk writes, which vary from run to run on a busy
// machine: the median of five repetitions keeps the ratio steady.
BENCHMARK(throughConexion)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(throughCApi)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names carry the iterations and repetitions set above. If they differ, printRatio finds
    // no time and prints nothing.
    reporter.printRatio("throughConexion/iterations:3/repeats:5", "throughCApi/iterations:3/repeats:5", "data layer / C API", "at most 1.3x");
    benchmark::Shutdown();
    return 0;
}

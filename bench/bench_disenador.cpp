// The report designer's two hot paths on the generated five-year farm. Translating the
// stored texts of the old program's SQL: a thousand texts of the forms report
// definitions hold (goal: under 50 ms for the thousand). Listing the columns of an
// option whose query joins the trip readings, by the statement's description only,
// against preparing the same statement with SQLite's own interface (goal: at most 1.5
// times as long, and under 20 ms), the text once translated and checked as the designer
// lists an option again, and translated and checked every time. It runs as on an office
// machine in es_AR (decimal comma).
#include <benchmark/benchmark.h>

#include <QLocale>
#include <QStringList>

#include <sqlite3.h>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/db/SqliteStatement.h"

#include "GranjaConLecturas.h"

namespace {

using forrax::db::Conexion;
using namespace granja_lecturas;

// An option of a stored report: a trip's loads and unloads per herd over a month.
QString opcionConLecturas(int mes)
{
    const QString desde = QStringLiteral("#%1 01 2025#").arg(mes, 2, 10, QLatin1Char('0'));
    const QString hasta = QStringLiteral("#%1 28 2025#").arg(mes, 2, 10, QLatin1Char('0'));
    return QStringLiteral(
               "SELECT DISTINCTROW Format(v.fecha, 'dd/mm/yyyy') AS [Fecha], d.descripcion AS [Rodeo], "
               "[Rodeo] & ' (' & d.cabezas & ')' AS [Detalle], "
               "Format(SUM((c.kg_real * d.kg_real) / v.kg_tot_real), '#,##0') AS [Real'], "
               "Format(SUM((c.kg_sug * d.kg_sug) / v.kg_tot_sug), '#,##0') AS [Sugerido'], "
               "([Real'] - [Sugerido']) AS [Diferencia'], Format(SUM(c.kg_real + c.kg_sug), '#,##0') AS [Cargado'], IIf(Nz(d.cabezas, 0) > 0, AVG(d.cabezas), 0) AS [Cabezas^], "
               "DateDiff('d', %1, v.fecha) AS [Dia~] "
               "FROM lectura_viajes v, lectura_carga c, lectura_descarga d "
               "WHERE v.id = c.id_viaje AND v.id = d.id_viaje AND v.kg_tot_real <> 0 AND v.kg_tot_sug <> 0 "
               "AND v.fecha BETWEEN %1 AND %2 AND d.descripcion LIKE 'Rodeo 1*' "
               "GROUP BY v.fecha, d.descripcion, d.cabezas ORDER BY v.fecha, d.descripcion")
        .arg(desde, hasta);
}

// A thousand stored texts: the forms above and shorter ones, with their dates and names changing.
QStringList textosGuardados()
{
    QStringList textos;
    for (int i = 0; textos.size() < 1000; ++i) {
        const int mes = 1 + i % 12;
        textos << opcionConLecturas(mes)
               << QStringLiteral("SELECT TOP %1 descripcion AS [Alimento], VAL(ms) * 100 AS [MS'] FROM alimentos "
                                 "WHERE descripcion LIKE '*%2*' AND alimento = True ORDER BY descripcion")
                      .arg(10 + i)
                      .arg(i)
               << QStringLiteral("SELECT r.descripcion AS [Rodeo], r.cabezas AS [Cabezas^] FROM rodeos r "
                                 "WHERE r.id = \"%1\"")
                      .arg(i)
               << QStringLiteral("SELECT Format(hora, 'HHMM') AS hora_reformada, kg_real AS [Kilos'] FROM lectura_descarga "
                                 "WHERE id_viaje = %1 -- detalle\n")
                      .arg(i);
    }
    return textos.mid(0, 1000);
}

void traducirMilTextos(benchmark::State& state)
{
    const QStringList textos = textosGuardados();
    // As the designer translates them: the kinds of the farm's columns at hand for "+".
    const forrax::db::ConsultaUsuario consulta(granja());
    for (auto _ : state)
        for (const QString& texto : textos)
            benchmark::DoNotOptimize(consulta.textoDelMotor(texto).size());
}

const QString kOpcion = opcionConLecturas(6);

void columnasDeLaOpcion(benchmark::State& state)
{
    Conexion& c = granja();
    forrax::db::ConsultaUsuario consulta(c);
    if (consulta.columnas(kOpcion).size() != 9)
        state.SkipWithError("the option lists other columns");
    for (auto _ : state)
        benchmark::DoNotOptimize(consulta.columnas(kOpcion).size());
}

// The same listing when the text changes every time, so that each is translated and checked anew.
void columnasDeOpcionesNuevas(benchmark::State& state)
{
    Conexion& c = granja();
    forrax::db::ConsultaUsuario consulta(c);
    const QString otra = opcionConLecturas(7);
    bool una = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(consulta.columnas(una ? kOpcion : otra).size());
        una = !una;
    }
}

// The same statement, already in the engine's SQL, prepared and described by SQLite itself.
void prepararConSqlite(benchmark::State& state)
{
    Conexion& c = granja();
    sqlite3* db = forrax::db::sqliteHandle(c.database());
    const QByteArray sql = forrax::db::ConsultaUsuario(c).textoDelMotor(kOpcion).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            benchmark::DoNotOptimize(sqlite3_column_name(s, i));
        sqlite3_finalize(s);
    }
}

}  // namespace

BENCHMARK(traducirMilTextos)->Unit(benchmark::kMillisecond);
BENCHMARK(columnasDeLaOpcion)->Unit(benchmark::kMicrosecond);
BENCHMARK(columnasDeOpcionesNuevas)->Unit(benchmark::kMicrosecond);
BENCHMARK(prepararConSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Qt's default locale is the system's, and the program's numbers follow it.
    const QLocale esAR(QStringLiteral("es_AR"));
    QLocale::setDefault(esAR);
    forrax::core::fijarLocalePrograma(esAR);
    return correrSobreLaGranja(
        argc, argv,
        {{"columnasDeLaOpcion", "prepararConSqlite", "listing an option's columns against preparing it with SQLite",
          "at most 1.5x and under 20 ms"},
         {"columnasDeOpcionesNuevas", "prepararConSqlite", "the same with a text translated and checked each time",
          "under 20 ms"}});
}

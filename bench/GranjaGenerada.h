#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/db/Transaccion.h"
#include "schema/CrearBase.h"
#include "schema/Esquema.h"

#include "RatioReporter.h"

// The generated farm of a benchmark program: a local database with the program's schema,
// filled once by `llenar` in one transaction and analysed, shared by every benchmark of the run.
inline forrax::db::Conexion& granjaGenerada(const std::function<void(forrax::db::Conexion&)>& llenar = {})
{
    static QTemporaryDir dir;
    static forrax::db::Conexion conexion;
    if (conexion.isOpen())
        return conexion;
    forrax::db::ConnectionSettings s;
    s.path = dir.filePath(QStringLiteral("granja.db"));
    s.createIfMissing = true;
    conexion.open(s);
    forrax::schema::crearBase(conexion);
    // As the program does when it starts: a user's query treats the days as days.
    forrax::db::columnasDeDias(forrax::schema::columnasDeDias());
    forrax::db::Transaccion t(conexion);
    if (llenar)  // none when only benchmarks that use no farm ran
        llenar(conexion);
    t.commit();
    conexion.execute(QStringLiteral("ANALYZE"));
    return conexion;
}

// "WITH RECURSIVE n(i) …" naming the numbers 0 to `cuantos` - 1, to put before an
// INSERT … SELECT that makes a table's rows in the engine itself.
inline QString numeros(int cuantos)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(cuantos - 1);
}

// Two benchmarks to compare: ours over the reference, with the label and goal printed.
struct Comparacion {
    const char* nuestro;
    const char* referencia;
    const char* etiqueta;
    const char* meta;
};

// Runs the benchmarks on the generated farm and prints how each pair compares.
inline int correrSobreLaGranja(int argc, char** argv, std::initializer_list<Comparacion> comparaciones,
                               const std::function<void(const RatioReporter&)>& imprimir = {})
{
    // A program whose benchmarks fill widgets made its QApplication already.
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Comparacion& c : comparaciones)
        reporter.printRatio(c.nuestro, c.referencia, c.etiqueta, c.meta);
    if (imprimir)
        imprimir(reporter);
    granjaGenerada().close();  // before the application object its driver lives in
    benchmark::Shutdown();
    return 0;
}

// Runs the benchmarks on the generated farm and prints how `nuestro` compares with `referencia`.
inline int correrSobreLaGranja(int argc, char** argv, const char* nuestro, const char* referencia, const char* etiqueta,
                               const char* meta)
{
    return correrSobreLaGranja(argc, argv, {{nuestro, referencia, etiqueta, meta}});
}

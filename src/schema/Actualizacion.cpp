/*
 * Brings a database up to the program's schema version by running numbered steps gathered from
 * three lists. Each step tells whether its change is already there, so a repeated run applies only
 * what is lacking. Failures are collected instead of stopping the run, and the version stamp at
 * the end depends on there being none.
 */
#include "schema/Actualizacion.h"

#include <algorithm>

#include "ProgramVersion.h"
#include "core/Sucesos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "schema/PasosDatos.h"
#include "schema/PasosMenu.h"
#include "schema/PasosTablas.h"
#include "schema/VersionBase.h"

namespace forrax::schema {

std::vector<Paso> pasosActualizacion()
{
    std::vector<Paso> pasos = pasosMenu();
    for (Paso& p : pasosDeTablas())
        pasos.push_back(std::move(p));
    for (Paso& p : pasosDatos())
        pasos.push_back(std::move(p));
    // The sort is stable: steps with the same number keep the order of gathering, menu first, then
    // tables, then data.
    std::stable_sort(pasos.begin(), pasos.end(), [](const Paso& a, const Paso& b) { return a.numero < b.numero; });
    return pasos;
}

ResultadoActualizacion Comprobar_Tablas(db::Conexion& conexion, const Fase& fase)
{
    ResultadoActualizacion resultado;
    const QString programa = QString::fromLatin1(kVersionText);
    QString guardada;
    switch (verificarVersion(conexion, &guardada)) {
    case EstadoVersion::Igual:
        return resultado;
    case EstadoVersion::Posterior:
        // Stamping this program's version on it would pass the newer schema for ours.
        throw VersionPosterior(guardada);
    case EstadoVersion::Anterior:
        break;
    }
    resultado.ejecutada = true;
    anunciar(fase, QStringLiteral("Actualizando Base de Datos... Por Favor Espere"));

    // Records the failure in the result first, then tries the log, which may itself fail on a
    // database that is only half upgraded.
    auto fallar = [&](const QString& texto) {
        resultado.fallas << texto;
        try {
            core::Grabar_Suceso(conexion, QStringLiteral("Actualización de la base de datos: ") + texto);
        } catch (const AppError&) {
            // The failure is still reported to the caller.
        }
    };

    // A failure here does not stop the steps, but it does hold back the version stamp.
    try {
        crearTablasBase(conexion);
    } catch (const AppError& error) {
        fallar(QStringLiteral("tablas básicas: ") + error.description());
    }
    for (const Paso& paso : pasosActualizacion()) {
        try {
            // The test sits inside the try as well: a step whose check throws counts as failed,
            // and the loop goes on with the next.
            if (paso.hecho(conexion))
                continue;
            paso.aplicar(conexion);
            resultado.aplicados << paso.numero;
        } catch (const AppError& error) {
            fallar(QStringLiteral("paso %1 (%2): %3").arg(paso.numero).arg(paso.descripcion, error.description()));
        }
    }
    if (resultado.ok()) {
        estamparVersion(conexion, programa);
        core::Grabar_Suceso(conexion, QStringLiteral("Base de datos actualizada a la versión ") + programa);
    }
    return resultado;
}

}  // namespace forrax::schema

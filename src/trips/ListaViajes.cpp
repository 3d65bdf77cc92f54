/*
 * Works out the load of a whole batch of trips in place. Bunk readings and rations are first read
 * into hashes, then each trip looks up its ration by `idReceta` and each unload its reading by
 * herd and scenario. The trips must therefore arrive with those ids, their unloads and their
 * leftovers already filled. Within a trip the load comes first, because the feeds and the
 * leftovers are both derived from the kilograms it yields.
 */
#include "trips/ListaViajes.h"

#include <QHash>
#include <QSet>

#include "core/AritmeticaRacion.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "rations/ListaRecetas.h"
#include "trips/CargaViaje.h"

namespace forrax::trips {

namespace {

using Lectura = QPair<QString, qint64>;  // herd, scenario

// Kilograms of dry matter per head of each herd under each scenario; the first reading counts.
QHash<Lectura, double> lecturas(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM lectura_comederos"));
    QHash<Lectura, double> kgCab;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const Lectura clave{rs.at(i, 0).toString(), rs.at(i, 1).toLongLong()};
        // `insert` would replace an earlier value under the same key, so this check is what keeps
        // the first reading.
        if (!kgCab.contains(clave))
            kgCab.insert(clave, kgCabLectura(db::comoNumero(rs.at(i, 2)), db::comoNumero(rs.at(i, 3))));
    }
    return kgCab;
}

// A ration as the load calculation takes it: its dry matter and its lines per head.
struct RecetaCarga {
    std::optional<double> msReal;
    QVector<LineaCarga> lineas;
};

QHash<qint64, RecetaCarga> recetas(db::Conexion& conexion)
{
    // Pairs of ration and feed whose quantity may not change, gathered beforehand so that each
    // line below needs only a lookup.
    QSet<QPair<qint64, qint64>> fijos;
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT id_dieta, id_alim FROM detalle_dieta WHERE no_modif <> 0"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        fijos.insert({rs.at(i, 0).toLongLong(), rs.at(i, 1).toLongLong()});
    QHash<qint64, RecetaCarga> lista;
    // A concentrate that cannot be priced keeps its own price here; the ration window is
    // where that is reported.
    QVector<AppError> fallasPrecio;
    for (const rations::RecetaListada& r : rations::Cargar_Recetas(conexion, fallasPrecio)) {
        // Each ration line is copied twice: into `calculo`, which serves only to work out the dry
        // matter, and into `receta.lineas`, which is kept for the feeds of the trip.
        RecetaCarga receta;
        QVector<core::LineaRacion> calculo;
        for (const rations::FilaIngrediente& f : r.lineas) {
            calculo << core::LineaRacion{.idAlimento = f.idAlimento, .conAlimento = true, .kgMs = f.cantidad,
                                         .kgTc = f.kgTc, .ms = f.ms};
            receta.lineas << LineaCarga{.idAlimento = f.idAlimento, .nombre = f.nombre, .kgTc = f.kgTc, .ms = f.ms,
                                        .precio = f.precio, .concentrado = !f.componentes.isEmpty(),
                                        .fijo = fijos.contains({r.id, f.idAlimento})};
        }
        receta.msReal = core::materiaSecaActual(core::sumar(calculo));
        lista.insert(r.id, receta);
    }
    return lista;
}

}  // namespace

void calcularViajes(db::Conexion& conexion, QVector<Viaje>& viajes)
{
    if (viajes.isEmpty())
        return;
    const QHash<Lectura, double> kgCab = lecturas(conexion);
    const QHash<qint64, RecetaCarga> porId = recetas(conexion);
    for (Viaje& v : viajes) {
        const auto receta = porId.constFind(v.idReceta);
        // The iterator may be read only after the comparison with `cend()`; a missing ration gives
        // no dry matter, the same as a ration that has none.
        const std::optional<double> ms = receta != porId.cend() ? receta->msReal : std::nullopt;
        QVector<RodeoCarga> rodeos;
        for (const DescargaViaje& d : v.descargas) {
            const auto lectura = kgCab.constFind({d.idRodeo, v.idEscenario});
            // Every unload gets an entry, even one to a herd that is gone, which goes in with 0
            // heads. That keeps `rodeos` parallel to `v.descargas`, so `kgPorRodeo[i]` below
            // belongs to unload `i`.
            rodeos << RodeoCarga{d.rodeoExiste ? d.cabezas : 0,
                                 lectura != kgCab.cend() ? std::optional<double>(*lectura) : std::nullopt, d.porc};
        }
        const std::optional<Carga> carga = calcularCarga(ms, rodeos);
        v.kg = carga ? carga->kg : 0;
        for (int i = 0; i < v.descargas.size(); ++i)
            v.descargas[i].kgTc = carga ? carga->kgPorRodeo[i] : 0;
        // `v.kg` has to be set by now, as the feeds are shares of it. The test on `carga` also
        // guards the read of its heads.
        v.alimentos = carga && receta != porId.cend() ? alimentosDelViaje(receta->lineas, v.kg, carga->cabezas)
                                                      : QVector<AlimentoViaje>{};
        for (SobranteViaje& s : v.sobrantes)
            s.kgTc = kgSobrante(s, v.kg, ms.value_or(0));
    }
}

}  // namespace forrax::trips

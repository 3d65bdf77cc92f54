/*
 * Checks the editor first and fills the trip second, so a refused trip returns its message before
 * any Viaje exists. The load worked out from the ration's dry matter and the herds then supplies
 * the kilograms for feeds, leftovers and unloads.
 */
#include "trips/ComponerViaje.h"

namespace forrax::trips {

ViajeCompuesto componerViaje(const EditorViaje& editor)
{
    if (!editor.receta)
        return {std::nullopt, kMensajeSinReceta};
    for (const SobranteEditor& s : editor.sobrantes)
        if (!s.porc)
            return {std::nullopt, kMensajeSobrantesSinPorcentaje};

    QVector<RodeoCarga> rodeos;
    for (const RodeoEditor& r : editor.rodeos)
        rodeos << RodeoCarga{r.descarga.cabezas, r.kgCab, r.porc};
    const RecetaEditor& receta = *editor.receta;
    const std::optional<Carga> carga = calcularCarga(receta.msReal, rodeos);
    if (!carga)
        return {std::nullopt, kMensajeCalculo};

    Viaje v{.descripcion = receta.nombre, .fecha = editor.fecha, .hora = editor.hora, .turno = editor.turno,
            .idReceta = receta.id, .receta = receta.nombre, .idEscenario = editor.idEscenario,
            .escenario = editor.escenario, .libre = esLibre(carga->kg), .kg = carga->kg};
    v.alimentos = alimentosEnEspera(receta.lineas, carga->kg);
    for (const SobranteEditor& s : editor.sobrantes) {
        SobranteViaje sobrante = s.sobrante;
        // Dereferencing is valid because the loop at the top refused a leftover without a share.
        // It is set before kgSobrante, which receives the whole leftover.
        sobrante.porc = *s.porc;
        sobrante.kgTc = kgSobrante(sobrante, carga->kg, receta.msReal.value_or(0));
        v.sobrantes << sobrante;
    }
    for (int i = 0; i < editor.rodeos.size(); ++i) {
        DescargaViaje d = editor.rodeos[i].descarga;
        d.porc = *editor.rodeos[i].porc;
        // kgPorRodeo is read by position, so the herds must go to calcularCarga in the editor's
        // order.
        d.kgTc = carga->kgPorRodeo[i];
        v.descargas << d;
    }
    v.operarios = editor.operarios;
    return {v, {}};
}

}  // namespace forrax::trips

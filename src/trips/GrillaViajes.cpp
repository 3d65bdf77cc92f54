/*
 * Turns trips, rations and herds into rows of formatted cells and defines the columns those rows
 * are laid against. A trip goes through secciones, which builds its four groups of child rows, and
 * hijos, which flattens them into one list and adapts them to the saved or the waiting grid. Cells
 * meet columns by position alone, so a column list, its col_ constants and the row builders have
 * to change together. Nothing is kept between calls; the running number of the child rows belongs
 * to the caller and is advanced through a reference.
 */
#include "trips/GrillaViajes.h"

#include <algorithm>

#include "core/Formato.h"
#include "trips/CargaViaje.h"

namespace forrax::trips {

namespace {

constexpr quint32 kColorAlimentos = 0xC0FFC0;
constexpr quint32 kColorSobrantes = 0xFFC0C0;
constexpr quint32 kColorRodeos = 0xC0C0FF;
constexpr quint32 kColorOperarios = 0xC0FFFF;

QString tipo(bool concentrado)
{
    return concentrado ? QStringLiteral("Concentrado") : QStringLiteral("Alimento");
}

QString hora(const Viaje& v)
{
    return v.hora.toString(QStringLiteral("HH:mm"));
}

// The child rows of a trip as the saved-trip grid lays them out from its item 1 on;
// the grid of trips waiting drops what it has no column for.
struct Seccion {
    QVector<QVariant> encabezado;
    quint32 color;
    // Leading heading cells to colour in the saved grid, counted with the blank cell hijos puts in
    // front: the six feed titles give 7. The waiting grid colours its whole heading instead.
    int celdasColor;
    QVector<QVector<QVariant>> detalles;
    QVector<int> derecha;
};

QVector<Seccion> secciones(const Viaje& v, bool guardado)
{
    Seccion alimentos{{QStringLiteral("Id"), QStringLiteral("ALIMENTOS"), QStringLiteral("% CARGA"), QStringLiteral("KGTC"),
                       QStringLiteral("KGMS"), QStringLiteral("MS")},
                      kColorAlimentos, 7, {}, {2, 3, 4}};
    for (const AlimentoViaje& a : v.alimentos)
        alimentos.detalles << QVector<QVariant>{a.idAlimento, a.nombre, dosDecimales(a.porcCarga), textoKg(a.kgTc),
                                                textoKg(a.kgMs), dosDecimales(a.ms), dosDecimales(a.precio),
                                                tipo(a.concentrado)};
    // a waiting trip's leftover has no kilograms yet: its row ends at its share
    Seccion sobrantes{{QStringLiteral("Id"), QStringLiteral("SOBRANTES"), QStringLiteral("% CARGA")}, kColorSobrantes, 5, {}, {2}};
    if (guardado) {
        sobrantes.encabezado << QStringLiteral("TC CARGA") << QString() << QStringLiteral("MS");
        sobrantes.derecha << 3;
    }
    for (const SobranteViaje& s : v.sobrantes) {
        QVector<QVariant> d{s.idAlimento, s.nombre, dosDecimales(s.porc)};
        // The blanks keep a leftover under the feed columns: weight as fed at item 3, dry matter
        // at 5 and the type text at 7, as in a feed's row.
        if (guardado)
            d << textoKg(s.kgTc) << QString() << dosDecimales(s.ms) << QString() << QStringLiteral("Sobrante");
        sobrantes.detalles << d;
    }
    Seccion rodeos{{QStringLiteral("Id"), QStringLiteral("RODEOS"), QStringLiteral("% DESCARGA"), QStringLiteral("Kg TC DESCARGA")},
                   kColorRodeos, 5, {}, {2, 3}};
    for (const DescargaViaje& d : v.descargas) {
        // A saved trip lists the unloads descargaHoy accepts, a waiting one those whose herd still
        // exists.
        if (guardado ? !descargaHoy(d) : !d.rodeoExiste)
            continue;
        QVector<QVariant> fila{d.idRodeo, d.nombre, dosDecimales(d.porc), textoKg(d.kgTc), QString(), QString(), d.orden};
        if (guardado)
            fila << d.cabezas;
        rodeos.detalles << fila;
    }
    Seccion operarios{{QStringLiteral("Id"), QStringLiteral("OPERARIOS")}, kColorOperarios, 3, {}, {}};
    for (const OperarioViaje& o : v.operarios)
        operarios.detalles << QVector<QVariant>{o.idUsuario, o.nombre};
    return {alimentos, sobrantes, rodeos, operarios};
}

// `hijo` is used only for a saved trip and must then not be null; a waiting trip passes nullptr.
QVector<FilaViaje> hijos(const Viaje& v, bool guardado, int* hijo)
{
    QVector<FilaViaje> filas;
    // For the saved grid a blank goes in front, the row is padded to nine cells and the running
    // number lands at item 9, the Orden column. An operator's two cells become three, then nine,
    // then ten. A section row of more than eight cells would push the number past that column.
    const auto agregar = [&](QVector<QVariant> celdas, quint32 color, int celdasColor, QVector<int> derecha) {
        if (guardado) {
            celdas.prepend(QString());
            while (celdas.size() < col_guardados::Orden)
                celdas << QString();
            celdas << ++*hijo;
            // The blank moved the cells one place right, so the aligned items move too: 2, 3, 4
            // become 3, 4, 5.
            for (int& d : derecha)
                ++d;
        } else {
            celdasColor = int(celdas.size());
        }
        filas << FilaViaje{celdas, color, color ? celdasColor : 0, derecha};
    };
    // A section without details still gets its heading row, which takes a running number in the
    // saved grid as well.
    for (const Seccion& s : secciones(v, guardado)) {
        agregar(s.encabezado, s.color, s.celdasColor, {});
        for (const QVector<QVariant>& d : s.detalles)
            agregar(d, 0, 0, s.derecha);
    }
    return filas;
}

}  // namespace

QString dosDecimales(double valor)
{
    return core::Format(valor, QStringLiteral("#,##0.00"));
}

QString textoKg(double kg)
{
    return core::Format(kg, QStringLiteral("#,##0"));
}

QString resumenViajes(int viajes, double kg)
{
    return QStringLiteral("%1 viajes, %2 Kg").arg(viajes).arg(textoKg(kg));
}

QVector<ColumnaViajes> columnasGuardados()
{
    // In the order of col_guardados. The hidden columns from item 7 on still hold values in a
    // trip's row; the last one is filled only when the ration's dry matter is known.
    return {{QStringLiteral("id_viaje"), 8},      {QStringLiteral("Fecha"), 30},          {QStringLiteral("Hora inicio"), 30},
            {QStringLiteral("Turno"), 50},        {QStringLiteral("Escenario"), 50},      {QStringLiteral("Receta"), 100},
            {QStringLiteral("Kg del viaje"), 50, true, true}, {QStringLiteral("escenario"), 8, false},
            {QStringLiteral("id_dieta"), 8, false}, {QStringLiteral("orden"), 8, false}, {QStringLiteral("MS receta"), 8, false}};
}

QVector<ColumnaViajes> columnasEspera()
{
    return {{QStringLiteral("Fecha"), 30},     {QStringLiteral("Hora inicio"), 30},
            {QStringLiteral("Turno"), 50},     {QStringLiteral("Escenario"), 50},
            {QStringLiteral("Receta"), 100},   {QStringLiteral("Kg del viaje"), 50, true, true},
            {QStringLiteral("elim/escenario"), 8}, {QStringLiteral("id_Receta"), 8, false}};
}

ViajeEnGrilla viajeGuardado(const Viaje& v, int orden, int& hijo, std::optional<double> msReceta)
{
    // Ten cells fill items 0 to 9, which puts the order at col_guardados::Orden and lets the dry
    // matter below land at item 10. The colour covers 7 + 1 = 8 cells: the visible ones and the
    // first hidden one.
    FilaViaje fila{{v.id, v.fecha, hora(v), v.turno, v.escenario, v.receta, textoKg(v.kg), v.idEscenario, v.idReceta, orden},
                   kColorViaje, col_guardados::IdEscenario + 1, {col_guardados::Kg}};
    if (msReceta)
        fila.celdas << dosDecimales(*msReceta);
    return {fila, hijos(v, true, &hijo)};
}

ViajeEnGrilla viajeEnEspera(const Viaje& v)
{
    // No id cell comes first here, so a value shared with a saved row sits one item lower: the
    // kilograms at 5 instead of 6.
    return {FilaViaje{{v.fecha, hora(v), v.turno, v.escenario, v.receta, textoKg(v.kg), v.idEscenario, v.idReceta},
                      0, 0, {col_espera::Kg}},
            hijos(v, false, nullptr)};
}

QVector<ColumnaViajes> columnasRecetas()
{
    // the footers name what a line holds under the ration's captions
    return {{QStringLiteral("ID"), 18, true, false, true},
            {QStringLiteral("Nombre"), 100, true, false, false, QStringLiteral("Alimento")},
            {QStringLiteral("Fecha Modificacion"), 60, false, false, false, QStringLiteral("KG MS")},
            {QStringLiteral("Calcula KGTC"), 60, false, false, false, QStringLiteral("Kg TC")},
            {QStringLiteral("MS Real"), 60, true, true, false, QStringLiteral("MS")},
            {QStringLiteral("Precio"), 60, false, true},
            {QStringLiteral("Tipo"), 60, false, true},
            {QStringLiteral("Fijo"), 60, false, true}};
}

QVector<ColumnaViajes> columnasRodeos()
{
    // The flags after the width are visible, right-aligned and editable, in that order: the share
    // and the kilograms can be edited, while the total and the order are hidden.
    return {{QStringLiteral("ID_Rodeo"), 14, true, false, true}, {QStringLiteral("Descripción"), 70},
            {QStringLiteral("Cabezas"), 40, true, true},         {QStringLiteral("Kg/Cab Final"), 40, true, true},
            {QStringLiteral("% Descarga"), 40, true, true, true}, {QStringLiteral("total"), 40, false, true},
            {QStringLiteral("Kg x desc"), 40, true, true, true},  {QStringLiteral("orden"), 40, false, true}};
}

QVector<ColumnaViajes> columnasSobrantes()
{
    return {{QStringLiteral("ID"), 18, true, false, true}, {QStringLiteral("Nombre"), 100},
            {QStringLiteral("Porcentaje"), 60, true, true, true}, {QStringLiteral("ms"), 60}};
}

QVector<ColumnaViajes> columnasOperarios()
{
    return {{QStringLiteral("ID"), 12, true, false, true}, {QStringLiteral("Nombre y Apellido"), 100}};
}

QVector<ColumnaViajes> columnasRestantes()
{
    return {{QStringLiteral("ID_Rodeo"), 14}, {QStringLiteral("Descripción"), 100}, {QStringLiteral("Escenario"), 80},
            {QStringLiteral("Porcentaje"), 40, true, true}};
}

namespace {

// A concentrate's component: its share in item 2, no weight as fed of its own.
FilaViaje componenteEnLista(const rations::FilaIngrediente& c)
{
    FilaViaje f{{c.idAlimento, c.nombre, dosDecimales(c.cantidad), dosDecimales(0), dosDecimales(c.ms),
                 dosDecimales(c.precio), tipo(!c.componentes.isEmpty()), 0},
                0, 0, {col_recetas::KgMs, col_recetas::KgTc}};
    // Goes down the whole tree and ends at ingredients without components.
    for (const rations::FilaIngrediente& k : c.componentes)
        f.hijos.push_back(componenteEnLista(k));
    return f;
}

}  // namespace

ViajeEnGrilla recetaEnLista(const RecetaPlan& receta)
{
    // Goes into the ration's own Fijo cell, where a line shows 1 or 0: three fixed lines out of
    // five give 3.
    const auto fijos = std::count_if(receta.lineas.begin(), receta.lineas.end(), [](const LineaCarga& l) { return l.fijo; });
    // The two empty texts fill the price and type places, so that the count of fixed lines reaches
    // item 7. An unknown real dry matter is left blank too.
    ViajeEnGrilla r{FilaViaje{{receta.id, receta.nombre, core::formatoFecha(receta.fecha),
                               receta.calculaKgTc ? QStringLiteral("SI") : QStringLiteral("NO"),
                               receta.msReal ? dosDecimales(*receta.msReal) : QString(), QString(), QString(), int(fijos)},
                              0, 0, {col_recetas::MsReal}},
                    {}};
    for (const LineaCarga& l : receta.lineas) {
        FilaViaje linea{{l.idAlimento, l.nombre, dosDecimales(l.kgMs), dosDecimales(l.kgTc), dosDecimales(l.ms),
                         dosDecimales(l.precio), tipo(l.concentrado), l.fijo ? 1 : 0},
                        0, 0, {col_recetas::KgMs, col_recetas::KgTc}};
        for (const rations::FilaIngrediente& c : l.componentes)
            linea.hijos.push_back(componenteEnLista(c));
        r.hijos << linea;
    }
    return r;
}

QString textoKgCab(const RodeoPlan& rodeo, qint64 escenario)
{
    const std::optional<double> kg = rodeo.kgCabEn(escenario);
    return kg ? dosDecimales(*kg) : QStringLiteral("¿Escenario?");
}

QString textoTotal(const RodeoPlan& rodeo, qint64 escenario)
{
    // A missing reading is handed on as it is, so totalMsRodeo decides what such a herd totals.
    return textoKg(totalMsRodeo(RodeoCarga{rodeo.cabezas, rodeo.kgCabEn(escenario), std::nullopt}));
}

QString textoSumaPorc(double porc)
{
    return QStringLiteral("% ") + dosDecimales(porc);
}

}  // namespace forrax::trips

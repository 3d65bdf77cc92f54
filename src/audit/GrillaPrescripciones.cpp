/*
 * Turns one sent prescription into a tree of grid rows, with the cells already formatted for
 * display. filaPrescripcion makes the root row, puts the trips' heading and the trips under it,
 * and has agregarDetalles fill each trip with its four groups. Headings and data rows are siblings
 * in the same list, so a row belongs to the last heading above it and the order of the appends is
 * what keeps the groups apart.
 */
#include "audit/GrillaPrescripciones.h"

#include "core/Formato.h"

namespace forrax::audit {

namespace {

// Blue is the high byte and red the low one: 0xC0E0FF is blue C0, green E0, red FF. No heading
// colour may be 0, because esEncabezado() knows a heading by its non-zero background.
constexpr quint32 kFondoViajes = 0xC0E0FF;       // light orange
constexpr quint32 kFondoAlimentos = 0xC0C0FF;    // light red
constexpr quint32 kFondoSobrantes = 0xFFC0C0;    // light blue
constexpr quint32 kFondoDescargas = 0xC0FFFF;    // light yellow
constexpr quint32 kFondoOperarios = 0xC0FFC0;    // light green

QString kilos(double valor)
{
    return core::Format(valor, QStringLiteral("#,##0"));
}

QString porcentaje(double valor)
{
    return core::Format(valor, QStringLiteral("#,##0.00"));
}

FilaPrescripciones encabezado(quint32 fondo, const QStringList& textos)
{
    FilaPrescripciones fila;
    fila.fondo = fondo;
    for (const QString& texto : textos)
        fila.celdas.append(texto);
    return fila;
}

FilaPrescripciones fila(const QVector<QVariant>& celdas)
{
    // Background 0 is what marks the row as plain.
    return {celdas, 0, {}};
}

void agregarDetalles(FilaPrescripciones& filaViaje, const ViajePrescripto& v)
{
    auto& h = filaViaje.hijos;
    h.append(encabezado(kFondoAlimentos, {QStringLiteral("Id_Alimento"), QStringLiteral("Alimentos"),
                                          QStringLiteral("Porcentaje"), QStringLiteral("Kilos")}));
    for (const AlimentoPrescripto& a : v.alimentos)
        h.append(fila({a.id, a.nombre, porcentaje(a.porcentaje), kilos(a.kilos)}));
    h.append(encabezado(kFondoSobrantes,
                        {QStringLiteral("id_sobrante"), QStringLiteral("Sobrante"), QStringLiteral("Porcentaje")}));
    for (const SobrantePrescripto& s : v.sobrantes)
        h.append(fila({s.id, s.nombre, s.porcentaje}));
    h.append(encabezado(kFondoDescargas, {QStringLiteral("Id_Corral"), QStringLiteral("Corral"),
                                          QStringLiteral("Porcentaje"), QStringLiteral("Kilos"),
                                          QStringLiteral("Cabezas")}));
    // Unknown heads leave an empty cell instead of a 0; known ones borrow the whole-number format
    // of the kilograms.
    for (const DescargaPrescripta& d : v.descargas)
        h.append(fila({d.idCorral, d.corral, porcentaje(d.porcentaje), kilos(d.kilos),
                       d.cabezas.isNull() ? QVariant(QString()) : QVariant(kilos(d.cabezas.toDouble()))}));
    h.append(encabezado(kFondoOperarios, {QStringLiteral("Id_op"), QStringLiteral("Operarios")}));
    for (const OperarioPrescripto& o : v.operarios)
        h.append(fila({o.id, o.nombre}));
}

}  // namespace

const QVector<ColumnaPrescripciones>& columnasPrescripciones()
{
    // Built on the first call and kept, so the returned reference stays valid. The sixth column
    // has no caption because only the trip rows reach it, with their kilograms.
    static const QVector<ColumnaPrescripciones> columnas = {
        {QStringLiteral("id_prescripcion"), 50, false}, {QStringLiteral("Fecha"), 100, false},
        {QStringLiteral("Hora"), 30, true},             {QStringLiteral("Precio Leche"), 50, true},
        {QStringLiteral("seleccion para exportar"), 50, false}, {QString(), 100, true}};
    return columnas;
}

FilaPrescripciones filaPrescripcion(const PrescripcionEnviada& p)
{
    // The fifth cell stays null to hold the place of the tick, col_prescripciones::Seleccion.
    FilaPrescripciones raiz = fila({p.id, core::formatoFecha(p.fecha), p.hora.toString(QStringLiteral("HH:mm:ss")),
                                    p.precioLeche, QVariant()});
    raiz.hijos.append(encabezado(kFondoViajes, {QStringLiteral("Viaje"), QStringLiteral("Dieta"),
                                                QStringLiteral("Fecha ultima modificacion"), QStringLiteral("Turno"),
                                                QStringLiteral("Escenario"), QStringLiteral("Kilos Viaje")}));
    for (const ViajePrescripto& v : p.viajes) {
        FilaPrescripciones filaViaje =
            fila({v.numero, v.receta, core::formatoFecha(v.modificado), v.turno, v.escenario, kilos(v.kilos)});
        // The details go in before the append, which stores a copy of the row; children added to
        // filaViaje afterwards would not reach the grid.
        agregarDetalles(filaViaje, v);
        raiz.hijos.append(filaViaje);
    }
    return raiz;
}

}  // namespace forrax::audit

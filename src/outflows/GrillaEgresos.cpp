/*
 * Lays out the four grids of the outflow window and turns each kind of record into the texts of
 * one row. A row is a plain list whose order must follow the item numbers used by the column
 * tables, with empty texts holding the places that a kind of row does not use. Some rows are
 * shorter than their grid and give no text for the last columns. Rounding affects only the text,
 * not the record.
 */
#include "outflows/GrillaEgresos.h"

#include "core/Formato.h"

namespace forrax::outflows {

namespace {

QString dos(double v) { return core::formatoNumero(v, 2); }
QString entero(double v) { return core::formatoNumero(v, 0); }
// Two-digit 24-hour time, as in 07:05; an invalid time gives an empty text.
QString hora(const QTime& t) { return t.toString(QStringLiteral("HH:mm")); }

}  // namespace

const QVector<ColumnaEgreso>& columnasRecetas()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid; the other column tables work alike. The flags after the width are editable, then
    // right-aligned.
    static const QVector<ColumnaEgreso> columnas{
        {col_receta::Id, QStringLiteral("ID"), 18, true},
        {col_receta::Nombre, QStringLiteral("Nombre"), 100, false, false, QStringLiteral("Alimento")},
        {col_receta::FechaTc, QStringLiteral("Fecha/TC-Cab"), 60, false, true, QStringLiteral("KG MS")},
        {col_receta::Ms, QStringLiteral("MS-Cab"), 60, false, true, QStringLiteral("Kg TC")},
    };
    return columnas;
}

const QVector<ColumnaEgreso>& columnasRodeos()
{
    // Both kilogram columns are editable: porCabeza works out the total from the rate, and
    // porTotal the rate from the total.
    static const QVector<ColumnaEgreso> columnas{
        {col_rodeo::Id, QStringLiteral("ID_Rodeo"), 18, true},
        {col_rodeo::Descripcion, QStringLiteral("Descripción"), 70},
        {col_rodeo::Cabezas, QStringLiteral("Cabezas"), 40, false, true},
        {col_rodeo::KgCab, QStringLiteral("Kg/Cab"), 40, true, true},
        {col_rodeo::KgTotal, QStringLiteral("Kg Total"), 40, true, true},
    };
    return columnas;
}

const QVector<ColumnaEgreso>& columnasEgresos()
{
    // A caption with a slash names what a block's row shows, then what the rows under it show.
    static const QVector<ColumnaEgreso> columnas{
        {col_egreso::Id, QStringLiteral("Fecha / Id"), 60},
        {col_egreso::Nombre, QStringLiteral("Hora / Nombre"), 100},
        {col_egreso::Detalle, QStringLiteral("Egreso / %"), 60, false, true},
        {col_egreso::Kg, QStringLiteral("Tipo / KGTC"), 60, false, true},
        {col_egreso::KgMs, QStringLiteral("Receta / KGMS"), 60, false, true},
        {col_egreso::Ms, QStringLiteral("Kg / MS"), 40, false, true},
        {col_egreso::Cabezas, QStringLiteral("Cabezas"), 40, false, true},
    };
    return columnas;
}

const QVector<ColumnaEgreso>& columnasAutomaticos()
{
    static const QVector<ColumnaEgreso> columnas{
        {col_auto::Id, QStringLiteral("Id"), 20},
        {col_auto::Egreso, QStringLiteral("EGRESO"), 70},
        {col_auto::Fecha, QStringLiteral("FECHA"), 50},
        {col_auto::Hora, QStringLiteral("HORA"), 30},
        {col_auto::Receta, QStringLiteral("RECETA"), 80},
        {col_auto::Nombre, QStringLiteral("ALIMENTO"), 100},
        {col_auto::Kg, QStringLiteral("KG"), 40, false, true},
        {col_auto::Cabezas, QStringLiteral("CABEZAS"), 40, false, true},
    };
    return columnas;
}

QStringList celdasReceta(const RecetaEgreso& r)
{
    // The id is written as plain digits because cargarViaje reads it back with toLongLong. A
    // ration with no dry matter figure gets a blank cell, not 0.00%.
    return {QString::number(r.receta.id), r.receta.descripcion, core::formatoFecha(r.receta.fecha),
            r.ms ? core::Format(*r.ms, QStringLiteral("0.00")) + QLatin1Char('%') : QString()};
}

QStringList celdasIngrediente(const rations::FilaIngrediente& l)
{
    return {QString::number(l.idAlimento), l.nombre, dos(l.kgTc), dos(l.cantidad)};
}

QStringList celdasComponente(const rations::FilaIngrediente& c)
{
    // The as-fed cell of a component is a fixed zero; only its quantity is shown.
    return {QString::number(c.idAlimento), c.nombre, dos(0), dos(c.cantidad)};
}

QStringList celdasRodeo(const herds::RodeoListado& r)
{
    return {r.id, r.descripcion, QString::number(r.cabezas), QString(), QString()};
}

QStringList celdasBloque(const BloqueEgreso& b)
{
    return {core::formatoFecha(b.fecha), hora(b.hora), kEgresoPorAlimentacion,
            b.automatico ? kEgresoAutomatizado : kEgresoManual, b.receta, entero(b.kgTotal()),
            QString::number(b.cabezas())};
}

QStringList encabezadoAlimentos()
{
    // Six texts for seven columns: the heads column gets none, as in the rows of celdasAlimento.
    return {QStringLiteral("Id"), kAlimentos, QStringLiteral("% CARGA"), QStringLiteral("KGTC"), QStringLiteral("KGMS"),
            QStringLiteral("MS")};
}

QStringList encabezadoRodeos()
{
    return {QStringLiteral("Id"), kRodeos, QStringLiteral("KG X CABEZA"), QStringLiteral("KG TOTAL")};
}

QStringList celdasAlimento(const trips::AlimentoViaje& a)
{
    return {QString::number(a.idAlimento), a.nombre, dos(a.porcCarga), entero(a.kgTc), entero(a.kgMs), dos(a.ms)};
}

QStringList celdasRodeoBloque(const RodeoBloque& r)
{
    // The two empty texts keep the heads in column 6; without them the count would land in column
    // 4.
    return {r.idRodeo, r.nombre, dos(r.kgCab), entero(r.kgTotal), QString(), QString(), QString::number(r.cabezas)};
}

QStringList celdasAutomatico(const ViajeAutomatico& v)
{
    // The blank id marks a manual outflow: cmdborrar_Click reads it as 0 and skips the row.
    return {v.manual ? QString() : QString::number(v.id), v.manual ? kEgresoManual : kEgresoAutomatizado,
            core::formatoFecha(v.fecha), hora(v.hora), v.receta, QString(), entero(v.kg), entero(v.cabezas)};
}

QStringList celdasCarga(const CargaAutomatica& c)
{
    // A load has no heads, so its share takes that column, and the percent sign tells it from a
    // count.
    return {QString(), QString(), QString(), QString(), QString(), c.alimento, entero(c.kg), dos(c.porc) + QLatin1Char('%')};
}

QStringList celdasDescarga(const DescargaAutomatica& d)
{
    // The unload's own time goes in the hour column, which a load leaves blank.
    return {QString(), QString(), QString(), hora(d.hora), QString(), d.rodeo, entero(d.kgTotal), entero(d.cabezas)};
}

}  // namespace forrax::outflows

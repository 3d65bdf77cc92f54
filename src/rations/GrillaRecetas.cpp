#include "rations/GrillaRecetas.h"

#include "core/Formato.h"

namespace forrax::rations {

const QVector<ColumnaReceta>& columnasLineas()
{
    using namespace col_lineas;
    static const QVector<ColumnaReceta> columnas{
        {Cod, QStringLiteral("cod"), 0, false, true, false, false},
        {Alimento, QStringLiteral("Alimento"), 80, true, false, true, true, QStringLiteral("Sumatorias")},
        {KgMs, QStringLiteral("KgMS/Cab"), 50, true, true, true},
        {PorcMs, QStringLiteral("% MS"), 50, true, true},
        {KgTc, QStringLiteral("KgTC/Cab"), 50, true, true, true},
        {PorcTc, QStringLiteral("% TC"), 50, true, true},
        {Tipo, QStringLiteral("Tipo"), 0, false, false, false, false},
        {Ms, QStringLiteral("MS"), 30, false},
        {Quitar, QString(), 10},
        {Insertar, QString(), 10},
        {Orden, QStringLiteral("orden"), 10, true, false, false, false},
        {Fijo, QStringLiteral("Fijo"), 18, true, false, true, false},
    };
    return columnas;
}

const QVector<ColumnaReceta>& columnasLista()
{
    using namespace col_lista;
    static const QVector<ColumnaReceta> columnas{
        {Id, QStringLiteral("ID"), 30, false, false, false, false},
        {Nombre, QStringLiteral("Nombre"), 100, true, false, false, true, QStringLiteral("Alimento")},
        {Fecha, QStringLiteral("Fecha Modificacion"), 60, true, false, false, true, QStringLiteral("KG MS")},
        {CalculaKgTc, QStringLiteral("Calcula KGTC"), 60, true, false, false, true, QStringLiteral("Kg TC")},
        {MsNominal, QStringLiteral("MS Nominal"), 60, true, true},
        {Precio, QStringLiteral("Precio/Kg/TC"), 60, true, true},
        {Borrar, QString(), 20, false},
        {Abrir, QString(), 20, false},
    };
    return columnas;
}

const QVector<ColumnaReceta>& columnasHistorial()
{
    static const QVector<ColumnaReceta> columnas = columnasLista().mid(0, col_lista::CantidadHistorial);
    return columnas;
}

QString dosDecimales(double valor)
{
    return core::formatoNumero(valor, 2);
}

QVector<Celda> celdasLinea(const LineaReceta& linea, int orden)
{
    using namespace col_lineas;
    QVector<Celda> c(Cantidad);
    const core::LineaRacion& l = linea.calculo;
    c[Orden] = {orden, QString::number(orden)};
    if (!l.conAlimento && l.idAlimento == 0)
        return c;
    c[Cod] = {l.idAlimento, QString::number(l.idAlimento)};
    c[Alimento] = {linea.nombre, linea.nombre};
    c[Tipo] = {QStringLiteral("A"), QStringLiteral("A")};
    c[Ms] = {l.ms, dosDecimales(l.ms)};
    const auto numero = [](double v) { return Celda{v, dosDecimales(v)}; };
    c[KgMs] = numero(l.kgMs);
    c[PorcMs] = numero(l.porcMs);
    if (linea.conKgTc) {
        c[KgTc] = numero(l.kgTc);
        c[PorcTc] = numero(l.porcTc);
    }
    return c;
}

LineaReceta lineaDesdeValores(const QVector<QVariant>& v, bool fijo)
{
    using namespace col_lineas;
    LineaReceta l;
    l.calculo.idAlimento = v.value(Cod).toLongLong();
    l.calculo.conAlimento = v.value(Tipo).toString() == QStringLiteral("A");
    l.calculo.kgMs = v.value(KgMs).toDouble();
    l.calculo.porcMs = v.value(PorcMs).toDouble();
    l.calculo.kgTc = v.value(KgTc).toDouble();
    l.calculo.porcTc = v.value(PorcTc).toDouble();
    l.calculo.ms = v.value(Ms).toDouble();
    l.nombre = v.value(Alimento).toString();
    l.conKgTc = !v.value(KgTc).isNull();
    l.fijo = fijo;
    return l;
}

QVector<QString> piesTotales(const core::TotalesRacion& t)
{
    return {core::formatoNumero(t.kgMs, 2) + QStringLiteral(" Kg"), QStringLiteral("% ") + core::formatoNumero(t.porcMs, 2),
            core::formatoNumero(t.kgTc, 2) + QStringLiteral(" Kg"), QStringLiteral("% ") + core::formatoNumero(t.porcTc, 2)};
}

namespace {
QString pesos(double valor)
{
    return QStringLiteral("$ ") + core::formatoNumero(valor, 2);
}
}  // namespace

QVector<QString> celdasReceta(const RecetaListada& r, bool conBotones)
{
    QVector<QString> c{QString::number(r.id), r.descripcion, core::formatoFecha(r.fecha),
                       r.calculaKgTc ? QStringLiteral("SI") : QStringLiteral("NO"), QString::number(r.nominal),
                       pesos(r.precioKgTc)};
    if (conBotones)
        c << QString::fromLatin1(kMarcaReceta) << QString();
    return c;
}

QVector<QString> celdasIngrediente(const FilaIngrediente& f, bool conBotones)
{
    QVector<QString> c{QString::number(f.idAlimento), f.nombre,       dosDecimales(f.cantidad),
                       dosDecimales(f.kgTc),          dosDecimales(f.ms), pesos(f.precio)};
    if (conBotones)
        c << QString() << QString();
    return c;
}

}  // namespace forrax::rations

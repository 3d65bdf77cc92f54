/*
 * Converts feeds to rows of text cells for a grid and back, and defines the grid's columns.
 * columnasGrilla, celdasAlimento and celdasNuevas must keep one common order, the one the
 * col_alimentos indexes describe, because filaDesdeCeldas and marcadaParaGrabar find cells by
 * those indexes. A row carries its own save mark in the Graba cell: "0" for a stored feed, "1" for
 * a new one.
 */
#include "feeds/GrillaAlimentos.h"

#include "core/Formato.h"
#include "core/FormatoTipos.h"

namespace forrax::feeds {

namespace {

// A stored number as the locale writes it, all its digits kept and no thousands grouped, so
// that a "." in the cell is always one the user typed for the decimal point; empty for none.
QString comoGuardado(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    bool esNumero = false;
    const double numero = valor.toDouble(&esNumero);
    // A stored text that is not a number is shown unchanged.
    if (!esNumero)
        return valor.toString();
    QLocale locale = core::localePrograma();
    // Added to the options the locale already has, on a copy, so the program's locale keeps its
    // grouping elsewhere.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Writes the fewest digits that read back as the same double, without an exponent. In a
    // Spanish locale 1234.5 becomes "1234,5", not "1.234,5".
    return locale.toString(numero, 'f', QLocale::FloatingPointShortest);
}

// A blank cell and one that cannot be read both count as 0.
double numeroDeCelda(const QString& texto)
{
    return texto.trimmed().isEmpty() ? 0 : core::leerNumero(texto.trimmed()).value_or(0);
}

}  // namespace

// The lambda builds the columns on the first call; later calls return the same vector.
const QVector<ColumnaAlimentos>& columnasGrilla()
{
    static const QVector<ColumnaAlimentos> columnas = [] {
        QVector<ColumnaAlimentos> c{
            {QStringLiteral("ID"), 0, false, false, true},
            {QStringLiteral("Descripcion"), 100, true, true, false},
            {QStringLiteral("Precio $"), 50, true, true, true},
            {QStringLiteral("Stock"), 50, true, false, true},
            {QStringLiteral("MS"), 40, true, true, true},
        };
        // The nutrients go between five fixed columns and five more. With N names, "Cod Mixer" is
        // at index 5 + N and the grid has 10 + N columns.
        for (const QString& n : columnasNutrientes())
            c.append({n, 40, true, true, true});
        c.append({QStringLiteral("Cod Mixer"), 0, false, true, false});
        c.append({QStringLiteral("Cod Consumo"), 60, true, true, false});
        c.append({QStringLiteral("Graba"), 0, false, false, false});
        c.append({QStringLiteral("Fecha Modificacion"), 0, false, true, false});
        c.append({QStringLiteral("Rigurosidad Puntuacion"), 40, false, true, true});
        return c;
    }();
    return columnas;
}

QStringList celdasAlimento(const AlimentoCatalogo& a)
{
    QStringList c;
    c << QString::number(a.id) << a.descripcion << core::formatoNumero(a.precio, 3) << core::formatoNumero(a.stock, 0)
      << comoGuardado(a.ms);
    for (const QVariant& n : a.nutrientes)
        c << comoGuardado(n);
    // In order: an empty Cod Mixer, the consumption code, Graba not marked, a date of "0", which
    // filaDesdeCeldas takes as today, and the rigor score.
    c << QString() << a.consumo.toString() << QStringLiteral("0") << QStringLiteral("0") << comoGuardado(a.rigurosidad);
    return c;
}

// The cells of a feed not stored yet: id 0, numbers at zero, and Graba already "1", so that the
// row counts as one to save from the start.
QStringList celdasNuevas()
{
    const QString cero2 = core::formatoNumero(0, 2);
    QStringList c;
    c << QStringLiteral("0") << QString() << core::formatoNumero(0, 3) << core::formatoNumero(0, 0);
    // The upper bound is included: this one loop fills MS and the nutrients, which lie next to
    // each other.
    for (int i = col_alimentos::Ms; i <= col_alimentos::UltimoNutriente; ++i)
        c << cero2;
    c << QStringLiteral("Seleccione...") << cero2 << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("10");
    return c;
}

// The first row holds the headings and the lots follow, with an empty first cell throughout.
// Without lots there is no heading row either.
QVector<QStringList> celdasLotes(const QVector<LoteCompra>& lotes)
{
    if (lotes.isEmpty())
        return {};
    QVector<QStringList> filas{{QString(), QStringLiteral("Cantidad Restante"), QStringLiteral("Proximo Precio"),
                                QStringLiteral("Total Adquirido"), QStringLiteral("Fecha Compra")}};
    for (const LoteCompra& l : lotes)
        filas.append({QString(), core::formatoNumero(l.restante, 0) + QStringLiteral(" Kg"),
                      core::formatoPrecioKg(l.precioUnitario),
                      core::formatoNumero(l.comprado, 0) + QStringLiteral(" Kg"), core::formatoFecha(l.fecha)});
    return filas;
}

bool marcadaParaGrabar(const QStringList& celdas)
{
    // value() gives an empty text when the row is too short, so such a row counts as not marked.
    return celdas.value(col_alimentos::Graba) == QLatin1String("1");
}

// Reads back the cells that are saved; the stock is not among them. Cells missing from a short row
// read as empty, so their numbers become 0.
FilaAlimento filaDesdeCeldas(const QStringList& celdas)
{
    using namespace col_alimentos;
    FilaAlimento f;
    f.id = celdas.value(Id).toLongLong();
    f.descripcion = celdas.value(Descripcion);
    f.ms = numeroDeCelda(celdas.value(Ms));
    for (int n = 0; n < kNutrientes; ++n)
        f.nutrientes[std::size_t(n)] = numeroDeCelda(celdas.value(PrimerNutriente + n));
    f.consumo = celdas.value(CodConsumo);
    // The conversion to int drops the decimals: 7.9 becomes 7.
    f.rigurosidad = int(numeroDeCelda(celdas.value(Rigurosidad)));
    f.precio = numeroDeCelda(celdas.value(Precio));
    const QString fecha = celdas.value(FechaModificacion);
    // "0" is what both row builders put here and means today. A date that cannot be read also
    // becomes today.
    f.fechaPrecio = fecha == QLatin1String("0") ? QDate::currentDate()
                                                : core::leerFecha(fecha).value_or(QDate::currentDate());
    return f;
}

}  // namespace forrax::feeds

#include "reports/PrescriptoReal.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <vector>

#include <QHash>
#include <QSet>

#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"
#include "reports/HorariosRodeo.h"
#include "reports/PrescripcionDelDia.h"

namespace forrax::reports {

namespace {

struct Clave {
    QDate dia;
    QString receta;
    QString alimento;
    bool operator==(const Clave&) const = default;
};

size_t qHash(const Clave& c, size_t seed = 0)
{
    return qHashMulti(seed, c.dia, c.receta, c.alimento);
}

// The condition on the recipe, when the user typed one.
QString condicionReceta(const QString& columna, const FiltroPrescriptoReal& f, QVariantList& params)
{
    if (f.receta.isEmpty())
        return {};
    params << f.receta;
    return QStringLiteral(" AND %1 LIKE ?").arg(columna);
}

}  // namespace

qint64 diferenciaKg(double prescriptos, double reales)
{
    return std::llround(reales - prescriptos);
}

double porcentajeDiferencia(double prescriptos, double reales)
{
    return prescriptos > 0 ? double(diferenciaKg(prescriptos, reales)) / prescriptos * 100 : 0;
}

QStringList recetasPrescriptas(db::Conexion& c)
{
    return descripciones(c, QStringLiteral("prescripcion_viajes"));
}

namespace {

QVector<FilaPrescriptoReal> filasDelRango(db::Conexion& c, const FiltroPrescriptoReal& f,
                                          const QVector<PrescripcionDelDia>& prescripciones)
{
    // Built in a standard vector: a list of thousands of rows grown one row at a time
    // spent more moving its rows than reading them.
    std::vector<FilaPrescriptoReal> filas;
    QHash<Clave, int> indice;  // the row of each key
    const auto sumar = [&](const Clave& k, double prescriptos, double reales) {
        auto it = indice.constFind(k);
        if (it == indice.cend()) {
            it = indice.insert(k, int(filas.size()));
            filas.push_back({k.dia, k.receta, k.alimento});
        }
        filas[*it].prescriptos += prescriptos;
        filas[*it].reales += reales;
    };
    // Prescribed: what each day's prescription holds for the day.
    const QHash<qint64, QVector<LineaPrescripta>> lineas = lineasPrescriptas(c, prescripciones, f.receta);
    // About a row per line of a day's prescription and day: the rows are made once, not moved
    // again and again as they grow.
    qsizetype porDia = 0;
    for (const QVector<LineaPrescripta>& suyas : lineas)
        porDia = std::max(porDia, suyas.size());
    const qsizetype previstas = porDia * (f.porFecha ? prescripciones.size() : 1) * 2;
    filas.reserve(previstas);
    indice.reserve(previstas);
    for (int i = 0; i < prescripciones.size(); ++i) {
        const QDate dia = f.porFecha ? f.desde.addDays(i) : QDate();
        lineasDelDia(prescripciones[i], lineas, [&](const LineaPrescripta& l) { sumar({dia, l.receta, l.alimento}, l.kilos, 0); });
    }

    // Real: what the wagons loaded, by day, recipe and feed.
    QVariantList params{f.desde, f.hasta.addDays(1)};
    const QString receta = condicionReceta(QStringLiteral("v.des_receta"), f, params);
    db::Cursor rs = c.stream(
        QStringLiteral("SELECT v.fecha AS fecha, v.des_receta AS receta, l.descripcion AS alimento, "
                       "SUM(l.kg_real) AS kilos FROM lectura_viajes v JOIN lectura_carga l ON l.id_viaje = v.id "
                       "WHERE v.fecha >= ? AND v.fecha < ?%1 GROUP BY v.fecha, v.des_receta, l.descripcion")
            .arg(receta),
        params);
    const int fecha = rs.fieldIndex(QStringLiteral("fecha"));
    const int recetaLeida = rs.fieldIndex(QStringLiteral("receta"));
    const int alimento = rs.fieldIndex(QStringLiteral("alimento"));
    const int kilos = rs.fieldIndex(QStringLiteral("kilos"));
    QVariant fechaLeida;
    QDate dia;
    // The same few recipes and feeds come back on every day: each row shares the one
    // copy of its names instead of keeping its own.
    QSet<QString> nombres;
    const auto nombre = [&nombres](const QVariant& v) { return *nombres.insert(v.toString()); };
    while (rs.next()) {
        // The rows come day after day: each day's date is read once.
        if (const QVariant v = rs.value(fecha); v != fechaLeida) {
            fechaLeida = v;
            dia = db::comoFecha(v);
        }
        // A day without a prescription counts nothing, as on the start screen's chart.
        const qint64 i = f.desde.daysTo(dia);
        if (i < 0 || i >= prescripciones.size() || prescripciones[int(i)].prescripcion == 0)
            continue;
        const Clave k{f.porFecha ? dia : QDate(), nombre(rs.value(recetaLeida)), nombre(rs.value(alimento))};
        const double reales = db::comoNumero(rs.value(kilos));
        // A trip's date is a day: day by day the query gives each key once, and only a
        // prescribed row may hold it already.
        if (f.porFecha && !indice.contains(k))
            filas.push_back({k.dia, k.receta, k.alimento, 0, reales});
        else
            sumar(k, 0, reales);
    }

    std::sort(filas.begin(), filas.end(), [](const FilaPrescriptoReal& a, const FilaPrescriptoReal& b) {
        return std::tie(a.dia, a.receta, a.alimento) < std::tie(b.dia, b.receta, b.alimento);
    });
    return QVector<FilaPrescriptoReal>(std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
}

}  // namespace

QVector<FilaPrescriptoReal> prescriptoVsReal(db::Conexion& c, const FiltroPrescriptoReal& f)
{
    return filasDelRango(c, f, prescripcionesDelRango(c, f.desde, f.hasta));
}

PrescriptoVsReal leerPrescriptoVsReal(db::Conexion& c, const FiltroPrescriptoReal& f)
{
    const QVector<PrescripcionDelDia> prescripciones = prescripcionesDelRango(c, f.desde, f.hasta);
    return {f.desde, filasDelRango(c, f, prescripciones), kilosPrescriptosPorDia(c, prescripciones, f.receta)};
}

QVector<std::optional<TotalDia>> totalesPorDia(const QDate& desde, const QDate& hasta,
                                               const QVector<FilaPrescriptoReal>& filas,
                                               const QVector<double>& prescriptos)
{
    const qint64 dias = desde.daysTo(hasta) + 1;
    QVector<std::optional<TotalDia>> totales(std::max<qint64>(dias, 0));
    qint64 ultimo = -1;
    for (const FilaPrescriptoReal& f : filas) {
        const qint64 i = desde.daysTo(f.dia);
        if (!f.dia.isValid() || i < 0 || i >= dias)
            continue;
        TotalDia& t = totales[i].emplace(totales[i].value_or(TotalDia{}));
        t.reales += f.reales;
        ultimo = std::max(ultimo, i);
    }
    for (qint64 i = 0; i <= ultimo; ++i)
        totales[i] = TotalDia{.prescriptos = prescriptos.value(i), .reales = totales[i].value_or(TotalDia{}).reales};
    return totales;
}

}  // namespace forrax::reports

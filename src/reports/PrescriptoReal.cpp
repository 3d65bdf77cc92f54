#include "reports/PrescriptoReal.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QHash>
#include <QSet>

#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"
#include "reports/HorariosRodeo.h"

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

// The prescription of every day of the range, from the prescriptions sent in it and the
// highest id sent before it: two statements whatever the range.
QVector<qint64> prescripciones(db::Conexion& c, const FiltroPrescriptoReal& f)
{
    QVector<std::pair<QDate, qint64>> enRango;
    db::Recordset rs = c.query(QStringLiteral("SELECT fecha, id FROM prescripcion WHERE fecha >= ? AND fecha < ?"),
                               {f.desde, f.hasta.addDays(1)});
    for (; !rs.eof(); rs.MoveNext())
        enRango.append({db::comoFecha(rs[QStringLiteral("fecha")]), rs[QStringLiteral("id")].toLongLong()});
    const qint64 anterior =
        c.scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion WHERE fecha < ?"), {f.desde}).toLongLong();
    return prescripcionPorDia(f.desde, f.hasta, enRango, anterior);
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

QVector<qint64> prescripcionPorDia(const QDate& desde, const QDate& hasta,
                                   const QVector<std::pair<QDate, qint64>>& enRango, qint64 anterior)
{
    QHash<QDate, qint64> ultimaDelDia;
    for (const auto& [dia, id] : enRango)
        ultimaDelDia[dia] = std::max(ultimaDelDia.value(dia), id);
    QVector<qint64> elegidas;
    qint64 antes = anterior;  // the highest id of the days before the one at hand
    for (QDate d = desde; d <= hasta; d = d.addDays(1)) {
        const qint64 propia = ultimaDelDia.value(d);
        elegidas << (propia != 0 ? propia : antes);
        antes = std::max(antes, propia);
    }
    return elegidas;
}

QStringList recetasPrescriptas(db::Conexion& c)
{
    return descripciones(c, QStringLiteral("prescripcion_viajes"));
}

QVector<FilaPrescriptoReal> prescriptoVsReal(db::Conexion& c, const FiltroPrescriptoReal& f)
{
    QVector<FilaPrescriptoReal> filas;
    QHash<Clave, int> indice;  // the row of each key
    const auto sumar = [&](const Clave& k, double prescriptos, double reales) {
        auto it = indice.constFind(k);
        if (it == indice.cend()) {
            it = indice.insert(k, int(filas.size()));
            filas.append({k.dia, k.receta, k.alimento});
        }
        filas[*it].prescriptos += prescriptos;
        filas[*it].reales += reales;
    };
    // Each read gives its recipe and feed by name; their positions are looked up once.
    const auto clave = [&f](const QDate& dia, const db::Cursor& rs, int receta, int alimento) {
        return Clave { f.porFecha ? dia : QDate(), rs.value(receta).toString(), rs.value(alimento).toString() };
    };

    // Prescribed: what each chosen prescription holds, once for every day that chose it.
    const QVector<qint64> porDia = prescripciones(c, f);
    QHash<qint64, QVector<QDate>> diasDe;
    for (int i = 0; i < porDia.size(); ++i)
        if (porDia[i] != 0)
            diasDe[porDia[i]] << f.desde.addDays(i);
    if (!diasDe.isEmpty()) {
        QStringList ids;
        for (auto it = diasDe.cbegin(); it != diasDe.cend(); ++it)
            ids << QString::number(it.key());
        QVariantList params;
        const QString receta = condicionReceta(QStringLiteral("p.descripcion"), f, params);
        db::Cursor rs = c.stream(
            QStringLiteral("SELECT p.id_prescripcion AS pres, p.descripcion AS receta, d.alimento AS alimento, "
                           "SUM(d.kilos) AS kilos FROM prescripcion_viajes p JOIN prescripcion_detalle_alimentos d "
                           "ON d.id_prescripcion = p.id_prescripcion AND d.id_viaje = p.id_viaje "
                           "WHERE p.id_prescripcion IN (%1)%2 GROUP BY p.id_prescripcion, p.descripcion, d.alimento")
                .arg(ids.join(QLatin1Char(',')), receta),
            params);
        const int pres = rs.fieldIndex(QStringLiteral("pres"));
        const int recetaLeida = rs.fieldIndex(QStringLiteral("receta"));
        const int alimento = rs.fieldIndex(QStringLiteral("alimento"));
        const int kilos = rs.fieldIndex(QStringLiteral("kilos"));
        while (rs.next()) {
            const double kg = db::comoNumero(rs.value(kilos));
            for (const QDate& dia : diasDe.value(rs.value(pres).toLongLong()))
                sumar(clave(dia, rs, recetaLeida, alimento), kg, 0);
        }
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
    while (rs.next())
        sumar(clave(db::comoFecha(rs.value(fecha)), rs, recetaLeida, alimento), 0, db::comoNumero(rs.value(kilos)));

    std::sort(filas.begin(), filas.end(), [](const FilaPrescriptoReal& a, const FilaPrescriptoReal& b) {
        return std::tie(a.dia, a.receta, a.alimento) < std::tie(b.dia, b.receta, b.alimento);
    });
    return filas;
}

QVector<std::optional<TotalDia>> totalesPorDia(const QDate& desde, const QDate& hasta,
                                               const QVector<FilaPrescriptoReal>& filas)
{
    const qint64 dias = desde.daysTo(hasta) + 1;
    QVector<std::optional<TotalDia>> totales(std::max<qint64>(dias, 0));
    qint64 ultimo = -1;
    for (const FilaPrescriptoReal& f : filas) {
        const qint64 i = desde.daysTo(f.dia);
        if (!f.dia.isValid() || i < 0 || i >= dias)
            continue;
        TotalDia& t = totales[i].emplace(totales[i].value_or(TotalDia{}));
        t.prescriptos += f.prescriptos;
        t.reales += f.reales;
        ultimo = std::max(ultimo, i);
    }
    for (qint64 i = 0; i < ultimo; ++i)
        if (!totales[i])
            totales[i] = TotalDia{};
    return totales;
}

}  // namespace forrax::reports

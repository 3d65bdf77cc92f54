#include "reports/ViajesFaltantes.h"

#include <set>

#include <QHash>
#include <QMap>

#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"
#include "reports/PrescripcionDelDia.h"

namespace forrax::reports {

namespace {

// What the readings of one day recorded against one planned trip of one prescription.
struct Leido {
    std::optional<double> kgCarga;
    std::optional<double> kgDescarga;
};

// A day (counted from the range's first), a prescription and one of its planned trips.
struct ClaveLeida {
    qint64 dia = 0;
    qint64 prescripcion = 0;
    qint64 viaje = 0;
    bool operator==(const ClaveLeida&) const = default;
};

size_t qHash(const ClaveLeida& clave, size_t seed = 0)
{
    return qHashMulti(seed, clave.dia, clave.prescripcion, clave.viaje);
}

void sumar(std::optional<double>& total, const QVariant& kilos)
{
    if (!kilos.isNull())
        total = total.value_or(0) + kilos.toDouble();
}

// The planned trips of a prescription, in their order, as the filter keeps them.
struct Planeado {
    qint64 viaje = 0;
    QString receta;
    QString turno;
    QString escenario;
    qint64 idEscenario = 0;
    double kilos = 0;
};

// Every reading of the range with what it loaded and unloaded, summed per day,
// prescription and planned trip; and the prescriptions each day used, in order.
QMap<qint64, std::set<qint64>> leerLecturas(
    db::Conexion& conexion, const FiltroFaltantes& filtro, QHash<ClaveLeida, Leido>& leidos)
{
    QMap<qint64, std::set<qint64>> usadas; // day (from `desde`) -> prescriptions
    db::Cursor rs = conexion.stream(
        QStringLiteral("SELECT DATE(v.fecha) AS dia, v.id_pres, v.id_prg, "
                       "(SELECT SUM(c.kg_real) FROM lectura_carga c WHERE c.id_viaje = v.id) AS kg_carga, "
                       "(SELECT SUM(d.kg_real) FROM lectura_descarga d WHERE d.id_viaje = v.id) AS kg_descarga "
                       "FROM lectura_viajes v WHERE v.fecha >= ? AND v.fecha < ?"),
        { filtro.desde, filtro.hasta.addDays(1) });
    const int dia = rs.fieldIndex(QStringLiteral("dia"));
    const int prescripcion = rs.fieldIndex(QStringLiteral("id_pres"));
    const int viaje = rs.fieldIndex(QStringLiteral("id_prg"));
    const int carga = rs.fieldIndex(QStringLiteral("kg_carga"));
    const int descarga = rs.fieldIndex(QStringLiteral("kg_descarga"));
    while (rs.next()) {
        const qint64 d = filtro.desde.daysTo(db::comoFecha(rs.value(dia)));
        const qint64 p = rs.value(prescripcion).toLongLong();
        usadas[d].insert(p);
        Leido& leido = leidos[{ d, p, rs.value(viaje).toLongLong() }];
        sumar(leido.kgCarga, rs.value(carga));
        sumar(leido.kgDescarga, rs.value(descarga));
    }
    return usadas;
}

// The planned trips of the prescriptions the range's readings used and of those the days
// take, by prescription.
QHash<qint64, QVector<Planeado>> leerPlaneados(db::Conexion& conexion, const FiltroFaltantes& filtro,
                                               const QVector<PrescripcionDelDia>& delDia)
{
    QVariantList valores { filtro.desde, filtro.hasta.addDays(1) };
    std::set<qint64> tomadas;
    for (const PrescripcionDelDia& d : delDia)
        if (d.prescripcion != 0)
            tomadas.insert(d.prescripcion);
    for (const qint64 id : tomadas)
        valores << id;
    QString sql = QStringLiteral(
        "SELECT id_prescripcion, id_viaje, descripcion, turno, escenario, id_escenario, kilos FROM prescripcion_viajes "
        "WHERE (id_prescripcion IN (SELECT id_pres FROM lectura_viajes WHERE fecha >= ? AND fecha < ?)%1)")
        .arg(tomadas.empty() ? QString()
                             : QStringLiteral(" OR id_prescripcion IN (%1)")
                                   .arg(QStringList(qsizetype(tomadas.size()), QStringLiteral("?")).join(QLatin1Char(','))));
    if (filtro.escenario != 0) {
        sql += QStringLiteral(" AND id_escenario = ?");
        valores << filtro.escenario;
    }
    if (!filtro.receta.isEmpty()) {
        sql += QStringLiteral(" AND descripcion = ?");
        valores << filtro.receta;
    }
    if (!filtro.turno.isEmpty()) {
        sql += QStringLiteral(" AND turno = ?");
        valores << filtro.turno;
    }
    sql += QStringLiteral(" ORDER BY id_prescripcion, id_viaje");

    QHash<qint64, QVector<Planeado>> planeados;
    db::Cursor rs = conexion.stream(sql, valores);
    while (rs.next())
        planeados[rs.value(QStringLiteral("id_prescripcion")).toLongLong()].append(Planeado {
            .viaje = rs.value(QStringLiteral("id_viaje")).toLongLong(),
            .receta = rs.value(QStringLiteral("descripcion")).toString(),
            .turno = rs.value(QStringLiteral("turno")).toString(),
            .escenario = rs.value(QStringLiteral("escenario")).toString(),
            .idEscenario = rs.value(QStringLiteral("id_escenario")).toLongLong(),
            .kilos = rs.value(QStringLiteral("kilos")).toDouble(),
        });
    return planeados;
}

bool sinFiltro(const FiltroFaltantes& f)
{
    return f.escenario == 0 && f.receta.isEmpty() && f.turno.isEmpty();
}

// The day's totals by the rule of the day's prescription, as the start screen's chart and the
// prescribed against real report count them: prescribed, the planned trips of the day's
// prescription in its scenarios (in the one chosen, when the filter chooses one); real, all
// that the day's trips loaded and unloaded, or what the trips listed did when the list is
// narrowed; nothing at all on a day without a prescription.
void totalesDeLaRegla(DiaFaltantes& dia, const PrescripcionDelDia& regla, const QVector<Planeado>& planeados,
                      const FiltroFaltantes& filtro, const Leido& leidoEnElDia)
{
    dia.kgPrescriptos = 0;
    if (regla.prescripcion == 0) {
        dia.kgCarga = dia.kgDescarga = 0;
        return;
    }
    for (const Planeado& v : planeados)
        if (filtro.escenario != 0 || regla.escenarios.contains(v.idEscenario))
            dia.kgPrescriptos += v.kilos;
    if (sinFiltro(filtro)) {
        dia.kgCarga = leidoEnElDia.kgCarga.value_or(0);
        dia.kgDescarga = leidoEnElDia.kgDescarga.value_or(0);
    }
}

void totalizarDia(DiaFaltantes& dia)
{
    QHash<qint64, int> primera;  // trip id -> the row where it was first met
    for (int i = 0; i < dia.viajes.size(); ++i) {
        ViajeDelDia& v = dia.viajes[i];
        const auto visto = primera.constFind(v.viaje);
        if (visto == primera.cend())
            primera.insert(v.viaje, i);
        else if (!v.kgCarga)
            v.oculto = true;
        else if (!dia.viajes[*visto].kgCarga)
            dia.viajes[*visto].oculto = true;
    }
    dia.kgPrescriptos = dia.kgCarga = dia.kgDescarga = 0;
    for (const ViajeDelDia& v : dia.viajes) {
        if (v.oculto)
            continue;
        dia.kgPrescriptos += v.kgPrescriptos;
        dia.kgCarga += v.kgCarga.value_or(0);
        dia.kgDescarga += v.kgDescarga.value_or(0);
    }
}

}  // namespace

void Totalizar_Dias(QVector<DiaFaltantes>& dias)
{
    for (DiaFaltantes& d : dias)
        totalizarDia(d);
}

audit::ViajePrescripto detalleDelViaje(db::Conexion& conexion, qint64 prescripcion, qint64 viaje)
{
    const std::optional<audit::PrescripcionEnviada> p = audit::prescripcionEnviada(conexion, prescripcion);
    if (p)
        for (const audit::ViajePrescripto& v : p->viajes)
            if (v.numero == viaje)
                return v;
    return {};
}

QVector<DiaFaltantes> viajesFaltantes(db::Conexion& conexion, const FiltroFaltantes& filtro)
{
    QVector<DiaFaltantes> dias;
    for (QDate d = filtro.desde; d.isValid() && d <= filtro.hasta; d = d.addDays(1))
        dias.append(DiaFaltantes {.dia = d});
    if (dias.isEmpty())
        return dias;

    // A fixed number of reads whatever the range, put together here by key.
    const QVector<PrescripcionDelDia> delDia = prescripcionesDelRango(conexion, filtro.desde, filtro.hasta);
    QHash<ClaveLeida, Leido> leidos;
    const QMap<qint64, std::set<qint64>> usadas = leerLecturas(conexion, filtro, leidos);
    const QHash<qint64, QVector<Planeado>> planeados = leerPlaneados(conexion, filtro, delDia);
    for (auto dia = usadas.cbegin(); dia != usadas.cend(); ++dia) {
        if (dia.key() < 0 || dia.key() >= dias.size())
            continue;
        for (const qint64 p : dia.value())
            for (const Planeado& v : planeados.value(p)) {
                const Leido leido = leidos.value({ dia.key(), p, v.viaje });
                dias[dia.key()].viajes.append(ViajeDelDia {
                    .prescripcion = p,
                    .viaje = v.viaje,
                    .receta = v.receta,
                    .turno = v.turno,
                    .escenario = v.escenario,
                    .idEscenario = v.idEscenario,
                    .kgPrescriptos = v.kilos,
                    .kgCarga = leido.kgCarga,
                    .kgDescarga = leido.kgDescarga,
                });
            }
    }
    Totalizar_Dias(dias);
    QVector<Leido> leidoPorDia(dias.size());
    for (auto l = leidos.cbegin(); l != leidos.cend(); ++l) {
        if (l.key().dia < 0 || l.key().dia >= dias.size())
            continue;
        Leido& dia = leidoPorDia[l.key().dia];
        if (l->kgCarga)
            dia.kgCarga = dia.kgCarga.value_or(0) + *l->kgCarga;
        if (l->kgDescarga)
            dia.kgDescarga = dia.kgDescarga.value_or(0) + *l->kgDescarga;
    }
    for (int i = 0; i < dias.size() && i < delDia.size(); ++i)
        totalesDeLaRegla(dias[i], delDia[i], planeados.value(delDia[i].prescripcion), filtro, leidoPorDia[i]);
    return dias;
}

}  // namespace forrax::reports

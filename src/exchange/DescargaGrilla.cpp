/*
 * Turns the trips read from a tablet into grid rows and builds the texts shown around a download.
 * viajeLeidoEnGrilla makes one parent row per trip and passes each load and unload through hijo,
 * which gives the row its width and colour. Parent and child rows share the columns of
 * columnasSucesos but put different values in many of them, so a change of column order has to be
 * made in the column list and in each row's list of values. The helpers keep no state between
 * calls.
 */
#include "exchange/DescargaGrilla.h"

#include <QStringList>
#include <QTime>

#include "core/Formato.h"

namespace forrax::exchange {

namespace {

constexpr quint32 kVerdeClaro = 0xC0FFC0;
constexpr quint32 kAmarilloClaro = 0xC0FFFF;

QString hora(const QTime& h)
{
    return h.toString(QStringLiteral("HH:mm:ss"));
}

QString operario(const QHash<qint64, QString>& operarios, qint64 id)
{
    return operarios.value(id, kAnonimo);
}

trips::FilaViaje hijo(QVector<QVariant> celdas, quint32 color)
{
    // Pads a short list with empty cells and would cut a longer one, so a child row cannot differ
    // in width from its parent.
    celdas.resize(col_sucesos::Cantidad);
    return {.celdas = std::move(celdas), .color = color, .celdasColor = col_sucesos::Cantidad,
            .derecha = {col_sucesos::KgSug, col_sucesos::KgReal}};
}

}  // namespace

QVector<trips::ColumnaViajes> columnasSucesos()
{
    // Read only: what is stored is what the tablet recorded.
    QVector<trips::ColumnaViajes> c{{QStringLiteral("Id"), 50},
                                    {QStringLiteral("Fecha"), 50, true, true},
                                    {QStringLiteral("Receta"), 100},
                                    {QStringLiteral("Cabezas Total"), 40, true, true},
                                    {QStringLiteral("Kg Sugeridos"), 40, true, true},
                                    {QStringLiteral("Kg Reales"), 40, true, true},
                                    {QStringLiteral("id receta"), 40, false, true},
                                    {QStringLiteral("turno"), 40, false, true},
                                    {QStringLiteral("id prg"), 40, false, true},
                                    {QStringLiteral("id pres"), 40, false, true}};
    // Ten columns are listed above; this adds the unnamed 10 to 13, so GPS lands on index 14 and
    // Suceso on 15, as col_sucesos says.
    for (int i = 10; i < col_sucesos::Gps; ++i)
        c << trips::ColumnaViajes{QString(), 40, false, true};
    c << trips::ColumnaViajes{QStringLiteral("GPS"), 10, true, true} << trips::ColumnaViajes{QStringLiteral("Suceso"), 10, true, true};
    return c;
}

trips::ViajeEnGrilla viajeLeidoEnGrilla(const ViajeLeido& v, const QHash<qint64, QString>& operarios)
{
    trips::ViajeEnGrilla g;
    g.fila.celdas = {v.id, v.fecha, v.desReceta, v.cabTot, v.kgTotSug, v.kgTotReal, v.idReceta, v.turno, v.idPrg, v.idPres};
    g.fila.celdas.resize(col_sucesos::Cantidad);
    for (const CargaLeida& c : v.cargas) {
        QVector<QVariant> celdas{kCarga, hora(c.hora), c.descripcion, operario(operarios, c.operario), c.kgSug,
                                 c.kgReal, c.idTablet, c.nomTablet, c.idAlimento, c.operario};
        // Ten values are widened to fifteen, leaving 10 to 14 empty, so the appended estado lands
        // at index 15, the Suceso column. An unload lists all sixteen values and needs no padding.
        celdas.resize(col_sucesos::Suceso);
        celdas << c.estado;
        g.hijos << hijo(std::move(celdas), kVerdeClaro);
    }
    for (const DescargaLeida& d : v.descargas)
        g.hijos << hijo({kDescarga, hora(d.hora), d.descripcion, operario(operarios, d.operario), d.kgSug, d.kgReal,
                         d.categoria, d.actividad, d.corral, d.cabezas, d.idTablet, d.nomTablet, d.idRodeo, d.operario,
                         d.gps, d.estado},
                        kAmarilloClaro);
    return g;
}

QString textoDescargando(const ViajeLeido& viaje)
{
    return QStringLiteral("Descargando %1 - %2 ... ESPERE").arg(core::formatoFecha(viaje.fecha), viaje.desReceta);
}

// Works in seconds, and a negative difference means midnight was passed: 23:59:30 to 00:00:45
// gives -86325, plus 86400 is 75, returned as 00:01:15. Equal times give zero, so the result is
// always under a day.
QTime duracionDescarga(const QTime& inicio, const QTime& fin)
{
    constexpr int kSegundosDelDia = 24 * 60 * 60;
    const int segundos = inicio.secsTo(fin);
    return QTime(0, 0).addSecs(segundos < 0 ? segundos + kSegundosDelDia : segundos);
}

QString textoDescargados(int viajes, const QTime& duracion)
{
    return QStringLiteral("se descargaron %1 viajes en %2").arg(viajes).arg(duracion.toString(QStringLiteral("HH:mm:ss")));
}

QString textoSinCabezas(const QVector<ViajeLeido>& viajes)
{
    QStringList descargas;
    for (const ViajeLeido& v : viajes)
        for (const DescargaLeida& d : v.descargas)
            if (d.sinCabezas)
                descargas << QStringLiteral("%1 (viaje %2)").arg(d.descripcion).arg(v.id);
    // Nothing at all, not even the leading separator, so the result can be appended without a
    // test.
    if (descargas.isEmpty())
        return {};
    return QStringLiteral("; descargas sin cabezas (se guardan con 0): ") + descargas.join(QStringLiteral(", "));
}

}  // namespace forrax::exchange

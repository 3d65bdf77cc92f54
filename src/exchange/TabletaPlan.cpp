#include "exchange/TabletaPlan.h"

#include <cmath>

#include <QSet>

#include "exchange/EnlaceTableta.h"
#include "exchange/Prescripcion.h"
#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::exchange {

namespace {

// A number as the tablets read it: a point for decimals, whole numbers as their digits.
QString conPunto(double valor)
{
    return QString::number(valor, 'g', 15);
}

QString bandera(const QVariant& valor)
{
    return db::comoBool(valor) ? QStringLiteral("1") : QStringLiteral("0");
}

// Every row of a query, each value as text, under one key.
void agregarConsulta(QVector<FilaPlan>& filas, db::Conexion& c, const QString& clave, const QString& sql,
                     const std::function<QStringList(const db::Recordset&, int)>& valores)
{
    const db::Recordset rs = c.query(sql);
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas << FilaPlan{clave, valores(rs, i)};
}

void agregarViajes(QVector<FilaPlan>& filas, const Plan& plan, qint64 idPres)
{
    for (int i = 0; i < plan.viajes.size(); ++i) {
        const trips::Viaje& v = plan.viajes[i];
        const QString id = QString::number(v.id);
        const QString fecha = v.fecha.toString(QStringLiteral("yyyy-MM-dd"));
        filas << FilaPlan{QStringLiteral("viajes"),
                          {id, fecha, v.turno, QString::number(v.idReceta), QString::number(std::llround(v.kg)),
                           QString::number(i), QStringLiteral("1"), v.hora.toString(QStringLiteral("HH:mm")), v.escenario,
                           QString::number(idPres)}};
        for (int s = 0; s < v.sobrantes.size(); ++s)
            filas << FilaPlan{QStringLiteral("sobrantes"),
                              {id, QString::number(v.sobrantes[s].idAlimento), conPunto(v.sobrantes[s].porc), QString::number(s + 1)}};
        for (const trips::DescargaViaje& d : v.descargas)
            if (trips::descargaHoy(d))
                filas << FilaPlan{QStringLiteral("descarga"),
                                  {id, fecha, v.turno, d.idRodeo, QStringLiteral("0"), conPunto(d.kgTc), QString::number(d.orden)}};
    }
}

// The plan's rations, each once in the order first met, then their lines.
void agregarRecetas(QVector<FilaPlan>& filas, const Plan& plan)
{
    QVector<FilaPlan> lineas;
    QSet<qint64> recetas;
    for (const trips::Viaje& v : plan.viajes) {
        if (recetas.contains(v.idReceta))
            continue;
        recetas.insert(v.idReceta);
        filas << FilaPlan{QStringLiteral("recetas"),
                          {QString::number(v.idReceta), v.receta, QString::number(plan.msRecetas.value(v.idReceta), 'f', 2)}};
        for (int i = 0; i < v.alimentos.size(); ++i)
            lineas << FilaPlan{QStringLiteral("detalle_receta"),
                               {QString::number(v.idReceta), QString::number(v.alimentos[i].idAlimento), v.alimentos[i].nombre,
                                QString::number(v.alimentos[i].porcCarga, 'f', 2), QString::number(i + 1)}};
    }
    filas << lineas;
}

void agregarAlimentos(QVector<FilaPlan>& filas, db::Conexion& c)
{
    const QHash<qint64, feeds::PrecioActual> precios = feeds::preciosActuales(c);
    agregarConsulta(filas, c, QStringLiteral("alimentos"), QStringLiteral("SELECT id, descripcion, ms, alimento FROM alimentos ORDER BY id"),
                    [&](const db::Recordset& rs, int i) {
                        const qint64 id = rs.at(i, 0).toLongLong();
                        const double precio = db::comoBool(rs.at(i, 3)) ? precios.value(id).precio : feeds::Buscar_Precio_C(c, id);
                        return QStringList{QString::number(id), rs.at(i, 1).toString(), conPunto(db::comoNumero(rs.at(i, 2))),
                                           conPunto(precio)};
                    });
}

}  // namespace

QString tupla(const QString& idCliente, const QStringList& valores)
{
    return QStringLiteral("('") + QStringList(QStringList{idCliente} + valores).join(QStringLiteral("','")) + QStringLiteral("'),");
}

QVector<FilaPlan> filasParaTableta(db::Conexion& c, const Plan& plan, qint64 idPres)
{
    QVector<FilaPlan> filas;
    agregarViajes(filas, plan, idPres);
    agregarConsulta(filas, c, QStringLiteral("rodeos"),
                    QStringLiteral("SELECT id, descripcion, cabezas, id_cat, actividad, corral, produce_leche FROM rodeos"),
                    [](const db::Recordset& rs, int i) {
                        return QStringList{rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(),
                                           rs.at(i, 3).toString(), rs.at(i, 4).toString(), rs.at(i, 5).toString(),
                                           bandera(rs.at(i, 6))};
                    });
    agregarRecetas(filas, plan);
    agregarConsulta(filas, c, QStringLiteral("operarios"),
                    QStringLiteral("SELECT id, nick, clave, apellido, nombre FROM usuario WHERE operario <> 0"),
                    [](const db::Recordset& rs, int i) {
                        return QStringList{rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(),
                                           rs.at(i, 3).toString() + QStringLiteral(", ") + rs.at(i, 4).toString()};
                    });
    agregarAlimentos(filas, c);
    agregarConsulta(filas, c, QStringLiteral("concentrados"),
                    QStringLiteral("SELECT id, descripcion, mezcla, total FROM alimentos WHERE concentrado <> 0 ORDER BY id"),
                    [idPres](const db::Recordset& rs, int i) {
                        return QStringList{rs.at(i, 0).toString(), rs.at(i, 1).toString(), bandera(rs.at(i, 2)),
                                           QString::number(idPres), conPunto(db::comoNumero(rs.at(i, 3)))};
                    });
    agregarConsulta(filas, c, QStringLiteral("detalle_concentrado"),
                    QStringLiteral("SELECT d.id_con, d.id_ali, a.descripcion, d.prop, d.orden FROM detalle_concentrado d "
                                   "LEFT JOIN alimentos a ON a.id = d.id_ali ORDER BY d.id_con, d.orden"),
                    [](const db::Recordset& rs, int i) {
                        return QStringList{rs.at(i, 0).toString(), rs.at(i, 1).toString(),
                                           rs.at(i, 2).isNull() ? QStringLiteral("No Existe") : rs.at(i, 2).toString(),
                                           conPunto(db::comoNumero(rs.at(i, 3))), rs.at(i, 4).toString()};
                    });
    return filas;
}

qint64 enviarPlanATableta(db::Conexion& conexion, EnvioTableta& enlace, const Plan& plan, const QString& idCliente,
                          const std::function<void(const QString&)>& mensaje)
{
    qint64 idPres = 0;
    mensaje(QStringLiteral("Guardando Prescripciones"));
    try {
        idPres = Guardar_Prescripciones(conexion, plan.viajes, plan.msRecetas).id;
    } catch (const AppError& error) {
        throw FallaEnvio{QStringLiteral("Guardar_Prescripciones"), error};
    }
    // Each block's message as the rows of its key start to travel.
    static const QHash<QString, QString> kMensajes{
        {QStringLiteral("viajes"), QStringLiteral("Enviando... Viajes")},
        {QStringLiteral("rodeos"), QStringLiteral("Enviando... Rodeos")},
        {QStringLiteral("recetas"), QStringLiteral("Enviando... Recetas")},
        {QStringLiteral("detalle_receta"), QStringLiteral("Enviando... Detalle de Recetas")},
        {QStringLiteral("operarios"), QStringLiteral("Enviando... Operarios")},
        {QStringLiteral("alimentos"), QStringLiteral("Enviando... Alimentos")},
        {QStringLiteral("concentrados"), QStringLiteral("Enviando... Concentrados")},
        {QStringLiteral("detalle_concentrado"), QStringLiteral("Enviando... Detalle Concentrado")}};
    try {
        QSet<QString> anunciadas;
        for (const FilaPlan& f : filasParaTableta(conexion, plan, idPres)) {
            if (kMensajes.contains(f.clave) && !anunciadas.contains(f.clave)) {
                anunciadas.insert(f.clave);
                mensaje(kMensajes.value(f.clave));
            }
            enlace.enviarFila(f.clave, tupla(idCliente, f.valores));
        }
        enlace.enviarFin();
    } catch (const AppError& error) {
        throw FallaEnvio{QStringLiteral("EnviarTV"), error};
    }
    return idPres;
}

}  // namespace forrax::exchange

#include "exchange/NubePlan.h"

#include <algorithm>

#include <QVariant>

#include "exchange/NubeCanal.h"
#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "platform/db/Conexion.h"

namespace forrax::exchange {

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored number with a point; a missing value travels empty rather than stopping the plan.
QString decimal(const QVariant& v)
{
    return v.isNull() ? QString() : conPuntoDecimal(v.toDouble());
}

QString banderaDe(const QVariant& v)
{
    return exchange::bandera(!v.isNull() && v.toInt() != 0);
}

QString numero(qint64 n)
{
    return QString::number(n);
}

// One set read from a local table: each row's values by the given function.
InsercionNube deTabla(db::Conexion& conexion, const QString& cliente, const QString& tabla, const QString& columnas,
                      const QString& sql, const std::function<QStringList(const db::Recordset&)>& valores)
{
    InsercionNube insercion(tabla, columnas, cliente);
    for (db::Recordset rs = conexion.query(sql); !rs.eof(); rs.MoveNext())
        insercion.agregar(valores(rs));
    return insercion;
}

}  // namespace

ViajesNube viajesParaNube(const QVector<trips::Viaje>& viajes, const QString& cliente, qint64 idPres,
                          const QHash<qint64, double>& msRecetas)
{
    InsercionNube prg(QStringLiteral("prg_viajes_feed"),
                      QStringLiteral("cliente, id, fecha, turno, id_receta, tot_carga, orden, recal, hora, escenario, id_pres"),
                      cliente);
    InsercionNube descargas(QStringLiteral("prg_descarga_feed"),
                            QStringLiteral("cliente, id_viaje, fecha, turno, id_rodeo, porcentaje, kilos, orden"), cliente);
    InsercionNube sobrantes(QStringLiteral("sobrantes"), QStringLiteral("cliente, id_viaje, id_sob, porc, orden"), cliente);
    InsercionNube operarios(QStringLiteral("operarios_viajes_feed"), QStringLiteral("cliente, id_operario, id_viaje"),
                            cliente);
    ViajesNube r;
    for (int i = 0; i < viajes.size(); ++i) {
        const trips::Viaje& v = viajes[i];
        const QString id = numero(v.id);
        const QString fecha = textoFecha(v.fecha);
        prg.agregar({id, fecha, v.turno, numero(v.idReceta), soloDigitos(v.kg), numero(i), QStringLiteral("1"),
                     textoHora(v.hora), v.escenario, numero(idPres)});
        const auto yaEsta = [&](const RecetaEnviada& e) { return e.id == v.idReceta; };
        if (std::none_of(r.recetas.cbegin(), r.recetas.cend(), yaEsta))
            r.recetas.append({v.idReceta, v.receta,
                              msRecetas.contains(v.idReceta) ? conPuntoDecimal(msRecetas.value(v.idReceta)) : QString()});
        for (int a = 0; a < v.alimentos.size(); ++a) {
            const trips::AlimentoViaje& al = v.alimentos[a];
            const auto mismaLinea = [&](const LineaRecetaEnviada& l) {
                return l.idReceta == v.idReceta && l.idAlimento == al.idAlimento;
            };
            if (std::none_of(r.lineas.cbegin(), r.lineas.cend(), mismaLinea))
                r.lineas.append({v.idReceta, al.idAlimento, al.nombre, al.porcCarga, a + 1});
        }
        for (int s = 0; s < v.sobrantes.size(); ++s)
            sobrantes.agregar({id, numero(v.sobrantes[s].idAlimento), conPuntoDecimal(v.sobrantes[s].porc), numero(s + 1)});
        for (const trips::DescargaViaje& d : v.descargas)
            if (trips::descargaHoy(d))
                descargas.agregar({id, fecha, v.turno, d.idRodeo, QStringLiteral("0"), conPuntoDecimal(d.kgTc),
                                   numero(d.orden)});
        for (const trips::OperarioViaje& o : v.operarios)
            operarios.agregar({numero(o.idUsuario), id});
    }
    r.tablas = {prg, descargas, sobrantes, operarios};
    return r;
}

QVector<InsercionNube> maestrosParaNube(db::Conexion& c, const QString& cliente, qint64 idPres, const ViajesNube& viajes)
{
    QVector<InsercionNube> sets;
    sets << deTabla(c, cliente, QStringLiteral("rodeos_feed"),
                    QStringLiteral("cliente, id, descripcion, cabezas, categoria, actividad, corral, produce"),
                    QStringLiteral("SELECT id, id_cat, descripcion, produce_leche, cabezas, actividad, corral FROM rodeos"),
                    [](const db::Recordset& rs) {
                        return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("descripcion")]),
                                           texto(rs[QStringLiteral("cabezas")]), texto(rs[QStringLiteral("id_cat")]),
                                           texto(rs[QStringLiteral("actividad")]), texto(rs[QStringLiteral("corral")]),
                                           banderaDe(rs[QStringLiteral("produce_leche")])};
                    });
    sets << deTabla(c, cliente, QStringLiteral("actividades"), QStringLiteral("Cliente, Id, Descripcion"),
                    QStringLiteral("SELECT id, descripcion FROM actividad"), [](const db::Recordset& rs) {
                        return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("descripcion")])};
                    });
    InsercionNube recetas(QStringLiteral("recetas_feed"), QStringLiteral("cliente, id, nombre, ms"), cliente);
    for (const RecetaEnviada& r : viajes.recetas)
        recetas.agregar({numero(r.id), r.nombre, r.ms});
    InsercionNube lineas(QStringLiteral("detalle_receta_feed"),
                         QStringLiteral("cliente, id_receta, id_alimentos, alimento, porcentaje, orden"), cliente);
    for (const LineaRecetaEnviada& l : viajes.lineas)
        lineas.agregar({numero(l.idReceta), numero(l.idAlimento), l.nombre, conPuntoDecimal(l.porcentaje), numero(l.orden)});
    sets << recetas << lineas;
    sets << deTabla(c, cliente, QStringLiteral("operarios"), QStringLiteral("Cliente, Id, Nick, Clave, Nom_Ape"),
                    QStringLiteral("SELECT id, nick, clave, apellido, nombre FROM usuario WHERE operario <> 0"),
                    [](const db::Recordset& rs) {
                        return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("nick")]),
                                           texto(rs[QStringLiteral("clave")]),
                                           texto(rs[QStringLiteral("apellido")]) + QStringLiteral(", ") +
                                               texto(rs[QStringLiteral("nombre")])};
                    });
    sets << deTabla(c, cliente, QStringLiteral("alimentos"), QStringLiteral("Cliente, Id, Descripcion, ms, precio"),
                    QStringLiteral("SELECT id, descripcion, ms, alimento FROM alimentos"), [&c](const db::Recordset& rs) {
                        const qint64 id = rs[QStringLiteral("id")].toLongLong();
                        const double precio = rs[QStringLiteral("alimento")].toInt() != 0
                                                  ? feeds::Buscar_Precio(c, id).precio
                                                  : feeds::Buscar_Precio_C(c, id);
                        return QStringList{numero(id), texto(rs[QStringLiteral("descripcion")]),
                                           decimal(rs[QStringLiteral("ms")]), conPuntoDecimal(precio)};
                    });
    sets << deTabla(c, cliente, QStringLiteral("concentrados"),
                    QStringLiteral("cliente, id, descripcion, mezcla, id_pres, kg_a_preparar"),
                    QStringLiteral("SELECT id, descripcion, mezcla, Total FROM alimentos WHERE concentrado <> 0"),
                    [idPres](const db::Recordset& rs) {
                        return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("descripcion")]),
                                           banderaDe(rs[QStringLiteral("mezcla")]), numero(idPres),
                                           decimal(rs[QStringLiteral("Total")])};
                    });
    sets << deTabla(c, cliente, QStringLiteral("detalle_concentrado"),
                    QStringLiteral("cliente, id_con, id_alim, alim, porc, orden"),
                    QStringLiteral("SELECT id_con, id_ali, prop, orden FROM detalle_concentrado"),
                    [&c](const db::Recordset& rs) {
                        const qint64 idAli = rs[QStringLiteral("id_ali")].toLongLong();
                        return QStringList{texto(rs[QStringLiteral("id_con")]), numero(idAli),
                                           feeds::Buscar_Ali(c, idAli).descripcion, decimal(rs[QStringLiteral("prop")]),
                                           texto(rs[QStringLiteral("orden")])};
                    });
    sets << deTabla(c, cliente, QStringLiteral("escenarios"), QStringLiteral("cliente, id, descripcion"),
                    QStringLiteral("SELECT id, descripcion FROM escenarios"), [](const db::Recordset& rs) {
                        return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("descripcion")])};
                    });
    sets << deTabla(c, cliente, QStringLiteral("lectura_comederos"),
                    QStringLiteral("cliente, id_rodeo, escenario, kg_cab, porc"),
                    QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM lectura_comederos"),
                    [](const db::Recordset& rs) {
                        return QStringList{texto(rs[QStringLiteral("id_cor")]), texto(rs[QStringLiteral("escenario")]),
                                           decimal(rs[QStringLiteral("kgcab")]), decimal(rs[QStringLiteral("porc")])};
                    });
    return sets;
}

EnvioPlan enviarPlan(CanalNube& servicio, CanalNube& cliente, qint64 idCliente, const QString& password,
                     const QVector<InsercionNube>& inserciones)
{
    if (!servicio.clienteValido(idCliente, password))
        return EnvioPlan::ClienteRechazado;
    QStringList sentencias = borradoPlan(cliente.modo(), idCliente);
    for (const InsercionNube& i : inserciones)
        if (!i.vacia())
            sentencias << i.sentencia();
    return cliente.ejecutarJuntas(sentencias) ? EnvioPlan::Enviado : EnvioPlan::Rechazado;
}

}  // namespace forrax::exchange

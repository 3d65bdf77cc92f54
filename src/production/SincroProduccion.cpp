#include "production/SincroProduccion.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QSet>

#include "core/Empresa.h"
#include "core/Nube.h"
#include "exchange/NubeCanal.h"
#include "platform/db/Conexion.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaccion.h"
#include "production/Produccion.h"

namespace forrax::production {

namespace {

using exchange::CanalNube;
using exchange::FilaNube;
using Estado = ResultadoSincro::Estado;

using exchange::kErrorNube;
constexpr int kErrorHttp = 1002;

// What a workstation holds while it exchanges the milkings with the cloud: the next one
// waits, then finds them sent or brought down. Without it two workstations of one
// database send the same pending milking twice.
const QString kSerieNube = QStringLiteral("Produccion_Lactea");

qint64 entero(const QVariant& v)
{
    return std::llround(db::comoNumero(v));
}

qint64 enteroNube(const QString& texto)
{
    return std::llround(texto.trimmed().toDouble());
}

QDate fechaNube(const QString& texto)
{
    return QDate::fromString(texto.left(10), Qt::ISODate);
}

// The pending milkings that `donde` picks, by local id.
QVector<Ordene> pendientes(db::Conexion& c, const QString& donde, const QVariantList& valores = {})
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Id, Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, "
                                              "Proceso, Id_Remoto FROM Produccion_Lactea WHERE Actualizado = 0 AND ") +
                                   donde + QStringLiteral(" ORDER BY Id"),
                               valores);
    QVector<Ordene> lista;
    for (; !rs.eof(); rs.MoveNext()) {
        const QVariant remoto = rs[QStringLiteral("Id_Remoto")];
        lista.append({.id = entero(rs[QStringLiteral("Id")]),
                      .fecha = db::comoFecha(rs[QStringLiteral("Fecha")]),
                      .usuario = rs[QStringLiteral("Usuario")].toString(),
                      .turno = rs[QStringLiteral("Turno")].toString(),
                      .totalCabezas = entero(rs[QStringLiteral("Total_Cabezas")]),
                      .totalLitros = entero(rs[QStringLiteral("Total_Litros")]),
                      .proceso = rs[QStringLiteral("Proceso")].toString(),
                      .idRemoto = remoto.isNull() ? std::nullopt : std::optional<qint64>(entero(remoto))});
    }
    return lista;
}

// The pending milkings that have no cloud id yet, by local id.
QHash<qint64, Ordene> pendientesSinCopia(db::Conexion& c)
{
    QHash<qint64, Ordene> lista;
    for (const Ordene& p : pendientes(c, QStringLiteral("Id_Remoto IS NULL")))
        lista.insert(p.id, p);
    return lista;
}

// Whether a cloud header is the copy of a pending milking of this installation:
// its local id and every value it was sent with.
bool esCopia(const FilaNube& h, const Ordene& p)
{
    return enteroNube(h.value(QStringLiteral("id_prg"))) == p.id && fechaNube(h.value(QStringLiteral("fecha"))) == p.fecha
           && h.value(QStringLiteral("usuario")) == p.usuario && h.value(QStringLiteral("turno")) == p.turno
           && enteroNube(h.value(QStringLiteral("total_cabezas"))) == p.totalCabezas
           && enteroNube(h.value(QStringLiteral("total_litros"))) == p.totalLitros;
}

std::optional<qint64> cantidadNube(const QString& texto)
{
    return texto.trimmed().isEmpty() ? std::nullopt : std::optional<qint64>(enteroNube(texto));
}

// A line as both places can compare it: herd, heads and litres, a missing value empty.
QString textoLinea(const QString& rodeo, const std::optional<qint64>& cabezas, const std::optional<qint64>& litros)
{
    const auto numero = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); };
    return rodeo + QLatin1Char('|') + numero(cabezas) + QLatin1Char('|') + numero(litros);
}

// The lines of a milking, as textoLinea writes them, sorted.
using Lineas = QStringList;

Lineas lineasNube(const QList<FilaNube>& filas)
{
    Lineas lineas;
    for (const FilaNube& l : filas)
        lineas << textoLinea(l.value(QStringLiteral("rodeo")), cantidadNube(l.value(QStringLiteral("cabezas"))),
                             cantidadNube(l.value(QStringLiteral("litros"))));
    lineas.sort();
    return lineas;
}

Lineas lineasLocales(db::Conexion& c, qint64 id)
{
    Lineas lineas;
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT Rodeo, Cabezas, Litros FROM Detalle_Produccion_Lactea WHERE Id = ?"), {id});
    const auto valor = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<qint64>(entero(v)); };
    for (int i = 0; i < rs.RecordCount(); ++i)
        lineas << textoLinea(rs.at(i, 0).toString(), valor(rs.at(i, 1)), valor(rs.at(i, 2)));
    lineas.sort();
    return lineas;
}

// A cloud header with its lines, when they are to be compared with the milking's.
struct CopiaNube {
    FilaNube cabecera;
    std::optional<Lineas> lineas{};
};

// Takes the cloud header as the copy of the milking. A copy that holds the milking's
// lines leaves a milking to add up to date; one whose lines differ (the milking was
// changed after a run whose reply was lost) is to be rewritten in the cloud. One to
// delete keeps waiting, now with the copy to delete.
void tomarCopia(db::Conexion& c, const Ordene& p, const CopiaNube& copia)
{
    const qint64 idRemoto = enteroNube(copia.cabecera.value(QStringLiteral("id")));
    const bool alDia = !copia.lineas || *copia.lineas == lineasLocales(c, p.id);
    const QString proceso = p.proceso == kEliminar || alDia ? p.proceso : kModificar;
    c.execute(QStringLiteral("UPDATE Produccion_Lactea SET Id_Remoto = ?, Actualizado = ?, Proceso = ? WHERE Id = ?"),
              {idRemoto, alDia && p.proceso != kEliminar, proceso, p.id});
}

// Finds in `copias` the copies of pending milkings and takes them; returns the
// milkings that have none.
QHash<qint64, Ordene> tomarCopias(db::Conexion& c, const QList<CopiaNube>& copias, QHash<qint64, Ordene> sinTomar)
{
    for (const CopiaNube& copia : copias) {
        const auto p = sinTomar.constFind(enteroNube(copia.cabecera.value(QStringLiteral("id_prg"))));
        if (p == sinTomar.cend() || !esCopia(copia.cabecera, *p))
            continue;
        tomarCopia(c, *p, copia);
        sinTomar.erase(p);
    }
    return sinTomar;
}

QString literal(const QString& valor)
{
    return QLatin1Char('\'') + exchange::literalMySql(valor) + QLatin1Char('\'');
}

QString literal(const QVariant& valor)
{
    // A whole number needs no escaping.
    return valor.isNull() ? QStringLiteral("NULL")
                          : QLatin1Char('\'') + QString::number(entero(valor)) + QLatin1Char('\'');
}

// Where a read of lines holds each of their values, found by name once.
struct ColumnasLinea {
    explicit ColumnasLinea(const db::Cursor& rs)
        : rodeo(rs.fieldIndex(QStringLiteral("Rodeo"))), cabezas(rs.fieldIndex(QStringLiteral("Cabezas"))),
          litros(rs.fieldIndex(QStringLiteral("Litros")))
    {
    }
    int rodeo;
    int cabezas;
    int litros;
};

// Adds the line `rs` stands on, under the header `idCabecera` (an SQL expression), to the
// INSERT of its milking's lines in the cloud, which the first line begins.
void agregarLinea(QString& insercion, const QString& idCabecera, const db::Cursor& rs, const ColumnasLinea& col)
{
    insercion += insercion.isEmpty()
                     ? QStringLiteral("INSERT INTO detalle_cabezas_produccion (id, rodeo, cabezas, litros) values (")
                     : QStringLiteral(",(");
    // Piece by piece: a backlog holds hundreds of thousands of lines.
    for (const QString& pieza : {idCabecera, literal(rs.value(col.rodeo).toString()), literal(rs.value(col.cabezas)),
                                 literal(rs.value(col.litros))}) {
        insercion += pieza;
        insercion += QLatin1Char(',');
    }
    insercion.back() = QLatin1Char(')');
}

// The INSERT of a stored milking's lines under its cloud id; empty when it has none.
QString insercionLineas(db::Conexion& c, qint64 id, const QString& idRemoto)
{
    QString insercion;
    db::Cursor rs =
        c.stream(QStringLiteral("SELECT Rodeo, Cabezas, Litros FROM Detalle_Produccion_Lactea WHERE Id = ?"), {id});
    const ColumnasLinea col(rs);
    while (rs.next())
        agregarLinea(insercion, idRemoto, rs, col);
    return insercion;
}

QString cabeceraNueva(const Ordene& p, qint64 cliente)
{
    return QStringLiteral("INSERT INTO cabezas_produccion (cliente, fecha, usuario, turno, total_cabezas, "
                          "total_litros, id_prg) values ('%1',%2,%3,%4,'%5','%6','%7')")
        .arg(cliente)
        .arg(literal(exchange::textoFecha(p.fecha)), literal(p.usuario), literal(p.turno))
        .arg(p.totalCabezas)
        .arg(p.totalLitros)
        .arg(p.id);
}

QString listaIds(const QList<qint64>& ids)
{
    QStringList lista;
    for (qint64 id : ids)
        lista << QString::number(id);
    return lista.join(QLatin1Char(','));
}

// The client's cloud headers sent from the local milkings `ids`; with `conLineas`, each
// with its lines, to tell a copy that is up to date from one that is not.
QList<CopiaNube> cabecerasDe(CanalNube& canal, qint64 cliente, const QList<qint64>& ids, bool conLineas)
{
    QList<CopiaNube> copias;
    if (ids.isEmpty())
        return copias;
    QList<qint64> remotos;
    for (const FilaNube& h :
         canal.consultar(QStringLiteral("select id, id_prg, fecha, usuario, turno, total_cabezas, total_litros "
                                        "from cabezas_produccion where cliente = %1 and id_prg in (%2) order by id")
                             .arg(cliente)
                             .arg(listaIds(ids)))) {
        copias.append({h});
        remotos << enteroNube(h.value(QStringLiteral("id")));
    }
    if (!conLineas || remotos.isEmpty())
        return copias;
    QHash<qint64, QList<FilaNube>> lineas;
    for (const FilaNube& l : canal.consultar(QStringLiteral("select id, rodeo, cabezas, litros from "
                                                            "detalle_cabezas_produccion where id in (%1)")
                                                 .arg(listaIds(remotos))))
        lineas[enteroNube(l.value(QStringLiteral("id")))].append(l);
    for (CopiaNube& copia : copias)
        copia.lineas = lineasNube(lineas.value(enteroNube(copia.cabecera.value(QStringLiteral("id")))));
    return copias;
}

// The web script refused a statement.
struct Rechazo {};

void exigir(bool aceptado)
{
    if (!aceptado)
        throw Rechazo{};
}

// Sends the statements of each milking together, in requests of at most
// kBytesPorPedidoNube each (a milking larger than that goes alone), each run whole or
// not at all: a long backlog neither times out nor fails as a whole.
void enviarPorTandas(CanalNube& canal, const QVector<QStringList>& porOrdene)
{
    QStringList tanda;
    qsizetype bytes = 0;
    const auto enviar = [&] {
        if (!tanda.isEmpty())
            exigir(canal.ejecutarJuntas(tanda));
        tanda.clear();
        bytes = 0;
    };
    for (const QStringList& sentencias : porOrdene) {
        qsizetype propios = 0;
        for (const QString& s : sentencias)
            propios += s.toUtf8().size() + 2;  // and the separator ";\n"
        if (bytes > 0 && bytes + propios > kBytesPorPedidoNube)
            enviar();
        tanda << sentencias;
        bytes += propios;
    }
    enviar();
}

// The new milkings go with their lines, each in the request that takes its header: the
// lines take the number the cloud has just given their header, so no header is ever
// left there without its lines. Their cloud ids are read back after. Copies that a run
// whose reply was lost left in the cloud are taken first and not sent again.
// Returns whether any went up.
bool insertar(db::Conexion& c, CanalNube& canal, qint64 cliente)
{
    const QVector<AltaNube> altas = prepararAltas(c, cliente);
    if (altas.isEmpty())
        return false;
    QHash<qint64, Ordene> porEnviar;
    for (const AltaNube& a : altas)
        porEnviar.insert(a.ordene.id, a.ordene);
    porEnviar = tomarCopias(c, cabecerasDe(canal, cliente, porEnviar.keys(), true), porEnviar);
    QVector<QStringList> sentencias;
    QList<qint64> enviados;
    for (const AltaNube& a : altas) {
        if (!porEnviar.contains(a.ordene.id) || a.sentencias.isEmpty())
            continue;
        sentencias << a.sentencias;
        enviados << a.ordene.id;
    }
    if (sentencias.isEmpty())
        return false;
    enviarPorTandas(canal, sentencias);
    const QHash<qint64, Ordene> sinCopia = tomarCopias(c, cabecerasDe(canal, cliente, enviados, false), porEnviar);
    for (qint64 id : enviados)
        if (sinCopia.contains(id))
            throw AppError(kErrorNube, QStringLiteral("La nube no devolvió el ordeñe %1 que recibió.").arg(id));
    return true;
}

// The changed milkings rewritten in the cloud by their cloud id.
void modificar(db::Conexion& c, CanalNube& canal, qint64 cliente)
{
    const QVector<Ordene> cambiados =
        pendientes(c, QStringLiteral("Proceso <> ? AND Id_Remoto IS NOT NULL"), {kEliminar});
    if (cambiados.isEmpty())
        return;
    QVector<QStringList> sentencias;
    QStringList ids;
    for (const Ordene& p : cambiados) {
        const QString remoto = QString::number(*p.idRemoto);
        QStringList propias;
        propias << QStringLiteral("update cabezas_produccion set fecha = %1, usuario = %2, turno = %3, "
                                     "total_cabezas = '%4', total_litros = '%5' where cliente = %6 and id = %7")
                          .arg(literal(exchange::textoFecha(p.fecha)), literal(p.usuario), literal(p.turno))
                          .arg(p.totalCabezas)
                          .arg(p.totalLitros)
                          .arg(cliente)
                          .arg(remoto)
                   << QStringLiteral("delete from detalle_cabezas_produccion where id = ") + remoto;
        if (const QString lineas = insercionLineas(c, p.id, remoto); !lineas.isEmpty())
            propias << lineas;
        sentencias << propias;
        ids << QString::number(p.id);
    }
    enviarPorTandas(canal, sentencias);
    c.execute(QStringLiteral("UPDATE Produccion_Lactea SET Actualizado = ? WHERE Id IN (%1)").arg(ids.join(u',')),
              {true});
}

// The milkings to delete go from the cloud, where they have a copy, then from here.
void eliminar(db::Conexion& c, CanalNube& canal, qint64 cliente)
{
    QVector<QStringList> sentencias;
    QList<qint64> ids;
    for (const Ordene& p : pendientes(c, QStringLiteral("Proceso = ?"), {kEliminar})) {
        ids << p.id;
        if (!p.idRemoto)
            continue;
        const QString remoto = QString::number(*p.idRemoto);
        sentencias << QStringList{
            QStringLiteral("DELETE FROM cabezas_produccion where cliente = %1 and id = %2").arg(cliente).arg(remoto),
            QStringLiteral("delete from detalle_cabezas_produccion where id = ") + remoto};
    }
    enviarPorTandas(canal, sentencias);
    if (!ids.isEmpty())
        borrarOrdenes(c, ids);
}

// A milking of the cloud as a downloaded record: the cloud holds it as it is.
void agregarDescargado(db::Conexion& c, const FilaNube& h, const QList<FilaNube>& lineas)
{
    db::NuevaFila fila = c.newRow(QStringLiteral("Produccion_Lactea"));
    fila.set(QStringLiteral("Fecha"), fechaNube(h.value(QStringLiteral("fecha"))));
    fila.set(QStringLiteral("Usuario"), h.value(QStringLiteral("usuario")));
    fila.set(QStringLiteral("Turno"), h.value(QStringLiteral("turno")));
    fila.set(QStringLiteral("Total_Cabezas"), enteroNube(h.value(QStringLiteral("total_cabezas"))));
    fila.set(QStringLiteral("Total_Litros"), enteroNube(h.value(QStringLiteral("total_litros"))));
    fila.set(QStringLiteral("Actualizado"), true);
    fila.set(QStringLiteral("Proceso"), kDescargado);
    fila.set(QStringLiteral("Id_Remoto"), enteroNube(h.value(QStringLiteral("id"))));
    const qint64 id = fila.insert().toLongLong();
    QVector<LineaOrdene> detalle;
    for (const FilaNube& l : lineas)
        detalle.append({l.value(QStringLiteral("rodeo")), cantidadNube(l.value(QStringLiteral("cabezas"))),
                        cantidadNube(l.value(QStringLiteral("litros")))});
    escribirLineas(c, id, detalle);
}

// The cloud ids held here above `marca`.
QSet<qint64> idsRemotosSobre(db::Conexion& c, qint64 marca)
{
    QSet<qint64> ids;
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT Id_Remoto FROM Produccion_Lactea WHERE Id_Remoto > ?"), {marca});
    for (int i = 0; i < rs.RecordCount(); ++i)
        ids.insert(entero(rs.at(i, 0)));
    return ids;
}

// Brings down the client's cloud milkings above the cloud id `marca` but those of
// `tenidos`, held here already, as downloaded records with their lines, each in a
// transaction of its own.
void descargarDesde(db::Conexion& c, CanalNube& canal, qint64 cliente, qint64 marca, const QSet<qint64>& tenidos)
{
    const QList<FilaNube> cabeceras = canal.consultar(
        QStringLiteral("select * from cabezas_produccion where cliente = %1 and id > %2 order by id").arg(cliente).arg(marca));
    for (const FilaNube& h : cabeceras) {
        const qint64 id = enteroNube(h.value(QStringLiteral("id")));
        if (tenidos.contains(id))
            continue;
        const QList<FilaNube> lineas =
            canal.consultar(QStringLiteral("select * from detalle_cabezas_produccion where id = %1").arg(id));
        db::reintentarTrasBloqueo(c, [&] {
            db::Transaccion t(c);
            // Another workstation's run may have brought it down meanwhile.
            if (!c.scalarDeSerie(kSerieNube, QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Id_Remoto = ?"),
                                 {id})
                     .toLongLong()) {
                const QHash<qint64, Ordene> porEnviar = pendientesSinCopia(c);
                if (tomarCopias(c, {{h, lineasNube(lineas)}}, porEnviar).size() == porEnviar.size())
                    agregarDescargado(c, h, lineas);
            }
            t.commit();
        });
    }
}

// A milking another site put in the cloud since the download may have got its cloud id
// before the ones just sent above `marca`: above theirs the next download would never ask
// for it, so what lies between comes down now, inside the caller's transaction, and the
// highest cloud id held here never passes it. Numbered right after the mark one after
// another, the ones just sent leave no room for it.
void descargarHueco(db::Conexion& c, CanalNube& canal, qint64 cliente, qint64 marca)
{
    const QSet<qint64> enviados = idsRemotosSobre(c, marca);
    const qint64 mayor = enviados.isEmpty() ? marca : *std::max_element(enviados.cbegin(), enviados.cend());
    if (mayor - marca != enviados.size())
        descargarDesde(c, canal, cliente, marca, enviados);
}

ResultadoSincro falla(const AppError& e)
{
    const bool sinConexion = e.number() == kErrorHttp || e.kind() == DbErrorKind::Connection;
    return {sinConexion ? Estado::SinConexion : Estado::Falla, e};
}

// Runs an exchange after the client check, telling how it ended.
template <typename Intercambio>
ResultadoSincro intercambiar(exchange::ModoNube modo, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                             Intercambio&& intercambio)
{
    try {
        const qint64 cliente = exchange::idCliente(empresa);
        {
            CanalNube servicio = exchange::canalServicio(modo, ajustes);
            exchange::comprobarCliente(servicio, cliente, empresa.Pass_Cliente);
        }
        CanalNube canal = exchange::canalCliente(modo, empresa, ajustes);
        intercambio(canal, cliente);
        return {};
    } catch (exchange::ClienteRechazado) {
        return {Estado::ClienteRechazado};
    } catch (Rechazo) {
        return {Estado::Rechazado};
    } catch (const AppError& e) {
        return falla(e);
    }
}

}  // namespace

QVector<AltaNube> prepararAltas(db::Conexion& c, qint64 cliente)
{
    const QVector<Ordene> nuevos = pendientes(c, QStringLiteral("Id_Remoto IS NULL"));
    if (nuevos.isEmpty())
        return {};
    // Every line in one read: the backlog of a long time without connection goes at once.
    const QString ultimo = QStringLiteral("LAST_INSERT_ID()");
    QHash<qint64, QString> lineas;
    db::Cursor rs = c.stream(QStringLiteral("SELECT d.Id AS Id, d.Rodeo AS Rodeo, d.Cabezas AS Cabezas, "
                                            "d.Litros AS Litros FROM Detalle_Produccion_Lactea d "
                                            "JOIN Produccion_Lactea p ON p.Id = d.Id "
                                            "WHERE p.Actualizado = 0 AND p.Id_Remoto IS NULL"));
    const ColumnasLinea col(rs);
    const int id = rs.fieldIndex(QStringLiteral("Id"));
    while (rs.next())
        agregarLinea(lineas[entero(rs.value(id))], ultimo, rs, col);
    QVector<AltaNube> altas;
    altas.reserve(nuevos.size());
    for (const Ordene& p : nuevos) {
        AltaNube a{.ordene = p};
        if (p.proceso != kEliminar) {  // one never in the cloud goes from here alone
            a.sentencias << cabeceraNueva(p, cliente);
            if (const QString l = lineas.value(p.id); !l.isEmpty())
                a.sentencias << l;
        }
        altas.append(std::move(a));
    }
    return altas;
}

void Sincronizar_nuevos(db::Conexion& c, CanalNube& cliente, qint64 idCliente)
{
    descargarDesde(c, cliente, idCliente, idRemotoMayor(c).value_or(0), {});
}

ResultadoSincro enviarProduccion(db::Conexion& c, exchange::ModoNube modo, const core::Empresa& empresa,
                                 const core::AjustesNube& ajustes)
{
    return intercambiar(modo, empresa, ajustes, [&c](CanalNube& canal, qint64 cliente) {
        Sincronizar_nuevos(c, canal, cliente);
        db::Transaccion t(c);
        c.bloquearSerie(kSerieNube);
        const qint64 marca = idRemotoMayor(c).value_or(0);
        if (insertar(c, canal, cliente))
            descargarHueco(c, canal, cliente, marca);
        modificar(c, canal, cliente);
        eliminar(c, canal, cliente);
        t.commit();
    });
}

ResultadoSincro sincronizarLecturas(db::Conexion& c, exchange::ModoNube modo, const core::Empresa& empresa,
                                    const core::AjustesNube& ajustes)
{
    return intercambiar(modo, empresa, ajustes, [&c](CanalNube& canal, qint64 cliente) {
        const QList<FilaNube> filas =
            canal.consultar(QStringLiteral("select * from lectura_comederos where cliente = %1").arg(cliente));
        if (filas.isEmpty())
            return;
        const auto numero = [](const QString& texto) {
            bool ok = false;
            const double v = texto.trimmed().toDouble(&ok);
            if (!ok)
                throw AppError(kErrorNube, QStringLiteral("La nube envió la lectura \"%1\", que no es un número.").arg(texto));
            return v;
        };
        db::Transaccion t(c);
        c.execute(QStringLiteral("DELETE FROM Lectura_Comederos"));
        for (const FilaNube& f : filas) {
            db::NuevaFila fila = c.newRow(QStringLiteral("Lectura_Comederos"));
            fila.set(QStringLiteral("id_cor"), f.value(QStringLiteral("id_rodeo")));
            fila.set(QStringLiteral("escenario"), numero(f.value(QStringLiteral("escenario"))));
            fila.set(QStringLiteral("kgcab"), numero(f.value(QStringLiteral("kg_cab"))));
            fila.set(QStringLiteral("porc"), numero(f.value(QStringLiteral("porc"))));
            fila.insert();
        }
        t.commit();
    });
}

}  // namespace forrax::production

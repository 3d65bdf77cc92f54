/*
 * Plays the remote service with a temporary MariaDB database and a small HTTP server on the local
 * machine. Construction creates the database, takes its settings, starts the server and then
 * creates the tables. From there two paths lead to the same data: the test's thread goes through
 * conexion(), while atender collects a request on the server's thread and responder runs its SQL
 * on a separate connection. The recorded bodies and the planned faults are shared by both threads,
 * so they are touched under mutex_. Faults and delays must be set before the request they are
 * meant for arrives.
 */
#include "support/NubeDePrueba.h"

#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>

#include "core/Empresa.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "support/TestDatabase.h"

namespace forrax::test {

namespace {

// The service's tables, every value kept as the text it was sent as.
const char* const kTablas[] = {
    "clientes (id INT NOT NULL PRIMARY KEY, password VARCHAR(255), Empresa VARCHAR(255))",
    "mixers (cliente VARCHAR(20), dir_caja VARCHAR(255), nombre VARCHAR(255), calibracion VARCHAR(255), "
    "pesocon VARCHAR(255), tara VARCHAR(255), defecto VARCHAR(20))",
    "prg_viajes_feed (cliente VARCHAR(20), id VARCHAR(20), fecha VARCHAR(20), turno VARCHAR(255), "
    "id_receta VARCHAR(20), tot_carga VARCHAR(20), orden VARCHAR(20), recal VARCHAR(5), hora VARCHAR(10), "
    "escenario VARCHAR(255), id_pres VARCHAR(20))",
    "prg_descarga_feed (cliente VARCHAR(20), id_viaje VARCHAR(20), fecha VARCHAR(20), turno VARCHAR(255), "
    "id_rodeo VARCHAR(20), porcentaje VARCHAR(20), kilos VARCHAR(20), orden VARCHAR(20))",
    "sobrantes (cliente VARCHAR(20), id_viaje VARCHAR(20), id_sob VARCHAR(20), porc VARCHAR(20), orden VARCHAR(20))",
    "operarios_viajes_feed (cliente VARCHAR(20), id_operario VARCHAR(20), id_viaje VARCHAR(20))",
    "rodeos_feed (cliente VARCHAR(20), id VARCHAR(20), descripcion VARCHAR(255), cabezas VARCHAR(20), "
    "categoria VARCHAR(20), actividad VARCHAR(20), corral VARCHAR(20), produce VARCHAR(5))",
    "actividades (cliente VARCHAR(20), id VARCHAR(20), descripcion VARCHAR(255))",
    "recetas_feed (cliente VARCHAR(20), id VARCHAR(20), nombre VARCHAR(255), ms VARCHAR(20))",
    "detalle_receta_feed (cliente VARCHAR(20), id_receta VARCHAR(20), id_alimentos VARCHAR(20), "
    "alimento VARCHAR(255), porcentaje VARCHAR(20), orden VARCHAR(20))",
    "operarios (cliente VARCHAR(20), id VARCHAR(20), nick VARCHAR(255), clave VARCHAR(255), nom_ape VARCHAR(255))",
    "alimentos (cliente VARCHAR(20), id VARCHAR(20), descripcion VARCHAR(255), ms VARCHAR(20), precio VARCHAR(20))",
    "concentrados (cliente VARCHAR(20), id VARCHAR(20), descripcion VARCHAR(255), mezcla VARCHAR(5), "
    "id_pres VARCHAR(20), kg_a_preparar VARCHAR(20))",
    "detalle_concentrado (cliente VARCHAR(20), id_con VARCHAR(20), id_alim VARCHAR(20), alim VARCHAR(255), "
    "porc VARCHAR(20), orden VARCHAR(20))",
    "escenarios (cliente VARCHAR(20), id VARCHAR(20), descripcion VARCHAR(255))",
    "lectura_comederos (cliente VARCHAR(20), id_rodeo VARCHAR(20), escenario VARCHAR(20), kg_cab VARCHAR(20), "
    "porc VARCHAR(20))",
    "lectura_viajes_feed (cliente INT, id_viaje INT, turno INT, id_receta INT, des_receta VARCHAR(255), fecha DATE, "
    "cab_tot DOUBLE, kg_tot_sug DOUBLE, kg_tot_real DOUBLE, id_prg INT, id_pres INT)",
    "lectura_carga_feed (id_viaje INT, id_alim INT, des_alim VARCHAR(255), kg_sug DOUBLE, kg_real DOUBLE, "
    "hora VARCHAR(10), operario INT, id_tablet VARCHAR(50), nom_tablet VARCHAR(255), suceso VARCHAR(10))",
    "lectura_descarga_feed (id_viaje INT, id_rodeo INT, nom_rodeo VARCHAR(255), cabezas DOUBLE, categoria INT, "
    "actividad INT, corral INT, kg_sug DOUBLE, kg_real DOUBLE, hora VARCHAR(10), operario INT, id_tablet VARCHAR(50), "
    "nom_tablet VARCHAR(255), gps VARCHAR(100), suceso VARCHAR(10))",
    "reportes (id_cli VARCHAR(20), id VARCHAR(20), Nombre VARCHAR(255), Icono VARCHAR(255), Hijo VARCHAR(20))",
    "detalle_reporte (id_cli VARCHAR(20), id VARCHAR(20), opcion VARCHAR(20), Nombre VARCHAR(255), SQLdb TEXT, "
    "Filtro1 VARCHAR(255), Tipo1 VARCHAR(255), reemplazo1 TEXT, SQL1 TEXT, "
    "Filtro2 VARCHAR(255), Tipo2 VARCHAR(255), reemplazo2 TEXT, SQL2 TEXT, "
    "Filtro3 VARCHAR(255), Tipo3 VARCHAR(255), reemplazo3 TEXT, SQL3 TEXT, "
    "Filtro4 VARCHAR(255), Tipo4 VARCHAR(255), reemplazo4 TEXT, SQL4 TEXT, "
    "Filtro5 VARCHAR(255), Tipo5 VARCHAR(255), reemplazo5 TEXT, SQL5 TEXT, "
    "Filtro6 VARCHAR(255), Tipo6 VARCHAR(255), reemplazo6 TEXT, SQL6 TEXT, "
    "Filtro7 VARCHAR(255), Tipo7 VARCHAR(255), reemplazo7 TEXT, SQL7 TEXT, "
    "Filtro8 VARCHAR(255), Tipo8 VARCHAR(255), reemplazo8 TEXT, SQL8 TEXT, "
    "Filtro9 VARCHAR(255), Tipo9 VARCHAR(255), reemplazo9 TEXT, SQL9 TEXT, "
    "Filtro10 VARCHAR(255), Tipo10 VARCHAR(255), reemplazo10 TEXT, SQL10 TEXT, "
    "subsqldb TEXT)",
    "detalle_reporte_agrupa (id_cli VARCHAR(20), id VARCHAR(20), opcion VARCHAR(20), campo VARCHAR(255), "
    "operacion VARCHAR(255))",
    "detalle_reporte_grafico (id_cli VARCHAR(20), id VARCHAR(20), opcion VARCHAR(20), tipo_grafico VARCHAR(255), "
    "eje VARCHAR(255), campo VARCHAR(255))",
    "detalle_reporte_totaliza (id_cli VARCHAR(20), id VARCHAR(20), opcion VARCHAR(20), id_campo VARCHAR(20), "
    "campo VARCHAR(255), operacion VARCHAR(255))",
    // Milk production: the service numbers the headers as they arrive.
    "cabezas_produccion (cliente VARCHAR(20), id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, fecha VARCHAR(20), "
    "usuario VARCHAR(255), turno VARCHAR(255), total_cabezas VARCHAR(20), total_litros VARCHAR(20), id_prg VARCHAR(20))",
    "detalle_cabezas_produccion (id INT, rodeo VARCHAR(255), cabezas VARCHAR(20), litros VARCHAR(20))",
};

// The length counts the bytes of the encoded body, not its characters, so accented text is
// measured rightly. The blank line after the head is also the mark where atender cuts a reply.
QByteArray respuestaHttp(int estado, const QByteArray& cuerpo)
{
    return "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo;
}

// Values other than null go out as JSON strings, so a DOUBLE of 12.5 arrives as "12.5", while null
// stays null. QJsonObject orders its keys by name, so the order of the columns is lost. No rows
// give "[]".
QByteArray filasJson(const db::Recordset& rs)
{
    QJsonArray filas;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QJsonObject fila;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant& v = rs.at(r, c);
            fila.insert(rs.fieldName(c), v.isNull() ? QJsonValue() : QJsonValue(v.toString()));
        }
        filas.append(fila);
    }
    return QJsonDocument(filas).toJson(QJsonDocument::Compact);
}

}  // namespace

NubeDePrueba::NubeDePrueba()
    : nombre_(createServerDatabase(QStringLiteral("nube"))),
      base_(serverSettings(nombre_)),
      servidor_([this](QTcpSocket* socket) { atender(socket); })
{
    // The first call to conexion() opens the connection, so a failure to reach the new database
    // shows up here, in the constructor.
    for (const char* tabla : kTablas)
        conexion().execute(QStringLiteral("CREATE TABLE ") + QLatin1String(tabla));
}

NubeDePrueba::~NubeDePrueba()
{
    // The test's own connection is closed first, so that it is not still using the database when
    // that is dropped.
    conexion_.reset();
    dropServerDatabase(nombre_);
}

core::AjustesNube NubeDePrueba::ajustes(exchange::ModoNube modo) const
{
    core::AjustesNube a;
    // One host serves both in the field; here the script and the database listen apart.
    a.servidor = modo == exchange::ModoNube::Web ? QStringLiteral("127.0.0.1:%1").arg(servidor_.port()) : base_.host;
    // The database fields are filled in both modes. In Web mode the script's port travels inside
    // `servidor`, and `puerto` remains the database's.
    a.puerto = base_.port;
    a.base = base_.database;
    a.usuario = base_.user;
    a.password = base_.password;
    return a;
}

QString NubeDePrueba::script() const
{
    return QStringLiteral("127.0.0.1:%1/fremoto.php").arg(servidor_.port());
}

db::Conexion& NubeDePrueba::conexion()
{
    // Opened at the first use and kept until the destructor, so later calls share one connection
    // and its state. The server's thread does not use it; responder opens another.
    if (!conexion_) {
        conexion_ = std::make_unique<db::Conexion>();
        conexion_->open(base_);
    }
    return *conexion_;
}

void NubeDePrueba::agregarCliente(qint64 id, const QString& password)
{
    conexion().execute(QStringLiteral("INSERT INTO clientes (id, password) VALUES (?, ?)"), {id, password});
}

void NubeDePrueba::conectarEmpresa(const QString& conexionNube)
{
    // Changes the program's global company and saves the matching settings under g.carpeta, so
    // that folder must be set beforehand. The client's row is not added here: a test that needs it
    // in the database calls agregarCliente as well.
    core::Globales& g = core::globales();
    const exchange::ModoNube modo = exchange::modoNube(conexionNube);
    g.empresa.Conexion_Nube = conexionNube;
    g.empresa.Id_Cliente = QStringLiteral("15");
    g.empresa.Pass_Cliente = QStringLiteral("clave");
    // The company holds the full path of the script, while the saved settings hold just its host
    // and port.
    g.empresa.Servidor_Remoto = modo == exchange::ModoNube::Web ? script() : base_.host;
    core::guardarAjustesNube(g.carpeta, ajustes(modo));
}

QList<QByteArray> NubeDePrueba::cuerpos() const
{
    // The list is copied under the lock, so the caller can read it while further requests arrive.
    QMutexLocker lock(&mutex_);
    return cuerpos_;
}

void NubeDePrueba::cortarRespuestas(const QString& texto)
{
    // The text is looked for anywhere in the body, with upper and lower case told apart. It keeps
    // applying to later requests until it is changed, unlike a fault set with fallar.
    QMutexLocker lock(&mutex_);
    corte_ = texto;
}

void NubeDePrueba::demorarRespuestas(const QString& texto, int ms)
{
    QMutexLocker lock(&mutex_);
    demora_ = texto;
    demoraMs_ = ms;
}

void NubeDePrueba::fallar(int pedido, Falla falla)
{
    QMutexLocker lock(&mutex_);
    // The count starts at construction, not at this call: after three requests, the next one is
    // number 4. A second fault for the same number replaces the first, and one for a number
    // already past has no effect.
    fallas_.insert(pedido, falla);
}

void NubeDePrueba::atender(QTcpSocket* socket)
{
    // One request may arrive in several pieces, each with its own readyRead. The buffer is shared
    // with the handler, so it lasts from one piece to the next and goes with the connection.
    auto recibido = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, recibido] {
        *recibido += socket->readAll();
        const qsizetype finCabecera = recibido->indexOf("\r\n\r\n");
        if (finCabecera < 0)
            return;
        qsizetype largo = 0;
        // Splitting at the line feed leaves a carriage return that trimmed() removes:
        // "Content-Length: 42" gives 42 after its 15-character name is cut off. Without that
        // header the length stays 0 and the body counts as empty.
        for (const QByteArray& linea : recibido->left(finCabecera).split('\n'))
            if (linea.toLower().startsWith("content-length:"))
                largo = linea.mid(15).trimmed().toLongLong();
        // The 4 is the blank line between head and body. With a head of 120 bytes and a body of
        // 50, nothing is answered until 174 bytes are in.
        if (recibido->size() < finCabecera + 4 + largo)
            return;
        const QByteArray cuerpo = recibido->mid(finCabecera + 4, largo);
        std::optional<Falla> falla;
        int demora = 0;
        {
            // The lock covers just the shared fields. Waiting and running SQL happen after it is
            // released, so the test can call cuerpos() or set a fault in the meantime.
            QMutexLocker lock(&mutex_);
            cuerpos_.append(cuerpo);
            if (!demora_.isEmpty() && QString::fromUtf8(cuerpo).contains(demora_))
                demora = demoraMs_;
            // The body was added just above, so the list's size is this request's number, counted
            // from 1. take() removes the fault as it is used, and a numbered fault wins over the
            // text set in cortarRespuestas.
            if (fallas_.contains(int(cuerpos_.size())))
                falla = fallas_.take(int(cuerpos_.size()));
            else if (!corte_.isEmpty() && QString::fromUtf8(cuerpo).contains(corte_))
                falla = Falla::Corte;
        }
        // The body is already recorded by now, so a test can see in cuerpos() that a request has
        // arrived while its reply is still held back.
        if (demora > 0)
            QThread::msleep(demora);
        // A refusal leaves the database as it was, because responder is not called.
        if (falla == Falla::Rechazo) {
            socket->write(respuestaHttp(500, "rechazado"));
        } else {
            // The SQL runs even when the reply will be cut, so its changes stay in the database
            // although the client gets no answer. That is the case a client has to survive when it
            // sends the same data again.
            const QByteArray respuesta = responder(cuerpo);
            // Cut short: the head promises a body that never comes.
            socket->write(falla ? respuesta.left(respuesta.indexOf("\r\n\r\n") + 4) : respuesta);
        }
        // Qt closes the socket once the written bytes have gone out, so the reply is not lost.
        socket->disconnectFromHost();
    });
}

// Runs on the server's thread, on a connection of its own for each request.
QByteArray NubeDePrueba::responder(const QByteArray& cuerpo)
{
    // "a;\nb" gives two statements; a body without that separator gives one.
    const QStringList sentencias = QString::fromUtf8(cuerpo).split(QStringLiteral(";\n"));
    db::Conexion base;
    try {
        base.open(base_);
        // Rows come back just for a select that stands alone. In a body of several statements a
        // select is run like the others and the answer is "OK".
        if (sentencias.size() == 1 && sentencias.first().trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            return respuestaHttp(200, filasJson(base.query(sentencias.first())));
        // Everything else runs in a transaction, a single statement included, so a failure halfway
        // undoes the statements before it.
        base.BeginTrans();
        for (const QString& s : sentencias)
            base.execute(s);
        base.CommitTrans();
        return respuestaHttp(200, "OK");
    } catch (const AppError& e) {
        // The failure may come from open(), before a transaction exists, so the level is checked
        // before rolling back. The error's description becomes the body of the reply, where the
        // client can read it.
        if (base.transactionLevel() > 0)
            base.RollbackTrans();
        return respuestaHttp(500, e.description().toUtf8());
    }
}

}  // namespace forrax::test

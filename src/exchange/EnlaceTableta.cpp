/*
 * Talks to a tablet over TCP in two ways: EnvioTableta pushes rows with blocking calls, and
 * ReceptorTableta asks for trips and gathers the reply through socket signals. On the receiving
 * side pedir opens the connection, alConectar sends the stored request, alLeer adds each read and
 * has MarcasRespuesta look for the end, and terminar closes the exchange before a signal reports
 * the outcome. recibiendo_ is true just from connection to that outcome, which lets late bytes and
 * the closing of the socket pass without a report. The free functions build the messages, and the
 * connection error texts that both sides share.
 */
#include "exchange/EnlaceTableta.h"

#include <utility>

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/net/Limites.h"

namespace forrax::exchange {

namespace {

// The number the sockets of the old platform gave a send on a link that is not up.
constexpr int kErrorConexion = 40006;
constexpr int kEsperaConexionMs = 5000;
constexpr int kPausaFilaMs = 100;
constexpr int kPausaLargaMs = 500;

// Blocks as the tablets' pacing requires, then lets pending window events run once.
void pausa(int ms)
{
    QThread::msleep(ms);
    QCoreApplication::processEvents();
}

// What the network said, as a user can act on it.
QString queDijoLaRed(QAbstractSocket::SocketError error, const QString& detalle)
{
    // Each fixed text is a fragment, in lower case and without a full stop, since the callers put
    // it after a colon and close the sentence. An error with no text of its own passes on what the
    // socket said.
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("la tablet rechazó la conexión. Revise que la aplicación de la tablet esté abierta y "
                              "esperando la conexión");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("no se encontró esa dirección. Revise la dirección ingresada");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("la tablet no respondió. Revise que esté encendida y conectada a la misma red WIFI "
                              "que esta computadora");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("no hay conexión de red hasta esa dirección. Revise la conexión WIFI de esta computadora");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("la tablet cerró la conexión");
    default:
        return detalle;
    }
}

QString enLaTableta(const QString& direccion, quint16 puerto)
{
    return QStringLiteral("la tablet en %1 (puerto %2)").arg(direccion).arg(puerto);
}

}  // namespace

QString sinConexionTableta(const QString& direccion, quint16 puerto, QAbstractSocket::SocketError error,
                           const QString& detalle)
{
    // Both values go into one arg call, so a "%2" inside the first is not taken for a placeholder.
    return QStringLiteral("No se pudo conectar con %1: %2.").arg(enLaTableta(direccion, puerto), queDijoLaRed(error, detalle));
}

QString conexionPerdidaTableta(const QString& direccion, quint16 puerto, QAbstractSocket::SocketError error,
                               const QString& detalle)
{
    return QStringLiteral("Se perdió la conexión con %1: %2.").arg(enLaTableta(direccion, puerto), queDijoLaRed(error, detalle));
}

QByteArray aCp1252(const QString& texto)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(texto);
}

QString deCp1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

bool pedirDireccionTableta(QString& direccion)
{
    direccion = dialogs()
                    .input(QStringLiteral("Ingrese la direccion IP del Dispositivo a conectarse"),
                           QStringLiteral("Conexion Directa Via WIFI"), direccion.isEmpty() ? kIpPorDefecto : direccion)
                    .value_or(QString());
    return !direccion.isEmpty();
}

QString sinAcentos(QString texto)
{
    // Each letter is swapped for exactly one other, so the length stays the same: "Ñandú" becomes
    // "Nandu". Characters not listed pass unchanged.
    static const std::pair<QChar, QChar> kCambios[] = {
        {u'ñ', u'n'}, {u'Ñ', u'N'}, {u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'}, {u'ó', u'o'}, {u'ú', u'u'},
        {u'ü', u'u'}, {u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ú', u'U'}, {u'Ü', u'U'}};
    for (const auto& [de, a] : kCambios)
        texto.replace(de, a);
    return texto;
}

QByteArray mensajeFila(const QString& clave, const QString& tupla)
{
    // For the key X and the tuple (1,'Maíz') the text after the fixed prefix is 'X' (1,'Maiz').
    return aCp1252(QStringLiteral("'FORRAX-PLENITER te pasa' '") + clave + QStringLiteral("' ") + sinAcentos(tupla));
}

QByteArray pedidoViajes(const QDate& desde, const QDate& hasta)
{
    // 5 March 2024 becomes 03/05/2024 whatever the language of the computer.
    const QString formato = QStringLiteral("MM/dd/yyyy");
    return aCp1252(QStringLiteral("Mandame los viajes entre: ") + desde.toString(formato) + QStringLiteral(" y ") +
                   hasta.toString(formato) + QStringLiteral(" a; 0.5"));
}

EnvioTableta::EnvioTableta(QTcpSocket& socket)
    : socket_(socket)
{
}

void EnvioTableta::conectar(const QString& direccion, quint16 puerto)
{
    direccion_ = direccion;
    puerto_ = puerto;
    socket_.abort();
    socket_.connectToHost(direccion, puerto);
    if (!socket_.waitForConnected(kEsperaConexionMs))
        throw AppError(kErrorConexion, sinConexionTableta(direccion, puerto, socket_.error(), socket_.errorString()));
    pausa(kPausaLargaMs);
}

void EnvioTableta::escribir(const QByteArray& bytes)
{
    // Tested left to right: a lost link is noticed before writing, the write must take the whole
    // message, and the wait gives it up to five seconds to leave. Any of the three failing raises
    // the same error.
    if (socket_.state() != QAbstractSocket::ConnectedState || socket_.write(bytes) != bytes.size() ||
        !socket_.waitForBytesWritten(kEsperaConexionMs))
        throw AppError(kErrorConexion, conexionPerdidaTableta(direccion_, puerto_, socket_.error(), socket_.errorString()));
}

void EnvioTableta::enviarFila(const QString& clave, const QString& tupla)
{
    escribir(mensajeFila(clave, tupla));
    pausa(kPausaFilaMs);
}

void EnvioTableta::enviarFin()
{
    escribir(aCp1252(kMarcaFin));
    pausa(kPausaLargaMs);
}

// pos_ moves past a character only when no marker can start there. With "[1]'fi" received it stays
// at 3 and the result is Ninguna; when the text has grown to "[1]'fin'" the next call starts at 3
// and returns Fin, and posicion() gives 3, so the caller keeps "[1]".
MarcasRespuesta::Marca MarcasRespuesta::buscar(QStringView recibido)
{
    for (; pos_ < recibido.size(); ++pos_) {
        // fuera comes first in the test so that cadenas_ is handed each character, not just the
        // single quotes.
        if (cadenas_.fuera(recibido[pos_]) && recibido[pos_] == u'\'') {
            static const std::pair<QString, Marca> kMarcas[] = {{kMarcaFin, Marca::Fin}, {kMarcaNo, Marca::No}};
            const QStringView resto = recibido.sliced(pos_);
            for (const auto& [marca, cual] : kMarcas) {
                if (resto.startsWith(marca))
                    return cual;
                if (marca.startsWith(resto))
                    return Marca::Ninguna;  // perhaps a marker split between reads: looked at again with the next
            }
        }
    }
    return Marca::Ninguna;
}

ReceptorTableta::ReceptorTableta(QObject* parent)
    : QObject(parent), decoder_("windows-1252")
{
    silencio_.setSingleShot(true);
    total_.setSingleShot(true);
    setLimites({});
    connect(&socket_, &QTcpSocket::connected, this, &ReceptorTableta::alConectar);
    connect(&socket_, &QTcpSocket::readyRead, this, &ReceptorTableta::alLeer);
    connect(&socket_, &QTcpSocket::disconnected, this, &ReceptorTableta::alCortar);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &ReceptorTableta::alError);
    connect(&silencio_, &QTimer::timeout, this, [this] {
        // One timer serves two waits: for the connection while recibiendo_ is false, and for the
        // next bytes once it is true.
        if (recibiendo_) {
            abandonar(QStringLiteral("La tablet %1 dejó de enviar datos antes de terminar").arg(direccion_));
            return;
        }
        terminar();
        // A connection that comes up late must not start a download nobody waits for.
        socket_.abort();
        emit fallo(sinConexionTableta(direccion_, puerto_, QAbstractSocket::SocketTimeoutError, QString()));
    });
    // The silence starts again with every read: a tablet that trickles a byte now and
    // then is ended by the time of the whole reply.
    connect(&total_, &QTimer::timeout, this, [this] {
        abandonar(QStringLiteral("La tablet %1 no terminó de enviar los viajes en %2")
                      .arg(direccion_, net::textoDuracion(limites_.totalMs)));
    });
}

void ReceptorTableta::setLimites(const LimitesRespuesta& limites)
{
    limites_ = limites;
    silencio_.setInterval(limites.silencioMs);
    total_.setInterval(limites.totalMs);
}

void ReceptorTableta::pedir(const QString& direccion, const QDate& desde, const QDate& hasta, quint16 puerto)
{
    // Before abort, which can emit disconnected: with recibiendo_ already false, alCortar stays
    // silent about the old request.
    terminar();
    socket_.abort();
    direccion_ = direccion;
    puerto_ = puerto;
    // Built now and sent by alConectar, since connectToHost returns before the link is up.
    pedido_ = pedidoViajes(desde, hasta);
    socket_.connectToHost(direccion, puerto);
    silencio_.start();  // a tablet that never answers the connection ends the wait too
}

void ReceptorTableta::alConectar()
{
    // Text, decoder and marker search are reset together; a kept position would make the search
    // skip the start of the new reply.
    decoder_.resetState();
    texto_.clear();
    marcas_ = {};
    recibiendo_ = true;
    socket_.write(pedido_);
    silencio_.start();
    total_.start();
    emit conectado();
}

void ReceptorTableta::alLeer()
{
    if (!recibiendo_) {
        // Bytes that come after the end of a reply are read and dropped, so texto_ keeps what was
        // reported.
        socket_.readAll();
        return;
    }
    const QByteArray bytes = socket_.readAll();
    // One character per byte in the tablet's code page.
    if (texto_.size() + bytes.size() > limites_.bytes) {
        abandonar(QStringLiteral("La respuesta de la tablet %1 pasa de %2")
                      .arg(direccion_, net::textoTamano(limites_.bytes)));
        return;
    }
    // Each read is decoded once and added; the markers are looked for only in what is
    // new, so a long reply costs its length, not its length times its reads.
    texto_ += decoder_.decode(bytes);
    switch (marcas_.buscar(texto_)) {
    case MarcasRespuesta::Marca::No:
        texto_.truncate(marcas_.posicion());
        // Before the signal, so that a slot calling pedir again does not have its new timers
        // stopped.
        terminar();
        emit sinDatos();
        break;
    case MarcasRespuesta::Marca::Fin:
        texto_.truncate(marcas_.posicion());
        terminar();
        emit terminado(texto_.trimmed());
        break;
    case MarcasRespuesta::Marca::Ninguna:
        silencio_.start();
        emit avance();
        break;
    }
}

void ReceptorTableta::alCortar()
{
    // Silent after a complete reply, and after alError or abandonar has reported, since terminar
    // has cleared the flag.
    if (!recibiendo_)
        return;
    terminar();
    emit fallo(QStringLiteral("La tablet %1 cortó la comunicación antes de terminar de enviar los viajes; "
                              "no se descargó ningún viaje")
                   .arg(direccion_));
}

void ReceptorTableta::alError()
{
    // A tablet closing its end after a complete reply is no error.
    if (socket_.error() == QAbstractSocket::RemoteHostClosedError)
        return;
    // Saved because terminar clears the flag: it tells a link lost in the middle of a reply from a
    // connection that did not come up. A close by the tablet has returned above with the flag
    // untouched, so alCortar reports it if the reply was incomplete.
    const bool durante = recibiendo_;
    terminar();
    if (durante)
        emit fallo(conexionPerdidaTableta(direccion_, puerto_, socket_.error(), socket_.errorString()) +
                   QStringLiteral(" No se descargó ningún viaje."));
    else if (socket_.state() != QAbstractSocket::ConnectedState)
        emit fallo(sinConexionTableta(direccion_, puerto_, socket_.error(), socket_.errorString()));
}

void ReceptorTableta::abandonar(const QString& porque)
{
    // terminar goes first here too, so the disconnection caused by abort does not raise a second
    // message.
    terminar();
    socket_.abort();
    emit fallo(porque + QStringLiteral("; no se descargó ningún viaje"));
}

void ReceptorTableta::terminar()
{
    recibiendo_ = false;
    silencio_.stop();
    total_.stop();
}

}  // namespace forrax::exchange

#include "exchange/EnlaceTableta.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"

namespace forrax::exchange {

namespace {

// The number the sockets of the old platform gave a send on a link that is not up.
constexpr int kErrorConexion = 40006;
constexpr int kEsperaConexionMs = 5000;
constexpr int kPausaFilaMs = 100;
constexpr int kPausaLargaMs = 500;
constexpr int kSilencioMaximoMs = 60000;

// Blocks as the tablets' pacing requires, then lets pending window events run once.
void pausa(int ms)
{
    QThread::msleep(ms);
    QCoreApplication::processEvents();
}

}  // namespace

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
    static const std::pair<QChar, QChar> kCambios[] = {
        {u'ñ', u'n'}, {u'Ñ', u'N'}, {u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'}, {u'ó', u'o'}, {u'ú', u'u'},
        {u'ü', u'u'}, {u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ú', u'U'}, {u'Ü', u'U'}};
    for (const auto& [de, a] : kCambios)
        texto.replace(de, a);
    return texto;
}

QByteArray mensajeFila(const QString& clave, const QString& tupla)
{
    return aCp1252(QStringLiteral("'FORRAX-PLENITER te pasa' '") + clave + QStringLiteral("' ") + sinAcentos(tupla));
}

QByteArray pedidoViajes(const QDate& desde, const QDate& hasta)
{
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
    socket_.abort();
    socket_.connectToHost(direccion, puerto);
    if (!socket_.waitForConnected(kEsperaConexionMs))
        throw AppError(kErrorConexion, QStringLiteral("No se pudo conectar con el dispositivo %1: %2")
                                           .arg(direccion, socket_.errorString()));
    pausa(kPausaLargaMs);
}

void EnvioTableta::escribir(const QByteArray& bytes)
{
    if (socket_.state() != QAbstractSocket::ConnectedState || socket_.write(bytes) != bytes.size() ||
        !socket_.waitForBytesWritten(kEsperaConexionMs))
        throw AppError(kErrorConexion, QStringLiteral("Se perdió la conexión con el dispositivo %1: %2")
                                           .arg(direccion_, socket_.errorString()));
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

ReceptorTableta::ReceptorTableta(QObject* parent)
    : QObject(parent)
{
    silencio_.setSingleShot(true);
    silencio_.setInterval(kSilencioMaximoMs);
    connect(&socket_, &QTcpSocket::connected, this, &ReceptorTableta::alConectar);
    connect(&socket_, &QTcpSocket::readyRead, this, &ReceptorTableta::alLeer);
    connect(&socket_, &QTcpSocket::disconnected, this, &ReceptorTableta::alCortar);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &ReceptorTableta::alError);
    connect(&silencio_, &QTimer::timeout, this, [this] {
        const bool conectada = recibiendo_;
        terminar();
        // A connection that comes up late must not start a download nobody waits for.
        socket_.abort();
        emit fallo(conectada ? QStringLiteral("La tablet %1 dejó de enviar datos antes de terminar; no se descargó ningún viaje")
                                   .arg(direccion_)
                             : QStringLiteral("No se pudo conectar con la tablet %1").arg(direccion_));
    });
}

void ReceptorTableta::pedir(const QString& direccion, const QDate& desde, const QDate& hasta, quint16 puerto)
{
    terminar();
    socket_.abort();
    direccion_ = direccion;
    pedido_ = pedidoViajes(desde, hasta);
    socket_.connectToHost(direccion, puerto);
    silencio_.start();  // a tablet that never answers the connection ends the wait too
}

void ReceptorTableta::alConectar()
{
    bytes_.clear();
    texto_.clear();
    recibiendo_ = true;
    socket_.write(pedido_);
    silencio_.start();
    emit conectado();
}

void ReceptorTableta::alLeer()
{
    if (!recibiendo_) {
        socket_.readAll();
        return;
    }
    // The markers are looked for in everything received, so a marker split between
    // two reads is still found, and reply text read together with the end marker is kept.
    bytes_ += socket_.readAll();
    texto_ = deCp1252(bytes_);
    const QString completo = texto_.trimmed();
    if (completo == kMarcaNo) {
        terminar();
        emit sinDatos();
    } else if (completo.endsWith(kMarcaFin)) {
        terminar();
        emit terminado(completo.chopped(kMarcaFin.size()));
    } else {
        silencio_.start();
        emit avance();
    }
}

void ReceptorTableta::alCortar()
{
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
    const bool durante = recibiendo_;
    terminar();
    if (durante || socket_.state() != QAbstractSocket::ConnectedState)
        emit fallo(QStringLiteral("Error %1: %2").arg(int(socket_.error())).arg(socket_.errorString()));
}

void ReceptorTableta::terminar()
{
    recibiendo_ = false;
    silencio_.stop();
}

}  // namespace forrax::exchange

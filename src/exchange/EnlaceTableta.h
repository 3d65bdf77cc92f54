#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QTcpSocket>
#include <QTimer>

#include "util/Json.h"

namespace forrax::exchange {

// The direct link to the tablet of a mixer wagon: a TCP connection the desktop opens
// on port 4999, text in the Windows-1252 code page with no terminator of its own.

inline constexpr quint16 kPuertoTableta = 4999;
inline const QString kIpPorDefecto = QStringLiteral("192.168.1.100");
inline const QString kMarcaFin = QStringLiteral("'fin'");
inline const QString kMarcaNo = QStringLiteral("'no'");

QByteArray aCp1252(const QString& texto);
QString deCp1252(const QByteArray& bytes);

// Asks for the tablet's address, offering the one typed last (the usual one at first);
// the answer replaces it, empty when the user cancels. True when there is an address.
bool pedirDireccionTableta(QString& direccion);

// What the user is told when the link to the tablet at an address fails: the address,
// the port and, in plain words, what the network said.
QString sinConexionTableta(const QString& direccion, quint16 puerto, QAbstractSocket::SocketError error,
                           const QString& detalle);
QString conexionPerdidaTableta(const QString& direccion, quint16 puerto, QAbstractSocket::SocketError error,
                               const QString& detalle);

// The tablets know no accented letters: ñ, acute vowels and ü become plain letters.
QString sinAcentos(QString texto);

// One row of the plan for the tablet: the fixed prefix, the table's key and the row's
// tuple, accents taken out of the tuple only.
QByteArray mensajeFila(const QString& clave, const QString& tupla);

// The request for the trips recorded between two days, the days written month/day/year.
QByteArray pedidoViajes(const QDate& desde, const QDate& hasta);

// The sending side: rows of the plan, one message each, paced as the tablets expect
// (100 ms after each row, 500 ms after connecting and after the end marker), since the
// tablet acknowledges nothing. Failures raise AppError with a message for the user.
class EnvioTableta {
public:
    explicit EnvioTableta(QTcpSocket& socket);

    // Drops any earlier connection and connects; a tablet that does not answer is an
    // error here, not a silent loss of every row sent afterwards.
    void conectar(const QString& direccion, quint16 puerto = kPuertoTableta);
    void enviarFila(const QString& clave, const QString& tupla);
    void enviarFin();

private:
    void escribir(const QByteArray& bytes);

    QTcpSocket& socket_;
    QString direccion_;
    quint16 puerto_ = kPuertoTableta;
};

// Where a tablet's reply ends: the first end marker, or no-data marker, that stands
// outside a quoted value, so that a name holding "'fin'" does not cut the reply short.
// Each call goes on from where the last one stopped: however the reply is split
// between reads, every character is looked at once.
class MarcasRespuesta {
public:
    enum class Marca { Ninguna, Fin, No };

    // `recibido`: everything received so far, the earlier text unchanged.
    Marca buscar(QStringView recibido);
    // Where the marker found begins.
    qsizetype posicion() const { return pos_; }

private:
    qsizetype pos_ = 0;
    util::CadenasJson cadenas_;
};

// The bounds of one tablet reply: far above what a farm's tablet sends, low enough
// that a tablet that misbehaves cannot hold the window or its memory without end.
struct LimitesRespuesta {
    qint64 bytes = 64 * 1024 * 1024;  // years of trips of a large farm fit in it
    int silencioMs = 60 * 1000;       // without a byte, or without the connection
    int totalMs = 10 * 60 * 1000;     // the whole reply, however it trickles in
};

// The receiving side: asks for the trips between two days and collects the reply until
// the end marker, however the bytes are split between reads. The reply is the text
// before the marker; "'no'" says the tablet holds no trips in the range.
class ReceptorTableta : public QObject {
    Q_OBJECT
public:
    explicit ReceptorTableta(QObject* parent = nullptr);

    void pedir(const QString& direccion, const QDate& desde, const QDate& hasta, quint16 puerto = kPuertoTableta);
    // What arrived since the connection was made, up to a marker: the receive panel
    // adds what it has not shown yet.
    const QString& recibido() const { return texto_; }
    bool recibiendo() const { return recibiendo_; }
    void setLimites(const LimitesRespuesta& limites);

signals:
    void conectado();
    void avance();                      // a read that did not end the reply
    void terminado(const QString& respuesta);
    void sinDatos();
    void fallo(const QString& mensaje);

private:
    void alConectar();
    void alLeer();
    void alCortar();
    void alError();
    // Ends the reply as a failure: nothing of it is used, and the tablet is cut off.
    void abandonar(const QString& porque);
    void terminar();

    QTcpSocket socket_;
    QTimer silencio_;
    QTimer total_;
    LimitesRespuesta limites_;
    QString direccion_;
    quint16 puerto_ = kPuertoTableta;
    QByteArray pedido_;
    QStringDecoder decoder_;
    QString texto_;
    MarcasRespuesta marcas_;
    bool recibiendo_ = false;
};

}  // namespace forrax::exchange

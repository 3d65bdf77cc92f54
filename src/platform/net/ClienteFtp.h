#pragma once

#include <memory>
#include <optional>

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/net/EntradaFtp.h"

namespace forrax::net {

// A session with one FTP server, on libcurl: passive mode always, one control
// connection kept open between operations. The remote current folder is kept
// here, absolute as the server's PWD gives it, and every command names its
// path from it, so that the session does not depend on where libcurl left the
// connection. Operations answer only whether they worked; the account's
// password goes to the server and nowhere else.
class ClienteFtp {
public:
    ClienteFtp();
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp&) = delete;
    ClienteFtp& operator=(const ClienteFtp&) = delete;

    // Prepares a session; false when the library cannot.
    bool abrir();
    // Logs in; false when the server cannot be reached, does not answer within
    // the given seconds or refuses the account.
    bool conectar(const QString& servidor, int puerto, const QString& usuario, const QString& password,
                  int esperaSegundos);
    bool conectado() const { return conectado_; }
    // Ends the connection (QUIT) and the session.
    void cerrar();

    // The remote current folder; "" when not connected.
    QString carpetaActual() const { return conectado_ ? carpeta_ : QString(); }
    // Relative paths are taken from the current folder, as the server resolves them.
    bool cambiarCarpeta(const QString& ruta);
    bool crearCarpeta(const QString& nombre);
    bool eliminarCarpeta(const QString& nombre);
    bool eliminarArchivo(const QString& nombre);
    bool renombrar(const QString& nombre, const QString& nuevo);
    // Transfers are binary unless ascii is set.
    bool subir(const QString& local, const QString& remoto, bool ascii);
    // A failed download leaves the local file as it was.
    bool bajar(const QString& remoto, const QString& local, bool fallarSiExiste, bool ascii);
    // The current folder's entries; nullopt when the listing failed.
    std::optional<QList<EntradaFtp>> listar();

private:
    struct Curl;

    void preparar();
    // Runs FTP commands after a change to the current folder; the server's replies land in respuestas_.
    bool comandos(const QStringList& lineas);
    bool realizar();
    QByteArray url(const QString& ruta) const;
    QString rutaDe(const QString& nombre) const;
    int ultimoCodigo() const;

    std::unique_ptr<Curl> curl_;
    QString servidor_;
    int puerto_ = 21;
    QByteArray usuario_;
    QByteArray password_;
    int espera_ = 30;
    bool conectado_ = false;
    QString carpeta_;
    QByteArrayList respuestas_;
};

}  // namespace forrax::net

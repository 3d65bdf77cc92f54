#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "util/ClassFTPListView.h"

namespace forrax::net {
class ClienteFtp;
}

namespace forrax::util {

// The program's FTP client: one server, one account, passive mode. Every call
// blocks until the server answers. Failures are not raised: each is reported
// as a status text, and only ConectarFtp answers whether it worked. The window
// takes part through three targets that Desconectar releases: the hourglass of
// the owner window (Inicializar), the status text (ConectarFtp) and the list
// (setListView). The account's password goes to the server and nowhere else.
class ClassFTP {
public:
    using Estado = std::function<void(const QString& texto)>;
    using Puntero = std::function<void(bool espera)>;

    // The row that leads to the parent folder, first in every listing.
    static const QString kSubirNivel;

    ClassFTP();
    ~ClassFTP();
    ClassFTP(const ClassFTP&) = delete;
    ClassFTP& operator=(const ClassFTP&) = delete;

    // The owner window's pointer, shown as an hourglass while connecting,
    // changing folder and listing; those operations raise error 91 without it.
    void Inicializar(Puntero punteroEspera);

    QString Usuario() const { return usuario_; }
    void setUsuario(const QString& usuario) { usuario_ = usuario; }
    QString Servidor() const { return servidor_; }
    void setServidor(const QString& servidor) { servidor_ = servidor; }
    void setPassWord(const QString& password) { password_ = password; }
    int Puerto() const { return puerto_; }
    void setPuerto(int puerto) { puerto_ = puerto; }
    // Seconds to wait for the server to answer before giving up.
    int TiempoEspera() const { return espera_; }
    void setTiempoEspera(int segundos) { espera_ = segundos; }
    // The list that receives listings and new rows; the operations that touch it raise error 91 without it.
    ClassFTPListView* ListView() const { return lista_; }
    void setListView(ClassFTPListView* lista) { lista_ = lista; }
    // 0 (binary, the default), 1 (ASCII) or 2 (binary).
    qint32 TipoTransferencia() const { return tipoTransferencia_; }
    void setTipoTransferencia(qint32 tipo) { tipoTransferencia_ = tipo; }

    // Logs in with the three settings; the status target receives the texts from now on.
    bool ConectarFtp(Estado estado);
    void Desconectar();
    // The remote current folder, kept until the next call; "" when it cannot be read.
    QString GetDirectorioActual();
    // kSubirNivel goes to the parent of the folder kept by GetDirectorioActual; an
    // absolute path is taken as it is, a relative one from that kept folder.
    void CambiarDirectorio(const QString& nombre);
    void CrearDirectorio(const QString& nombre);
    void SubirArchivo(const QString& local, const QString& remoto);
    void RenombrarArchivo(const QString& nombre, const QString& nuevo);
    void ObtenerArchivo(const QString& remoto, const QString& local, bool fallarSiExiste);
    void EliminarArchivo(const QString& nombre);
    void EliminarDirectorio(const QString& nombre);
    // Fills the list with kSubirNivel and the entries of the current folder, sorted.
    void ListarArchivos();
    void Actualizar();

private:
    class Espera;

    void Mostrar_Estado(const QString& texto) const;
    ClassFTPListView& lista() const;
    bool cambiar(const QString& destino);
    void agregarNueva(const QString& texto, const QString& icono);

    std::unique_ptr<net::ClienteFtp> cliente_;
    QString carpetaGuardada_;  // as GetDirectorioActual last read it
    QString usuario_;
    QString password_;
    QString servidor_;
    int puerto_ = 21;
    int espera_ = 30;
    ClassFTPListView* lista_ = nullptr;
    qint32 tipoTransferencia_ = 0;
    Puntero puntero_;
    Estado estado_;
};

}  // namespace forrax::util

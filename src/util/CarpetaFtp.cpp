/*
 * Lists a remote folder by running the FTP client without a window: a row collector stands in for
 * the on-screen list and keeps only the names. The pointer and list targets are set because the
 * client raises error 91 without them.
 */
#include "util/CarpetaFtp.h"

#include "util/ClassFTP.h"
#include "util/ClassFTPListView.h"

namespace forrax::util {

namespace {

// Keeps the names a listing gives; nothing is shown.
class Nombres : public ClassFTPListView {
public:
    void limpiar() override { nombres.clear(); }
    void agregar(const FilaFtp& fila) override { nombres << fila.texto; }
    void seleccionarUltima() override {}
    void renombrarSeleccionada(const QString&) override {}
    void enfocar() override {}
    void ordenar() override {}

    QStringList nombres;
};

}  // namespace

QStringList listarCarpetaFtp(const QString& servidor, int puerto, const QString& usuario, const QString& password,
                             const QString& carpeta, QString& error)
{
    ClassFTP ftp;
    ftp.Inicializar([](bool) {});
    ftp.setPassWord(password);
    ftp.setUsuario(usuario);
    ftp.setServidor(servidor);
    ftp.setPuerto(puerto);
    // Each status text overwrites the one before, so after a refused login the text left is that
    // of the failure, not of the attempt.
    QString ultimoEstado;
    if (!ftp.ConectarFtp([&ultimoEstado](const QString& texto) { ultimoEstado = texto; })) {
        error = ultimoEstado.isEmpty() ? QStringLiteral("No se pudo conectar con el servidor %1.").arg(servidor) : ultimoEstado;
        return {};
    }
    Nombres lista;
    ftp.CambiarDirectorio(carpeta);
    ftp.GetDirectorioActual();
    ftp.setListView(&lista);
    ftp.ListarArchivos();
    ftp.Desconectar();
    return lista.nombres;
}

}  // namespace forrax::util

/*
 * Wraps the network client in operations that report by status text and update a list of rows.
 * Inicializar has to come before ConectarFtp, and setListView before a listing, since a missing
 * pointer or list raises error 91. A folder change works from the path that GetDirectorioActual
 * last stored, then asks the server; a listing turns the server's entries into rows of name, icon,
 * size and date. Desconectar drops the client and the three window targets, while the account
 * settings stay.
 */
#include "util/ClassFTP.h"

#include <QLocale>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/net/ClienteFtp.h"

namespace forrax::util {

namespace {

const QString kCarpeta = QStringLiteral("carpeta");
const QString kArchivo = QStringLiteral("archivo");

[[noreturn]] void sinObjeto()
{
    throw AppError(91, QStringLiteral("Variable de objeto o bloque With no establecida"));
}

// "1,5 Kb" for 1536 bytes where the decimal mark is ",": kilobytes to two
// decimals, halves to the even digit.
QString textoTamano(qint64 bytes)
{
    QLocale locale = core::localePrograma();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Scaled by 100 before rounding to keep two decimals: 128 bytes give 12.5, which goes to 12
    // and so to 0.12.
    const double kb = double(core::enteroBancario(double(bytes) / 1024.0 * 100.0)) / 100.0;
    // The shortest form drops trailing zeros, so 2048 bytes read "2 Kb".
    return locale.toString(kb, 'f', QLocale::FloatingPointShortest) + QStringLiteral(" Kb");
}

// The date, and the time when it is not midnight, as the server lists them: the
// update check compares them with the server's own publishing times, so they are
// not moved to this computer's time zone.
QString textoFecha(const QDateTime& fecha)
{
    if (!fecha.isValid())
        return {};
    QString texto = core::formatoFecha(fecha.date());
    if (fecha.time() != QTime(0, 0))
        texto += QLatin1Char(' ') + fecha.time().toString(QStringLiteral("HH:mm:ss"));
    return texto;
}

FilaFtp filaDe(const net::EntradaFtp& e)
{
    if (e.carpeta)
        return {e.nombre, kCarpeta, {}, textoFecha(e.modificado)};
    return {e.nombre, kArchivo, textoTamano(e.tamano), textoFecha(e.modificado)};
}

}  // namespace

const QString ClassFTP::kSubirNivel = QStringLiteral("../Subir un nivel");

// The hourglass for the length of an operation, given back however it ends.
class ClassFTP::Espera {
public:
    explicit Espera(const Puntero& puntero)
        : puntero_(puntero)
    {
        // Raising in the constructor means the destructor does not run, so an empty target is
        // never called there.
        if (!puntero_)
            sinObjeto();
        puntero_(true);
    }
    ~Espera() { puntero_(false); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    // A reference, not a copy: the target must stay set for as long as this object lives.
    const Puntero& puntero_;
};

ClassFTP::ClassFTP() = default;

// Defined here because the header only declares ClienteFtp, and unique_ptr needs the full type to
// delete it.
ClassFTP::~ClassFTP() = default;

void ClassFTP::Inicializar(Puntero punteroEspera)
{
    puntero_ = std::move(punteroEspera);
}

// Checks the three settings, keeps the status target, then opens the client and logs in. The port
// and the wait are passed on as they stand.
bool ClassFTP::ConectarFtp(Estado estado)
{
    if (servidor_.isEmpty() || usuario_.isEmpty() || password_.isEmpty()) {
        // The reason reaches the caller's status, as every other failure to connect does;
        // the caller tells it. The status target is not kept: no session began.
        if (estado)
            estado(QStringLiteral("No se puede conectar. Verifique el Nombre de usuario,")
                   + QStringLiteral("El nombre del Servidor y la contraseña que estén establecidas"));
        return false;
    }
    // Stored before the first text, which would otherwise go to the previous target or to none.
    estado_ = std::move(estado);
    Mostrar_Estado(QStringLiteral("...Intentando conectar a: ") + servidor_);
    Espera espera(puntero_);
    cliente_ = std::make_unique<net::ClienteFtp>();
    if (!cliente_->abrir()) {
        cliente_.reset();
        Mostrar_Estado(QStringLiteral("Error en la conexión a internet, compruebe la conexión"));
        return false;
    }
    // After a refused login the client object stays, so a non-null cliente_ alone does not mean
    // there is a session; Desconectar also asks conectado().
    if (!cliente_->conectar(servidor_, puerto_, usuario_, password_, espera_)) {
        Mostrar_Estado(QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos"));
        return false;
    }
    Mostrar_Estado(QStringLiteral("Conectado a: ") + servidor_);
    return true;
}

void ClassFTP::Desconectar()
{
    if (!cliente_ || !cliente_->conectado()) {
        Mostrar_Estado(QStringLiteral("Error al desconectar"));
        return;
    }
    cliente_.reset();
    // The farewell text must go out before estado_ is released. A later connection needs
    // Inicializar and setListView again, as both targets are cleared here.
    Mostrar_Estado(QStringLiteral("Desconectado de: ") + servidor_);
    estado_ = nullptr;
    lista_ = nullptr;
    puntero_ = nullptr;
}

QString ClassFTP::GetDirectorioActual()
{
    carpetaGuardada_ = cliente_ ? cliente_->carpetaActual() : QString();
    return carpetaGuardada_;
}

// Does not refresh carpetaGuardada_, even on success: call GetDirectorioActual afterwards, or the
// next relative change starts from the old folder.
void ClassFTP::CambiarDirectorio(const QString& nombre)
{
    const QString& actual = carpetaGuardada_;
    if (actual == QLatin1String("/") && nombre == kSubirNivel)
        return;  // the root has no parent
    Espera espera(puntero_);
    if (nombre == kSubirNivel) {
        // Cuts after the last slash: "/a/b" gives "/a/", and "/a" gives "/".
        if (!cambiar(actual.left(actual.lastIndexOf(QLatin1Char('/')) + 1)))
            Mostrar_Estado(QStringLiteral("Error al cambiar de directorio."));
        return;
    }
    QString destino = nombre;
    // From "/a", "b" becomes "/a/b"; from "/" it becomes "/b" without a doubled slash. With no
    // stored folder the name goes to the server as given.
    if (!nombre.startsWith(QLatin1Char('/')) && !actual.isEmpty())
        destino = actual.endsWith(QLatin1Char('/')) ? actual + nombre : actual + QLatin1Char('/') + nombre;
    if (!cambiar(destino))
        Mostrar_Estado(QStringLiteral("Error al cambiar de directorio"));
}

void ClassFTP::CrearDirectorio(const QString& nombre)
{
    if (cliente_ && cliente_->crearCarpeta(nombre))
        agregarNueva(nombre, kCarpeta);
    else
        Mostrar_Estado(QStringLiteral("Error al crear el directorio, compruebe el nombre que sea válido"));
}

void ClassFTP::SubirArchivo(const QString& local, const QString& remoto)
{
    if (cliente_ && cliente_->subir(local, remoto, tipoTransferencia_ == 1))
        agregarNueva(remoto, kArchivo);
    else
        Mostrar_Estado(QStringLiteral("Error al subir el fichero:") + remoto);
}

void ClassFTP::RenombrarArchivo(const QString& nombre, const QString& nuevo)
{
    if (cliente_ && cliente_->renombrar(nombre, nuevo)) {
        // Changes the selected row without looking for the old name, so the caller must have that
        // entry selected.
        lista().renombrarSeleccionada(nuevo);
        lista().enfocar();
    } else {
        Mostrar_Estado(QStringLiteral("Error al renombrar el fichero:") + nuevo);
    }
}

void ClassFTP::ObtenerArchivo(const QString& remoto, const QString& local, bool fallarSiExiste)
{
    if (cliente_ && cliente_->bajar(remoto, local, fallarSiExiste, tipoTransferencia_ == 1)) {
        Mostrar_Estado(QStringLiteral("Archivo descargado correctamente:"));
        lista().enfocar();
    } else {
        Mostrar_Estado(QStringLiteral("Error al intentar descargar el fichero: ") + remoto);
    }
}

// Leaves the list alone even when the server deletes the file; the row stays until the caller
// removes it or lists again.
void ClassFTP::EliminarArchivo(const QString& nombre)
{
    if (!cliente_ || !cliente_->eliminarArchivo(nombre))
        Mostrar_Estado(QStringLiteral("Error. No se pudo eliminar el archivo: ") + nombre);
}

void ClassFTP::EliminarDirectorio(const QString& nombre)
{
    if (!cliente_ || !cliente_->eliminarCarpeta(nombre))
        Mostrar_Estado(QStringLiteral("Error. No se pudo eliminar el Directorio: ") + nombre);
}

void ClassFTP::ListarArchivos()
{
    Espera espera(puntero_);
    // Taken before the server is asked, so a missing list raises its error without a wasted
    // request.
    ClassFTPListView& l = lista();
    const auto entradas = cliente_ ? cliente_->listar() : std::nullopt;
    l.limpiar();
    // Added even when the listing failed, so the way to the parent folder remains.
    l.agregar({kSubirNivel, kCarpeta, {}, {}});
    if (entradas) {
        for (const net::EntradaFtp& e : *entradas)
            l.agregar(filaDe(e));
    } else {
        // An empty folder and a failed listing must not look the same.
        Mostrar_Estado(QStringLiteral("Error al listar el directorio"));
    }
    l.ordenar();
}

void ClassFTP::Actualizar()
{
    ListarArchivos();
}

void ClassFTP::Mostrar_Estado(const QString& texto) const
{
    if (estado_)
        estado_(texto);
}

ClassFTPListView& ClassFTP::lista() const
{
    if (!lista_)
        sinObjeto();
    return *lista_;
}

bool ClassFTP::cambiar(const QString& destino)
{
    return cliente_ && cliente_->cambiarCarpeta(destino);
}

// Adds the row at the end without sorting, so that seleccionarUltima picks it. Size and date stay
// empty until the next listing.
void ClassFTP::agregarNueva(const QString& texto, const QString& icono)
{
    ClassFTPListView& l = lista();
    l.agregar({texto, icono, {}, {}});
    l.seleccionarUltima();
    l.enfocar();
}

}  // namespace forrax::util

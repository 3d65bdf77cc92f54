/*
 * Runs FTP operations over one libcurl handle, reused so that its connection can stay open. Each
 * exchange starts with preparar(), which clears the handle's options and the replies of the one
 * before, then sets its URL and callbacks and ends in realizar(). The server's reply lines gather
 * in respuestas_, from which ultimoCodigo() takes the last code. abrir() must come before
 * conectar(), and the other operations return a failure until conectar() succeeds; after cerrar()
 * the sequence starts again at abrir().
 */
#include "platform/net/ClienteFtp.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "platform/net/ListaCurl.h"
#include "platform/net/ListadoFtp.h"

namespace forrax::net {

struct ClienteFtp::Curl {
    // Cleanup accepts a null handle, so this also holds when curl_easy_init() failed.
    ~Curl() { curl_easy_cleanup(easy); }
    CURL* easy = nullptr;
};

namespace {

// libcurl hands over one reply line per call, not NUL-terminated, hence the explicit size.
// Returning anything but tam * n would abort the transfer.
size_t guardarRespuesta(char* datos, size_t tam, size_t n, void* destino)
{
    static_cast<QByteArrayList*>(destino)->append(QByteArray(datos, qsizetype(tam * n)).trimmed());
    return tam * n;
}

size_t acumular(char* datos, size_t tam, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(datos, qsizetype(tam * n));
    return tam * n;
}

size_t escribirArchivo(char* datos, size_t tam, size_t n, void* destino)
{
    // A failed write gives -1, which as size_t can't match the size offered, so libcurl stops with
    // a write error.
    return size_t(static_cast<QSaveFile*>(destino)->write(datos, qint64(tam * n)));
}

size_t leerArchivo(char* datos, size_t tam, size_t n, void* origen)
{
    const qint64 leidos = static_cast<QFile*>(origen)->read(datos, qint64(tam * n));
    // Zero marks the end of the upload, so a read error must become an abort instead of passing
    // for the end of the file.
    return leidos < 0 ? CURL_READFUNC_ABORT : size_t(leidos);
}

// A line break would end the command and start another one.
bool conSalto(const QString& texto)
{
    return texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
}

// A path or name that cannot be sent as a command's argument.
bool partiria(const QString& texto)
{
    return texto.isEmpty() || conSalto(texto);
}

// The folder of a 257 reply: '257 "/web/a ""b""" is the current directory'.
QString carpetaDe257(const QByteArray& respuesta)
{
    const QString texto = QString::fromUtf8(respuesta);
    const qsizetype inicio = texto.indexOf(QLatin1Char('"'));
    if (inicio < 0)
        return {};
    QString carpeta;
    for (qsizetype i = inicio + 1; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('"')) {
            // A doubled quote stands for one quote in the name and a single one closes it: "/web/a
            // ""b""" gives /web/a "b". The size check covers a closing quote at the very end of
            // the reply.
            if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                carpeta += QLatin1Char('"');
                ++i;
                continue;
            }
            break;
        }
        carpeta += texto[i];
    }
    return carpeta;
}

}  // namespace

ClienteFtp::ClienteFtp() = default;

ClienteFtp::~ClienteFtp() = default;

bool ClienteFtp::abrir()
{
    // The library's global start-up runs once per process, on the first call; its result is kept,
    // so if it failed, every later abrir() fails too.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!iniciado)
        return false;
    curl_ = std::make_unique<Curl>();
    curl_->easy = curl_easy_init();
    if (!curl_->easy)
        curl_.reset();
    return curl_ != nullptr;
}

bool ClienteFtp::conectar(const QString& servidor, int puerto, const QString& usuario, const QString& password,
                          int esperaSegundos)
{
    // Cleared first, so a failed attempt leaves the client disconnected even if it was connected
    // before.
    conectado_ = false;
    // The server can't be empty, but the user and password can; none of them may hold a line
    // break, since they end up in FTP commands.
    if (!curl_ || partiria(servidor) || conSalto(usuario) || conSalto(password))
        return false;
    servidor_ = servidor.trimmed();
    puerto_ = puerto;
    usuario_ = usuario.toUtf8();
    password_ = password.toUtf8();
    espera_ = esperaSegundos;
    preparar();
    curl_easy_setopt(curl_->easy, CURLOPT_URL, url(QString()).constData());
    // With no body asked for and no path in the URL, the exchange logs in and transfers nothing.
    curl_easy_setopt(curl_->easy, CURLOPT_NOBODY, 1L);
    if (!realizar())
        return false;
    const char* entrada = nullptr;
    // The text belongs to libcurl and the handle's next use may change it, so it is copied at
    // once. Without an entry path carpeta_ stays empty and paths go out relative to the login
    // folder.
    curl_easy_getinfo(curl_->easy, CURLINFO_FTP_ENTRY_PATH, &entrada);
    carpeta_ = entrada ? QString::fromUtf8(entrada) : QString();
    conectado_ = true;
    return true;
}

void ClienteFtp::cerrar()
{
    curl_.reset();
    conectado_ = false;
    carpeta_.clear();
    password_.clear();
}

bool ClienteFtp::cambiarCarpeta(const QString& ruta)
{
    // PWD follows the change so that carpeta_ takes the absolute form the server gives: from
    // /web/a, "../b" becomes /web/b. Its reply is the last one, which is why the code and the text
    // are read from the end.
    if (partiria(ruta) || !comandos({QStringLiteral("CWD ") + ruta, QStringLiteral("PWD")}))
        return false;
    const QString nueva = ultimoCodigo() == 257 ? carpetaDe257(respuestas_.last()) : QString();
    if (!nueva.isEmpty())
        carpeta_ = nueva;
    return true;
}

bool ClienteFtp::crearCarpeta(const QString& nombre)
{
    return !partiria(nombre) && comandos({QStringLiteral("MKD ") + nombre});
}

bool ClienteFtp::eliminarCarpeta(const QString& nombre)
{
    return !partiria(nombre) && comandos({QStringLiteral("RMD ") + nombre});
}

bool ClienteFtp::eliminarArchivo(const QString& nombre)
{
    return !partiria(nombre) && comandos({QStringLiteral("DELE ") + nombre});
}

bool ClienteFtp::renombrar(const QString& nombre, const QString& nuevo)
{
    // RNTO only means something right after RNFR on the same connection, so both go in one list;
    // if RNFR is refused, RNTO is not sent.
    return !partiria(nombre) && !partiria(nuevo)
        && comandos({QStringLiteral("RNFR ") + nombre, QStringLiteral("RNTO ") + nuevo});
}

bool ClienteFtp::subir(const QString& local, const QString& remoto, bool ascii)
{
    if (!conectado_ || partiria(remoto))
        return false;
    QFile archivo(local);
    // Opened before anything is sent, so an unreadable local file costs no exchange and leaves
    // nothing on the server.
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    preparar();
    CURL* c = curl_->easy;
    curl_easy_setopt(c, CURLOPT_URL, url(rutaDe(remoto)).constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, leerArchivo);
    // libcurl keeps only the pointer, so the file must outlive realizar().
    curl_easy_setopt(c, CURLOPT_READDATA, &archivo);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(archivo.size()));
    return realizar();
}

bool ClienteFtp::bajar(const QString& remoto, const QString& local, bool fallarSiExiste, bool ascii)
{
    if (!conectado_ || partiria(remoto) || (fallarSiExiste && QFile::exists(local)))
        return false;
    // Written beside the target and put in its place only when the whole file arrived.
    QSaveFile archivo(local);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    preparar();
    CURL* c = curl_->easy;
    curl_easy_setopt(c, CURLOPT_URL, url(rutaDe(remoto)).constData());
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, escribirArchivo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &archivo);
    if (!realizar()) {
        // Drops the temporary file, so the target is not touched by a partial download.
        archivo.cancelWriting();
        return false;
    }
    return archivo.commit();
}

std::optional<QList<EntradaFtp>> ClienteFtp::listar()
{
    if (!conectado_)
        return std::nullopt;
    // The folder's URL ends in "/", so that the listing names the folder itself.
    const QByteArray direccion = url(carpeta_.endsWith(QLatin1Char('/')) ? carpeta_ : carpeta_ + QLatin1Char('/'));
    QByteArray listado;
    auto pedir = [&](const char* orden) {
        // Both attempts share this buffer; whatever MLSD left must not mix with the reply to LIST.
        listado.clear();
        preparar();
        CURL* c = curl_->easy;
        curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
        // Replaces the command libcurl would send to list a folder, while the data connection
        // works as usual.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, orden);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, acumular);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &listado);
        return realizar();
    };
    if (pedir("MLSD"))
        return leerListadoMlsd(listado);
    // 500, 501, 502 and 504: the server does not know MLSD; ask for the "ls -l" form.
    const int codigo = ultimoCodigo();
    // Any other code, such as 550 for a folder that can't be read, or 0 when no reply came, fails
    // without a second attempt. The current time goes to the parser because "ls -l" lines of
    // recent files carry no year.
    if ((codigo == 500 || codigo == 501 || codigo == 502 || codigo == 504) && pedir("LIST"))
        return leerListadoList(listado, QDateTime::currentDateTime());
    return std::nullopt;
}

void ClienteFtp::preparar()
{
    CURL* c = curl_->easy;
    curl_easy_reset(c);  // keeps the open connection
    // Without this ultimoCodigo() could answer with the code of an earlier operation.
    respuestas_.clear();
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario_.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.constData());
    // Keeps libcurl from using signals for its timeouts, which would be unsuited to a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(espera_));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(espera_));
    // A transfer that stalls for as long is given up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit above: less than 1 byte per second during espera_ seconds ends the
    // transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(espera_));
    // The whole path goes in the transfer command, with no CWD for each folder in it.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, guardarRespuesta);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &respuestas_);
}

bool ClienteFtp::comandos(const QStringList& lineas)
{
    if (!conectado_)
        return false;
    preparar();
    std::unique_ptr<curl_slist, ListDeleter> lista;
    QStringList todas = lineas;
    // Relative names in the commands resolve from carpeta_ because this change of folder goes
    // ahead of them: deleting a.txt in /web sends "CWD /web", then "DELE a.txt".
    if (!carpeta_.isEmpty())
        todas.prepend(QStringLiteral("CWD ") + carpeta_);
    // curl_slist_append() copies the text, so the temporary may go; it returns the head of the
    // list, which the pointer takes back.
    for (const QString& linea : todas)
        lista.reset(curl_slist_append(lista.release(), linea.toUtf8().constData()));
    CURL* c = curl_->easy;
    curl_easy_setopt(c, CURLOPT_URL, url(QString()).constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    // libcurl does not copy the list, so it must live until realizar() returns; preparar() clears
    // the option before the next use. A reply of 400 or above ends the list there and makes the
    // call fail.
    curl_easy_setopt(c, CURLOPT_QUOTE, lista.get());
    return realizar();
}

bool ClienteFtp::realizar()
{
    return curl_easy_perform(curl_->easy) == CURLE_OK;
}

QByteArray ClienteFtp::url(const QString& ruta) const
{
    const QString host = servidor_.contains(QLatin1Char(':')) ? QLatin1Char('[') + servidor_ + QLatin1Char(']') : servidor_;
    QByteArray u = "ftp://" + host.toUtf8() + ':' + QByteArray::number(puerto_) + '/';
    // An absolute path starts with an encoded "/", which libcurl sends as the root.
    if (ruta.startsWith(QLatin1Char('/')))
        return u + "%2F" + QUrl::toPercentEncoding(ruta.mid(1), "/");
    // Slashes stay as separators and the rest is encoded: "web/a b" ends as web/a%20b, and "/web/a
    // b" above as %2Fweb/a%20b.
    return u + QUrl::toPercentEncoding(ruta, "/");
}

QString ClienteFtp::rutaDe(const QString& nombre) const
{
    if (nombre.startsWith(QLatin1Char('/')) || carpeta_.isEmpty())
        return nombre;
    // Adds the slash only where it is missing: "/" and "a.txt" give /a.txt, "/web" and "a.txt"
    // give /web/a.txt.
    return carpeta_.endsWith(QLatin1Char('/')) ? carpeta_ + nombre : carpeta_ + QLatin1Char('/') + nombre;
}

int ClienteFtp::ultimoCodigo() const
{
    // "226 Transfer complete" gives 226; no replies, or a line that does not start with a number,
    // gives 0.
    return respuestas_.isEmpty() ? 0 : respuestas_.last().left(3).toInt();
}

}  // namespace forrax::net

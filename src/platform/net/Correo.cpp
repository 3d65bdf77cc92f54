/*
 * Checks a message and sends it as one SMTP transfer through a libcurl easy handle. enviarCorreo
 * turns the server, the envelope addresses, the headers and the MIME parts into options of the
 * handle, and curl_easy_perform then runs the whole exchange, blocking the calling thread until it
 * ends. libcurl keeps only pointers to the lists, the MIME tree and the error buffer, so these are
 * locals that outlive the transfer. The failures checked here, before or after the transfer, leave
 * as AppError.
 */
#include "platform/net/Correo.h"

#include <memory>

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>

#include "platform/base/AppError.h"
#include "platform/net/ListaCurl.h"

namespace forrax::net {

namespace {

constexpr int kErrorCorreo = 1001;

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

QByteArray direccion(const QString& correo)
{
    return QByteArray("<") + correo.trimmed().toUtf8() + '>';
}

// Header values go out UTF-8 encoded, so that accents survive any server.
QByteArray encabezado(const QString& texto)
{
    // An RFC 2047 encoded word: "Año" becomes "=?UTF-8?B?QcOxbw==?=". Line breaks in the text are
    // encoded too, so they cannot start another header.
    return QByteArray("=?UTF-8?B?") + texto.toUtf8().toBase64() + "?=";
}

}  // namespace

void enviarCorreo(const ServidorCorreo& servidor, const Mensaje& mensaje)
{
    if (servidor.host.trimmed().isEmpty() || mensaje.destinatarios.isEmpty() || mensaje.remitente.trimmed().isEmpty())
        throw AppError(kErrorCorreo, QStringLiteral("Falta el servidor, el remitente o el destinatario del correo."));
    // Checked before any connection, so a wrong path gets its own error code; a folder fails
    // isFile as well.
    if (!mensaje.adjunto.isEmpty() && !QFileInfo(mensaje.adjunto).isFile())
        throw AppError(AppError::kFileNotFound, QStringLiteral("No se encontró el archivo \"%1\".").arg(mensaje.adjunto));

    // Runs once per process, at the first message; a failure is remembered and every later call
    // ends in the error below.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    std::unique_ptr<CURL, CurlDeleter> curl(iniciado ? curl_easy_init() : nullptr);
    if (!curl)
        throw AppError(kErrorCorreo, QStringLiteral("No se pudo preparar el envío del correo."));
    CURL* c = curl.get();

    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(servidor.host.trimmed()).arg(servidor.port).toUtf8();
    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray password = servidor.password.toUtf8();
    const QByteArray remitente = direccion(mensaje.remitente);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going
    // on in plain text. The casts matter because curl_easy_setopt is variadic and reads a long
    // here.
    curl_easy_setopt(c, CURLOPT_USE_SSL, servidor.tls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    if (!servidor.usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, remitente.constData());
    // Both limits are in seconds: 15 to connect, 600 for the whole transfer, attachment included.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 600L);

    std::unique_ptr<curl_slist, ListDeleter> destinatarios;
    QStringList para;
    for (const QString& d : mensaje.destinatarios) {
        // The append copies the text, so a temporary will do. It returns the head of the list,
        // usually the same pointer, so the owner must let go first or reset would free the list it
        // is given.
        destinatarios.reset(curl_slist_append(destinatarios.release(), direccion(d).constData()));
        para << QString::fromUtf8(direccion(d));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());

    std::unique_ptr<curl_slist, ListDeleter> encabezados;
    // These are the headers the reader sees; delivery follows the envelope set above. Only the
    // subject is free text and needs encoding.
    for (const QByteArray& linea : {QByteArray("From: ") + remitente, QByteArray("To: ") + para.join(QStringLiteral(", ")).toUtf8(),
                                    QByteArray("Subject: ") + encabezado(mensaje.asunto)})
        encabezados.reset(curl_slist_append(encabezados.release(), linea.constData()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, encabezados.get());

    // Declared after the handle, so it is freed before it.
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    const QByteArray texto = mensaje.texto.toUtf8();
    curl_mimepart* cuerpo = curl_mime_addpart(mime.get());
    curl_mime_data(cuerpo, texto.constData(), size_t(texto.size()));
    curl_mime_type(cuerpo, "text/plain; charset=UTF-8");
    const QByteArray adjunto = QFile::encodeName(mensaje.adjunto);
    const QByteArray nombreAdjunto = QFileInfo(mensaje.adjunto).fileName().toUtf8();
    if (!mensaje.adjunto.isEmpty()) {
        curl_mimepart* parte = curl_mime_addpart(mime.get());
        // The file is read during the transfer and must stay in place until then. This call also
        // sets the attachment's name from the path, so the UTF-8 name has to be set after it.
        curl_mime_filedata(parte, adjunto.constData());
        curl_mime_filename(parte, nombreAdjunto.constData());
        curl_mime_type(parte, "application/octet-stream");
        curl_mime_encoder(parte, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Starts zeroed, so an empty first byte means libcurl left no detail and its general text for
    // the code is used.
    char detalle[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalle);
    const CURLcode resultado = curl_easy_perform(c);
    if (resultado != CURLE_OK) {
        const QString razon = detalle[0] ? QString::fromUtf8(detalle) : QString::fromUtf8(curl_easy_strerror(resultado));
        throw AppError(kErrorCorreo, QStringLiteral("No se pudo enviar el correo: ") + razon);
    }
}

}  // namespace forrax::net

/*
 * Carries SQL to the cloud over a database connection or a web script, and brings rows back as
 * text keyed by column name. Whether base_ is set decides the way in each call: when it is null
 * the statement goes out through pedir, and the rows of a query come back through
 * filasDeRespuesta. The functions at the end build channels from the settings, and
 * comprobarCliente turns a failed client check into an exception.
 */
#include "exchange/NubeCanal.h"

#include "core/Empresa.h"
#include "core/Nube.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "platform/net/Alcance.h"
#include "util/Json.h"

namespace forrax::exchange {

namespace {

// Numbers keep at most 15 significant digits: 45.5 gives "45.5", but a 16-digit whole number such
// as 1234567890123456 gives "1.23456789012346e+15".
QString textoDe(const util::JsonValor& v)
{
    switch (v.tipo()) {
    case util::JsonValor::Tipo::Texto: return v.texto();
    case util::JsonValor::Tipo::Numero: return QString::number(v.numero(), 'g', 15);
    case util::JsonValor::Tipo::Booleano: return bandera(v.booleano());
    default: return {};
    }
}

[[noreturn]] void respuestaInvalida(const QString& porque)
{
    throw AppError(kErrorNube, QStringLiteral("El servicio de la nube respondió %1; no se tomó ningún dato.").arg(porque));
}

}  // namespace

FilaNube filaDeJson(const util::JsonValor& objeto)
{
    FilaNube fila;
    for (const auto& [clave, valor] : objeto.objeto())
        fila.insert(clave, textoDe(valor));
    return fila;
}

QList<FilaNube> filasDeRespuesta(const QByteArray& respuesta)
{
    const QString texto = QString::fromUtf8(respuesta).trimmed();
    if (texto.startsWith(u'<'))
        respuestaInvalida(QStringLiteral("una página web en lugar de datos"));
    const qsizetype llave = texto.indexOf(u'{');
    // Both an empty body and "[]" return here, before the parser is called.
    if (llave < 0)
        return {};
    const qsizetype corchete = texto.indexOf(u'[');
    // The data starts at the first bracket or brace, whichever comes sooner. In [{"id":"7"}] the
    // bracket is at 0 and the brace at 1, so it starts at 0; in {"a":[1]} the bracket at 5 belongs
    // to a value and the brace at 0 wins. OK {"id":"7"} starts at 3, and the "OK" before it gets
    // the reply refused.
    const qsizetype inicio = corchete >= 0 && corchete < llave ? corchete : llave;
    if (!texto.left(inicio).trimmed().isEmpty())
        respuestaInvalida(QStringLiteral("un texto que no son datos"));
    const util::JsonValor valor = util::Leer_JSON(QStringView(texto).mid(inicio));
    // Parse errors are reported apart from the returned value, so they are checked before the
    // value is looked at.
    if (!util::Errores_JSON().isEmpty())
        respuestaInvalida(QStringLiteral("datos incompletos o mal formados"));
    if (valor.esObjeto())
        return {filaDeJson(valor)};
    QList<FilaNube> filas;
    for (const util::JsonValor& v : valor.lista()) {
        // One element that is not an object refuses the whole reply, including the rows already
        // converted.
        if (!v.esObjeto())
            respuestaInvalida(QStringLiteral("una fila que no es un objeto"));
        filas.append(filaDeJson(v));
    }
    return filas;
}

CanalNube::CanalNube(const db::ConnectionSettings& base)
    : base_(std::make_unique<db::Conexion>())
{
    base_->open(base);
}

// base_ stays null, and that alone marks the channel as a web one.
CanalNube::CanalNube(QUrl script, net::Proxy via, net::CuentaProxy credenciales)
    : script_(std::move(script)), via_(via), credenciales_(std::move(credenciales))
{
}

// Defaulted here because the header only forward-declares Conexion, and unique_ptr needs the
// complete type to destroy it.
CanalNube::~CanalNube() = default;
CanalNube::CanalNube(CanalNube&&) noexcept = default;
CanalNube& CanalNube::operator=(CanalNube&&) noexcept = default;

net::RespuestaHttp CanalNube::pedir(const QString& sql)
{
    return net::pedirHttp(script_, sql.toUtf8(), via_, credenciales_, limites_);
}

// Any row found means a valid client. The database gets id and password as bound values; the web
// script gets them written into the text by consultaCliente. A web status other than 200 throws
// instead of answering false.
bool CanalNube::clienteValido(qint64 idCliente, const QString& password)
{
    if (base_)
        return !base_->query(QStringLiteral("select id from clientes where id = ? and password = ?"), {idCliente, password})
                    .empty();
    return !consultar(consultaCliente(idCliente, password)).isEmpty();
}

QList<FilaNube> CanalNube::consultar(const QString& sql)
{
    if (!base_) {
        const net::RespuestaHttp r = pedir(sql);
        if (r.estado != 200)
            throw AppError(kErrorNube, QStringLiteral("El servicio de la nube respondió con el estado %1.").arg(r.estado));
        return filasDeRespuesta(r.cuerpo);
    }
    db::Recordset rs = base_->query(sql);
    QList<FilaNube> filas;
    for (; !rs.eof(); rs.MoveNext()) {
        FilaNube fila;
        // If two columns share a name, the later one replaces the earlier in the hash, so joined
        // queries need distinct names.
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila.insert(rs.fieldName(i), rs.value(i).toString());
        filas.append(fila);
    }
    return filas;
}

bool CanalNube::ejecutar(const QString& sql)
{
    if (!base_)
        return pedir(sql).estado == 200;
    base_->execute(sql);
    return true;
}

bool CanalNube::ejecutarJuntas(const QStringList& sentencias)
{
    if (!base_)
        return pedir(sentencias.join(QStringLiteral(";\n"))).estado == 200;
    // A statement that throws leaves before the commit.
    db::Transaccion t(*base_);
    for (const QString& s : sentencias)
        base_->execute(s);
    t.commit();
    return true;
}

qint64 idCliente(const core::Empresa& empresa)
{
    bool ok = false;
    const QString id = empresa.Id_Cliente.trimmed();
    const qint64 n = id.toLongLong(&ok);
    // toLongLong accepts a sign, so signed text needs its own tests: " 12 " gives 12, while "+12",
    // "-3" and an empty setting are refused.
    if (!ok || n < 0 || id.startsWith(u'+'))
        throw AppError(kErrorNube, QStringLiteral("El número de cliente de la nube \"%1\" no es válido.").arg(empresa.Id_Cliente));
    return n;
}

CanalNube canalServicio(ModoNube modo, const core::AjustesNube& a, net::Proxy via, const net::CuentaProxy& credenciales)
{
    if (modo == ModoNube::Web)
        return CanalNube(QUrl(QStringLiteral("http://%1/%2?").arg(a.servidor.trimmed(), a.script), QUrl::TolerantMode),
                         via, credenciales);
    return CanalNube(core::baseServicio(a));
}

CanalNube canalCliente(ModoNube modo, const core::Empresa& empresa, const core::AjustesNube& ajustes, net::Proxy via)
{
    if (modo == ModoNube::Web)
        return CanalNube(QUrl(QStringLiteral("http://") + empresa.Servidor_Remoto.trimmed(), QUrl::TolerantMode), via);
    return CanalNube(core::baseRemota(empresa, ajustes));
}

bool nubeAlcanzable(const core::AjustesNube& ajustes)
{
    // The setting may carry a port ("host:8080"), as the script's address takes it.
    return net::alcanzable(QUrl(QStringLiteral("http://") + ajustes.servidor.trimmed(), QUrl::TolerantMode).host());
}

// ClienteRechazado does not derive from AppError, so callers must catch it separately.
void comprobarCliente(CanalNube& servicio, qint64 idCliente, const QString& password)
{
    if (!servicio.clienteValido(idCliente, password))
        throw ClienteRechazado{};
}

}  // namespace forrax::exchange

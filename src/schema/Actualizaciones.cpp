#include "schema/Actualizaciones.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/base/AppError.h"
#include "platform/files/SettingsFile.h"
#include "schema/VersionBase.h"
#include "util/ClassFTP.h"

namespace forrax::schema {

namespace {

files::SettingsFile archivo(const QString& carpetaDatos, const AjustesActualizacion& d)
{
    return files::SettingsFile(QDir(carpetaDatos).filePath(QStringLiteral("Seteos_Actualizacion.ini")),
                               {{QStringLiteral("Servidor"), d.servidor},
                                {QStringLiteral("Puerto"), QString::number(d.puerto)},
                                {QStringLiteral("Usuario"), d.usuario},
                                {QStringLiteral("Password"), d.password},
                                {QStringLiteral("Carpeta"), d.carpeta},
                                {QStringLiteral("Pagina"), d.pagina},
                                {QStringLiteral("Prefijo"), d.prefijo}},
                               QStringLiteral(": "), true);
}

// Keeps the rows of a listing and passes them on to the window's list, when there is one.
class Recolector : public util::ClassFTPListView {
public:
    explicit Recolector(util::ClassFTPListView* destino) : destino_(destino) {}

    void limpiar() override
    {
        filas.clear();
        if (destino_)
            destino_->limpiar();
    }
    void agregar(const util::FilaFtp& fila) override
    {
        filas.append(fila);
        if (destino_)
            destino_->agregar(fila);
    }
    void seleccionarUltima() override
    {
        if (destino_)
            destino_->seleccionarUltima();
    }
    void renombrarSeleccionada(const QString& texto) override
    {
        if (destino_)
            destino_->renombrarSeleccionada(texto);
    }
    void enfocar() override
    {
        if (destino_)
            destino_->enfocar();
    }
    void ordenar() override
    {
        if (destino_)
            destino_->ordenar();
    }

    QVector<util::FilaFtp> filas;

private:
    util::ClassFTPListView* destino_;
};

}  // namespace

AjustesActualizacion leerAjustesActualizacion(const QString& carpetaDatos)
{
    const AjustesActualizacion d;
    const files::SettingsFile f = archivo(carpetaDatos, d);
    AjustesActualizacion a;
    a.servidor = f.value(QStringLiteral("Servidor"));
    a.puerto = f.positiveInt(QStringLiteral("Puerto"), d.puerto);
    a.usuario = f.value(QStringLiteral("Usuario"));
    a.password = f.value(QStringLiteral("Password"));
    a.carpeta = f.value(QStringLiteral("Carpeta"));
    a.pagina = f.value(QStringLiteral("Pagina"));
    a.prefijo = f.value(QStringLiteral("Prefijo"));
    return a;
}

void guardarAjustesActualizacion(const QString& carpetaDatos, const AjustesActualizacion& a)
{
    files::SettingsFile f = archivo(carpetaDatos, a);
    f.setValue(QStringLiteral("Servidor"), a.servidor);
    f.setValue(QStringLiteral("Puerto"), QString::number(a.puerto));
    f.setValue(QStringLiteral("Usuario"), a.usuario);
    f.setValue(QStringLiteral("Password"), a.password);
    f.setValue(QStringLiteral("Carpeta"), a.carpeta);
    f.setValue(QStringLiteral("Pagina"), a.pagina);
    f.setValue(QStringLiteral("Prefijo"), a.prefijo);
    f.save();
}

QString versionPublicada(const QStringList& nombres, const QString& prefijo)
{
    static const QRegularExpression numero(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)"));
    QString mayor;
    for (const QString& nombre : nombres) {
        if (!nombre.startsWith(prefijo, Qt::CaseInsensitive))
            continue;
        const QRegularExpressionMatch m = numero.match(nombre, prefijo.size());
        if (m.hasMatch() && (mayor.isEmpty() || compararVersiones(m.captured(0), mayor) > 0))
            mayor = m.captured(0);
    }
    return mayor;
}

BusquedaActualizacion buscarActualizacion(const AjustesActualizacion& ajustes, const QString& versionPrograma,
                                          util::ClassFTPListView* lista)
{
    BusquedaActualizacion b;
    if (ajustes.servidor.trimmed().isEmpty()) {
        b.error = QStringLiteral("No está configurado el servidor de actualizaciones.");
        return b;
    }
    Recolector recolector(lista);
    QString ultimoEstado;
    try {
        util::ClassFTP ftp;
        ftp.Inicializar([](bool) {});
        ftp.setPassWord(ajustes.password);
        ftp.setUsuario(ajustes.usuario);
        ftp.setServidor(ajustes.servidor.trimmed());
        ftp.setPuerto(ajustes.puerto);
        if (!ftp.ConectarFtp([&ultimoEstado](const QString& texto) { ultimoEstado = texto; })) {
            b.error = ultimoEstado.isEmpty() ? QStringLiteral("No se pudo conectar con el servidor de actualizaciones.")
                                             : ultimoEstado;
            return b;
        }
        ftp.CambiarDirectorio(ajustes.carpeta);
        ftp.GetDirectorioActual();
        ftp.setListView(&recolector);
        ftp.ListarArchivos();
        ftp.Desconectar();
    } catch (const AppError& error) {
        b.error = error.description();
        return b;
    }
    b.archivos = recolector.filas;
    QStringList nombres;
    for (const util::FilaFtp& fila : b.archivos)
        nombres << fila.texto;
    b.version = versionPublicada(nombres, ajustes.prefijo);
    b.hayNueva = !b.version.isEmpty() && compararVersiones(b.version, versionPrograma) > 0;
    return b;
}

}  // namespace forrax::schema

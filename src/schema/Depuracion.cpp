#include "schema/Depuracion.h"

#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/Formato.h"
#include "core/Sucesos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "platform/files/ArchivoZL.h"
#include "schema/TrabajoEnCarpeta.h"

namespace forrax::schema {

namespace {

// A set of rows to purge: the rows of a table selected by a condition on a dated
// parent. `filtro` selects the rows by their link to the parent.
struct Conjunto {
    QString tabla;
    QString filtro;  // "%1" stands for the dated parent's condition, with one "?" for the day after the last
};

// What hangs from each dated table, deepest first, so that children go before parents.
std::vector<Conjunto> conjuntos()
{
    const QString viajes = QStringLiteral("SELECT id FROM lectura_viajes WHERE fecha < ?");
    const QString prescripciones = QStringLiteral("SELECT id FROM prescripcion WHERE fecha < ?");
    std::vector<Conjunto> lista{
        {QStringLiteral("Detalle_H_dieta"), QStringLiteral("ID IN (SELECT Id FROM H_dietas WHERE Fecha < ?)")},
        {QStringLiteral("H_dietas"), QStringLiteral("Fecha < ?")},
        {QStringLiteral("detalle_Movimiento_Stock"), QStringLiteral("id IN (SELECT id FROM Movimientos_Stock WHERE Fecha < ?)")},
        {QStringLiteral("Movimientos_Stock"), QStringLiteral("Fecha < ?")},
    };
    for (const char* hija : {"prescripcion_viajes", "prescripcion_detalle_alimentos", "prescripcion_sobrantes",
                             "prescripcion_descarga", "prescripcion_operarios", "prescripcion_alimentos",
                             "prescripcion_detalle_concentrado", "Prescripcion_Rodeos", "Prescripcion_lectura_Comederos"})
        lista.push_back({QString::fromLatin1(hija), QStringLiteral("id_prescripcion IN (%1)").arg(prescripciones)});
    lista.push_back({QStringLiteral("prescripcion"), QStringLiteral("fecha < ?")});
    lista.push_back({QStringLiteral("lectura_carga_detalle_conc"),
                     QStringLiteral("Id_Mod IN (SELECT id_mod FROM lectura_carga WHERE id_viaje IN (%1))").arg(viajes)});
    lista.push_back({QStringLiteral("lectura_carga"), QStringLiteral("id_viaje IN (%1)").arg(viajes)});
    lista.push_back({QStringLiteral("lectura_descarga"), QStringLiteral("id_viaje IN (%1)").arg(viajes)});
    lista.push_back({QStringLiteral("lectura_viajes"), QStringLiteral("fecha < ?")});
    return lista;
}

QString escapar(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("\\N");
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    default:
        text = value.toString();
    }
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

QString desescapar(const QString& text)
{
    if (text == QLatin1String("\\N"))
        return {};
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        out += next == QLatin1Char('t') ? QChar('\t') : next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('r') ? QChar('\r') : next;
    }
    return out;
}


// Archives and then deletes the data dated up to `hasta`, inside the purge's transaction.
// The rows are first written to an archive under its working name and read back to
// check it; then they are deleted, children before parents, with the event that names
// the archive. On any failure no archive is left.
ResultadoDepuracion archivarYBorrar(db::Conexion& conexion, const QDate& hasta, const QString& carpeta)
{
    const QDate limite = hasta.addDays(1);  // the whole of the last day
    ResultadoDepuracion resultado;
    QString texto = QStringLiteral("FORRAX DEPURACION\nHASTA\t%1\n").arg(hasta.toString(Qt::ISODate));

    // Rows are read, archived and deleted by the same conditions, so the archive
    // holds exactly what goes.
    std::vector<std::pair<Conjunto, int>> aBorrar;
    for (const Conjunto& c : conjuntos()) {
        if (!conexion.tableExists(c.tabla))
            continue;
        const int marcas = int(c.filtro.count(QLatin1Char('?')));
        const QVariantList params(marcas, limite);
        const db::Recordset filas = conexion.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(c.tabla, c.filtro), params);
        QStringList cabecera{QStringLiteral("TABLA"), c.tabla};
        for (int i = 0; i < filas.fieldCount(); ++i)
            cabecera << filas.fieldName(i);
        texto += cabecera.join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (int r = 0; r < filas.RecordCount(); ++r) {
            QStringList valores;
            for (int i = 0; i < filas.fieldCount(); ++i)
                valores << escapar(filas.at(r, i));
            texto += valores.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        resultado.filas.insert(c.tabla, filas.RecordCount());
        aBorrar.emplace_back(c, marcas);
    }
    texto += QStringLiteral("FIN\n");

    resultado.archivo = QDir(carpeta).filePath(QStringLiteral("Depuracion_%1_%2.ZL")
                                                   .arg(hasta.toString(QStringLiteral("yyyyMMdd")),
                                                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
    const QString parcial = nombreSinTerminar(resultado.archivo);
    const QByteArray contenido = texto.toUtf8();
    try {
        files::escribirZL(parcial, contenido);
        if (files::leerZL(parcial) != contenido)
            throw AppError(75, QStringLiteral("El archivo \"%1\" no se pudo verificar.").arg(resultado.archivo));

        for (const auto& [c, marcas] : aBorrar) {
            const int borradas = conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.tabla, c.filtro),
                                                  QVariantList(marcas, limite));
            if (borradas != resultado.filas.value(c.tabla))
                throw AppError(AppError::kDatabaseError,
                               QStringLiteral("La tabla %1 cambió durante la depuración.").arg(c.tabla));
        }
        core::Grabar_Suceso(conexion, QStringLiteral("Depuración hasta el %1: %2 registros archivados en %3")
                                          .arg(core::formatoFecha(hasta))
                                          .arg(resultado.total())
                                          .arg(resultado.archivo));
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    return resultado;
}

}  // namespace

int ResultadoDepuracion::total() const
{
    int sum = 0;
    for (int n : filas)
        sum += n;
    return sum;
}

ResultadoDepuracion depurarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta,
                                 const AjusteDepuracion& ajuste)
{
    // Only the commit of the purge's own transaction tells that its rows went.
    if (conexion.transactionLevel() > 0)
        throw AppError(AppError::kDatabaseError, QStringLiteral("No se puede depurar durante una grabación."));
    if (!QDir().mkpath(carpeta))
        throw AppError(75, QStringLiteral("No se puede crear la carpeta \"%1\".").arg(carpeta));
    const TrabajoEnCarpeta trabajo(conexion, carpeta);
    ResultadoDepuracion resultado;
    {
        db::Transaccion transaccion(conexion);
        ajuste(conexion, hasta.addDays(1));
        resultado = archivarYBorrar(conexion, hasta, carpeta);
        try {
            transaccion.commit();
        } catch (...) {
            QFile::remove(nombreSinTerminar(resultado.archivo));
            throw;
        }
    }
    // The archive takes its name once its rows are gone for good. Killed before this,
    // it is named at the next start, as the committed event names it.
    if (!terminarArchivo(resultado.archivo))
        resultado.archivo = nombreSinTerminar(resultado.archivo);
    return resultado;
}

QMap<QString, QList<QStringList>> leerArchivoDepuracion(const QString& archivo)
{
    const QStringList lineas = QString::fromUtf8(files::leerZL(archivo)).split(QLatin1Char('\n'));
    if (lineas.size() < 3 || lineas.first() != QLatin1String("FORRAX DEPURACION") || !lineas.contains(QStringLiteral("FIN")))
        throw AppError(75, QStringLiteral("El archivo \"%1\" no es un archivo de depuración completo.").arg(archivo));
    QMap<QString, QList<QStringList>> tablas;
    QString actual;
    for (const QString& linea : lineas.mid(2)) {
        if (linea == QLatin1String("FIN"))
            break;
        const QStringList campos = linea.split(QLatin1Char('\t'));
        if (campos.first() == QLatin1String("TABLA")) {
            actual = campos.value(1);
            tablas[actual];
            continue;
        }
        QStringList valores;
        for (const QString& campo : campos)
            valores << desescapar(campo);
        tablas[actual].append(valores);
    }
    return tablas;
}

}  // namespace forrax::schema

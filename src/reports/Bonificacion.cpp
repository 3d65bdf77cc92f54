/*
 * Counts, for a range of days, the trips and the scored rows of each operator, and keeps the
 * amounts per class in a settings file. leerBonificacion runs the trip count and the scoring once
 * for loads and once for unloads, then joins the four results in memory by operator id, following
 * the order of the operator list. The database only filters the rows; the score and the class of
 * each one are worked out here. The amounts go another way: reading and writing both pair the key
 * list with the field list by position.
 */
#include "reports/Bonificacion.h"

#include <QDir>
#include <QHash>

#include "audit/Puntuacion.h"
#include "core/Calcular_Puntaje.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/files/SettingsFile.h"

namespace forrax::reports {

namespace {

// The name is pasted into the SQL text, because a table name cannot be a bound parameter, so it
// must come from the constants below.
struct Tabla {
    QString nombre;
    bool esCarga;
};

const Tabla kCargas{QStringLiteral("lectura_carga"), true};
const Tabla kDescargas{QStringLiteral("lectura_descarga"), false};

// Fills params from scratch and returns the condition to append, empty for every operator. The
// order is that of the question marks in the statements: first day, day after the last, operator.
// The end is exclusive, so a range up to the 10th asks for dates before the 11th and takes in the
// 10th at any hour.
QString filtroOperario(const FiltroBonificacion& f, QVariantList& params)
{
    params = {f.desde, f.hasta.addDays(1)};
    if (f.operario == 0)
        return {};
    params << f.operario;
    return QStringLiteral(" AND x.operario = ?");
}

// The trips in which each operator recorded at least one row of the table.
QHash<qint64, int> viajes(db::Conexion& c, const Tabla& t, const FiltroBonificacion& f)
{
    QVariantList params;
    const QString donde = filtroOperario(f, params);
    // The join repeats a trip for each of its rows, so DISTINCT is what makes five loads by one
    // operator in one trip count as 1. A trip shared by two operators counts once for each.
    // Kilograms are not filtered here, so an operator can have trips and no scored row.
    const db::Recordset rs = c.query(QStringLiteral("SELECT x.operario AS operario, COUNT(DISTINCT v.id) AS viajes "
                                                    "FROM lectura_viajes v JOIN %1 x ON x.id_viaje = v.id "
                                                    "WHERE v.fecha >= ? AND v.fecha < ?%2 GROUP BY x.operario")
                                         .arg(t.nombre, donde),
                                     params);
    QHash<qint64, int> porOperario;
    for (int i = 0; i < rs.RecordCount(); ++i)
        porOperario.insert(rs.at(i, 0).toLongLong(), rs.at(i, 1).toInt());
    return porOperario;
}

// Each operator's scored rows of the table, by class.
QHash<qint64, Conteo> clases(db::Conexion& c, const Tabla& t, const FiltroBonificacion& f, Limites limites)
{
    QVariantList params;
    const QString donde = filtroOperario(f, params);
    // Both statements give the same four columns in the same order, which the loop below reads by
    // position; unloads have no strictness and put a constant 0 in its place. The load's inner
    // join also leaves out loads whose feed is not in alimentos.
    const QString sql =
        t.esCarga ? QStringLiteral("SELECT x.operario, x.kg_sug, x.kg_real, a.rigurosidad FROM lectura_viajes v "
                                   "JOIN lectura_carga x ON x.id_viaje = v.id JOIN alimentos a ON a.id = x.id_alim "
                                   "WHERE v.fecha >= ? AND v.fecha < ? AND x.kg_real <> 0 AND x.kg_sug > 0 "
                                   "AND a.rigurosidad > 0%1")
                  : QStringLiteral("SELECT x.operario, x.kg_sug, x.kg_real, 0 AS rigurosidad FROM lectura_viajes v "
                                   "JOIN lectura_descarga x ON x.id_viaje = v.id "
                                   "WHERE v.fecha >= ? AND v.fecha < ? AND x.kg_real <> 0 AND x.kg_sug > 0%1");
    const db::Recordset rs = c.query(sql.arg(donde), params);
    QHash<qint64, Conteo> porOperario;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // The real kilograms go first and the suggested second, the reverse of their order in the
        // SELECT.
        const double puntaje =
            core::Calcular_Puntaje(rs.at(i, 2).toDouble(), rs.at(i, 1).toDouble(), t.esCarga, rs.at(i, 3).toDouble())
                .puntaje;
        // The first row of an operator creates his empty count; one without scored rows has no
        // entry at all.
        porOperario[rs.at(i, 0).toLongLong()].sumar(claseDePuntaje(puntaje, limites));
    }
    return porOperario;
}

// Paired by position with campos(): a key added, removed or moved here needs the same change
// there, or amounts land in the wrong class.
const QStringList kClaves{QStringLiteral("BienC"), QStringLiteral("RegC"), QStringLiteral("MalC"),
                          QStringLiteral("BienD"), QStringLiteral("RegD"), QStringLiteral("MalD")};

files::SettingsFile archivoImportes(const QString& carpeta)
{
    files::SettingsFile::Entries porDefecto;
    for (const QString& clave : kClaves)
        porDefecto.append({clave, QStringLiteral("0")});
    return files::SettingsFile(QDir(carpeta).filePath(QStringLiteral("Bonificacion.ini")), porDefecto);
}

// The pointers lead into the caller's struct and are good only while it lives. The order is that
// of kClaves.
QVector<double*> campos(ImportesBonificacion& i)
{
    return {&i.cargas.bien, &i.cargas.regular, &i.cargas.mal, &i.descargas.bien, &i.descargas.regular, &i.descargas.mal};
}

}  // namespace

QVector<OperarioBonificacion> operariosBonificacion(db::Conexion& c)
{
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id, apellido, nombre FROM usuario WHERE operario <> 0 ORDER BY apellido, nombre"));
    QVector<OperarioBonificacion> operarios;
    for (int i = 0; i < rs.RecordCount(); ++i)
        operarios.append({rs.at(i, 0).toLongLong(),
                          (rs.at(i, 1).toString() + QLatin1Char(' ') + rs.at(i, 2).toString()).trimmed()});
    return operarios;
}

QVector<ResultadoOperario> leerBonificacion(db::Conexion& c, const FiltroBonificacion& f, Limites limites)
{
    const QHash<qint64, int> viajesCarga = viajes(c, kCargas, f);
    const QHash<qint64, int> viajesDescarga = viajes(c, kDescargas, f);
    const QHash<qint64, Conteo> cargas = clases(c, kCargas, f, limites);
    const QHash<qint64, Conteo> descargas = clases(c, kDescargas, f, limites);
    QVector<ResultadoOperario> resultado;
    for (const OperarioBonificacion& o : operariosBonificacion(c)) {
        // The queries are already limited to the chosen operator, but the list is not: without
        // this the others would appear with zeros.
        if (f.operario != 0 && o.id != f.operario)
            continue;
        // value() gives 0 or an empty count for an id the hash lacks, so an operator without work
        // still gets a row.
        resultado.append({o, viajesCarga.value(o.id), viajesDescarga.value(o.id), cargas.value(o.id),
                          descargas.value(o.id)});
    }
    return resultado;
}

// The amounts are written with a decimal point, whatever the program's numbers look
// like, so that the file reads the same after a change of locale.
Limites limitesDeEmpresa(const core::Empresa& empresa)
{
    const audit::Umbrales u = audit::umbralesEnVigor(empresa);
    return {u.bien, u.regular1};
}

ImportesBonificacion leerImportes(const QString& carpeta)
{
    const files::SettingsFile archivo = archivoImportes(carpeta);
    ImportesBonificacion importes;
    const QVector<double*> destino = campos(importes);
    for (int i = 0; i < kClaves.size(); ++i)
        *destino[i] = archivo.value(kClaves[i]).toDouble();
    return importes;
}

void guardarImportes(const QString& carpeta, const ImportesBonificacion& importes)
{
    files::SettingsFile archivo = archivoImportes(carpeta);
    // campos() needs a struct it can point into for writing, so the const argument is copied
    // first.
    ImportesBonificacion copia = importes;
    const QVector<double*> origen = campos(copia);
    // Two decimals are kept: 1234.5 is stored as 1234.50, and further decimals are lost.
    for (int i = 0; i < kClaves.size(); ++i)
        archivo.setValue(kClaves[i], QString::number(*origen[i], 'f', 2));
    archivo.save();
}

}  // namespace forrax::reports

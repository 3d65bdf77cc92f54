/*
 * Turns the engine-neutral description of a table into SQL text for SQLite or MariaDB; nothing is
 * executed here. Whole tables and added columns both get their column text from definicionColumna,
 * so a column reads the same whether created or appended. Index statements all come from
 * ddlIndice. For upgrades, tablaEnPaso first cuts the description down to the columns of a given
 * step, so that no index names a column that does not exist yet.
 */
#include "schema/Ddl.h"

#include <algorithm>
#include <stdexcept>

namespace forrax::schema {

using db::Engine;

namespace {

// SQLite accepts AUTOINCREMENT only in a column's own INTEGER PRIMARY KEY clause, so a counter
// brings its key with it. Dates and times are stored as text.
QString tipoSqlite(const Columna& c)
{
    switch (c.tipo) {
    case Tipo::Contador: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Tipo::Entero:
    case Tipo::EnteroLargo: return QStringLiteral("INTEGER");
    case Tipo::SiNo: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case Tipo::Moneda:
    case Tipo::Doble: return QStringLiteral("REAL");
    case Tipo::Texto:
    case Tipo::Memo:
    case Tipo::Fecha:
    case Tipo::FechaHora:
    case Tipo::Hora: return QStringLiteral("TEXT");
    }
    return {};
}

QString tipoMariaDb(const Columna& c)
{
    switch (c.tipo) {
    case Tipo::Contador: return QStringLiteral("INT NOT NULL AUTO_INCREMENT");
    case Tipo::Entero:
    case Tipo::EnteroLargo: return QStringLiteral("INT");
    case Tipo::SiNo: return QStringLiteral("SMALLINT NOT NULL DEFAULT 0");
    case Tipo::Moneda: return QStringLiteral("DECIMAL(19,4)");
    case Tipo::Doble: return QStringLiteral("DOUBLE");
    // A text column without a positive size gets 255 characters.
    case Tipo::Texto: return QStringLiteral("VARCHAR(%1)").arg(c.tamano > 0 ? c.tamano : 255);
    case Tipo::Memo: return QStringLiteral("LONGTEXT");
    case Tipo::Fecha: return QStringLiteral("DATE");
    case Tipo::FechaHora: return QStringLiteral("DATETIME");
    case Tipo::Hora: return QStringLiteral("TIME");
    }
    return {};
}

bool todasPresentes(const Tabla& tabla, const QStringList& columnas)
{
    return std::all_of(columnas.begin(), columnas.end(), [&](const QString& n) { return tabla.columna(n) != nullptr; });
}

}  // namespace

QString ddlIndice(const Tabla& tabla, const Indice& indice)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(indice.unico ? QStringLiteral("UNIQUE ") : QString(), indice.nombre, tabla.nombre,
             indice.columnas.join(QStringLiteral(", ")));
}

QString definicionColumna(const Columna& columna, Engine engine)
{
    QString sql = columna.nombre + QLatin1Char(' ') + (engine == Engine::Sqlite ? tipoSqlite(columna) : tipoMariaDb(columna));
    // A yes/no type already carries its DEFAULT 0; adding the column's own would write two DEFAULT
    // clauses.
    if (!columna.defecto.isEmpty() && columna.tipo != Tipo::SiNo)
        sql += QStringLiteral(" DEFAULT ") + columna.defecto;
    return sql;
}

QStringList ddlTabla(const Tabla& tabla, Engine engine)
{
    QStringList partes;
    bool contadorEsClave = false;
    for (const Columna& c : tabla.columnas) {
        partes << definicionColumna(c, engine);
        if (c.tipo == Tipo::Contador) {
            // In a composite key, SQLite's inline key would cover the counter alone while
            // MariaDB's covered every column. Such a description is a programming error, hence
            // logic_error.
            if (tabla.clavePrimaria != QStringList{c.nombre})
                throw std::logic_error("an autonumber column must be the table's whole key: " + tabla.nombre.toStdString());
            contadorEsClave = true;
        }
    }
    // SQLite declares an autonumber key on its column; every other key is declared apart.
    if (!tabla.clavePrimaria.isEmpty() && !(contadorEsClave && engine == Engine::Sqlite))
        partes << QStringLiteral("PRIMARY KEY (%1)").arg(tabla.clavePrimaria.join(QStringLiteral(", ")));
    for (const ClaveForanea& fk : tabla.foraneas) {
        QString clave = fk.nombre.isEmpty() ? QString() : QStringLiteral("CONSTRAINT %1 ").arg(fk.nombre);
        clave += QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)")
                            .arg(fk.columnas.join(QStringLiteral(", ")), fk.tablaPadre, fk.columnasPadre.join(QStringLiteral(", ")));
        if (fk.cascada)
            clave += QStringLiteral(" ON DELETE CASCADE ON UPDATE CASCADE");
        partes << clave;
    }

    QString create = QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(tabla.nombre, partes.join(QStringLiteral(",\n  ")));
    if (engine == Engine::MariaDb)
        create += QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");

    // The table's statement goes first, as the indexes need it to exist; run the list in order.
    return QStringList{create} + ddlIndices(tabla);
}

QStringList ddlIndices(const Tabla& tabla)
{
    QStringList statements;
    for (const Indice& indice : tabla.indices)
        statements << ddlIndice(tabla, indice);
    return statements;
}

Tabla tablaEnPaso(const Tabla& tabla, int paso)
{
    Tabla t = tabla;
    t.columnas.clear();
    // A column belongs to its own step and all later ones: one with paso 3 is absent at step 2 and
    // present from 3 on.
    for (const Columna& c : tabla.columnas)
        if (c.paso <= paso)
            t.columnas.push_back(c);
    // The checks below look at the filtered copy, so they must follow the column loop. A key,
    // index or relation missing one of its columns is dropped whole, never shortened, as fewer
    // columns would change its meaning.
    if (!todasPresentes(t, t.clavePrimaria))
        t.clavePrimaria.clear();
    std::erase_if(t.indices, [&](const Indice& i) { return !todasPresentes(t, i.columnas); });
    // Only this table's own columns are checked, not those of the parent.
    std::erase_if(t.foraneas, [&](const ClaveForanea& f) { return !todasPresentes(t, f.columnas); });
    return t;
}

QStringList ddlIndicesDeColumna(const Tabla& tabla, const QString& columna, int paso)
{
    const Tabla t = tablaEnPaso(tabla, paso);
    QStringList statements;
    // An index over columns of steps 4 and 6 yields nothing when the first is added at step 4; it
    // comes out with the second, at step 6.
    for (const Indice& indice : t.indices)
        if (indice.columnas.contains(columna, Qt::CaseInsensitive))
            statements << ddlIndice(t, indice);
    return statements;
}

QString ddlAgregarColumna(const Tabla& tabla, const Columna& columna, Engine engine)
{
    return QStringLiteral("ALTER TABLE %1 ADD %2").arg(tabla.nombre, definicionColumna(columna, engine));
}

}  // namespace forrax::schema

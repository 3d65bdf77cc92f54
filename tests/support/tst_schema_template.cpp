/*
 * A database copied from the template is held against one built by schema::crearBase, table by
 * table. Further tests check what a comparison of rows does not show: that deletes still cascade,
 * that automatic numbering goes on from the rows copied, and that one copy's changes do not reach
 * the next.
 */
#include <algorithm>

#include <QTest>

#include "schema/CrearBase.h"
#include "schema/Esquema.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Every row of a table as text, in an order of their own.
QStringList filas(db::Conexion& c, const QString& tabla)
{
    // A table name cannot be a bound value, so it is written into the statement.
    const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1").arg(tabla));
    QStringList v;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QStringList campos;
        // Field names are lowered so that a difference in case alone does not count; a row reads
        // like "id=1|descripcion=Maiz".
        for (int j = 0; j < rs.fieldCount(); ++j)
            campos << rs.fieldName(j).toLower() + QLatin1Char('=') + rs.at(i, j).toString();
        v << campos.join(QLatin1Char('|'));
    }
    // Without ORDER BY the engine may return rows in any order, so two equal tables could differ.
    // Repeated rows stay in the list, so their number is compared too.
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The copy a test database starts from must be the database the program makes.
class TestSchemaTemplate : public QObject {
    Q_OBJECT
private slots:
    void copyHasTheTablesColumnsAndRowsOfAMadeDatabase_data() { test::addEngineRows(); }
    void copyHasTheTablesColumnsAndRowsOfAMadeDatabase()
    {
        QFETCH(Engine, engine);
        test::TestDatabase hecha(engine);
        // This side must be made through conexion(); with conEsquema() the test would compare two
        // copies of the same template.
        schema::crearBase(hecha.conexion());
        test::TestDatabase copia(engine);
        db::Conexion& c = copia.conEsquema();
        for (const schema::Tabla& t : schema::tablas()) {
            QCOMPARE(c.columns(t.nombre), hecha.conexion().columns(t.nombre));
            QCOMPARE(filas(c, t.nombre), filas(hecha.conexion(), t.nombre));
        }
    }

    void copyKeepsTheCascades_data() { test::addEngineRows(); }
    void copyKeepsTheCascades()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("INSERT INTO H_dietas (Id, Id_Dieta, Descripcion) VALUES (1, 1, 'Recria')"));
        c.execute(QStringLiteral("INSERT INTO Detalle_H_dieta (ID, Id_Dieta, DesAli) VALUES (1, 1, 'Maiz')"));
        // Only the parent row is deleted, so the count of 0 below can come only from the cascade.
        // SQLite enforces foreign keys per connection, so this also depends on how conEsquema()
        // reopened it.
        c.execute(QStringLiteral("DELETE FROM H_dietas"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Detalle_H_dieta")).toInt(), 0);
    }

    void copyNumbersNewRowsAfterItsFirstRows_data() { test::addEngineRows(); }
    void copyNumbersNewRowsAfterItsFirstRows()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("INSERT INTO alimentos (descripcion) VALUES ('Maiz')"));
        // The copy starts with one food, so the first one added must get 2.
        QCOMPARE(c.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Maiz'")).toInt(), 2);
    }

    void eachCopyStartsAfresh_data() { test::addEngineRows(); }
    void eachCopyStartsAfresh()
    {
        QFETCH(Engine, engine);
        // The first pass adds a food and drops its database; if that row had reached the template,
        // the second pass would count 2 instead of 1.
        for (int i = 0; i < 2; ++i) {
            test::TestDatabase base(engine);
            db::Conexion& c = base.conEsquema();
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos")).toInt(), 1);
            c.execute(QStringLiteral("INSERT INTO alimentos (descripcion) VALUES ('Maiz')"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSchemaTemplate)
#include "tst_schema_template.moc"

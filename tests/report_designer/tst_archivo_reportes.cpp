/*
 * Checks the text files that carry reports, in both directions. The tests write or export a file
 * in a temporary folder, import it with importarReportes() and compare what was stored with what
 * the layout can hold; comoVuelve() gives the expected value by stripping a definition down to the
 * parts a file carries. Reading alone is tested on strings through reportesDelTexto(), without a
 * database. The two directions are tied: a text the reader would take for something else is
 * expected to be refused by exportarReportes(), and a refused export leaves no file, as a failed
 * import leaves no report.
 */
#include <algorithm>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/AppError.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/ArchivoReportes.h"
#include "report_designer/Definiciones.h"
#include "report_designer/FinesDeLinea.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_designer;
using forrax::db::Engine;

namespace {

// A file as the old program writes it: Windows-1252, CR LF, an empty first line, three
// options per report (as every imported report has), an option SQL and a filter's choice
// SQL on several lines, and no line end after the last value.
const QByteArray kArchivoViejo =
    "\r\n"
    "Reporte: Consumo d'Engorde: por d\xED" "a\r\n"
    "Icono: 7\r\n"
    "Opcion: 0\r\n"
    "Nombre: Por rodeo\r\n"
    "Sql: SELECT r.nombre AS Rodeo, SUM(d.kg_real) AS [Kilos'] FROM lectura_descarga d, rodeos r\r\n"
    "WHERE r.nombre LIKE 'A*' -- s\xF3lo los de a\xF1o\r\n"
    "GROUP BY r.nombre\r\n"
    "F0 Nom: Rodeo\r\n"
    "F0 Tipo: Texto\r\n"
    "F0 Remp: r.nombre LIKE 'A*'\r\n"
    "F0 Sql: SELECT nombre FROM rodeos\r\n"
    "ORDER BY nombre\r\n"
    "F1 Nom: Fecha\r\n"
    "F1 Tipo: Fecha\r\n"
    "F1 Remp: d.fecha BETWEEN #01 01 2024# AND #01 31 2024#\r\n"
    "F1 Sql: \r\n"
    "Opcion: 1\r\n"
    "Nombre: \r\n"
    "Sql: \r\n"
    "Opcion: 2\r\n"
    "Nombre: Precio \x80 por kg\xB0\r\n"
    "Sql: SELECT 1 AS [Uno^]\r\n"
    "Reporte: Vac\xED" "o\r\n"
    "Icono: 0\r\n"
    "Opcion: 0\r\n"
    "Nombre: \r\n"
    "Sql: \r\n"
    "Opcion: 1\r\n"
    "Nombre: \r\n"
    "Sql: \r\n"
    "Opcion: 2\r\n"
    "Nombre: \r\n"
    "Sql: ";

// Adds no line end after the last line, as in the old files. Entry n of the list, counted from 1,
// is line n of the file, which the expected error messages rely on.
QString crlf(const QStringList& lineas)
{
    return lineas.join(QStringLiteral("\r\n"));
}

// Opens without QIODevice::Text, so the line ends in the bytes are not translated on any platform.
// The file is closed when f goes out of scope, before the import opens it.
void escribir(const QString& archivo, const QByteArray& bytes)
{
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text given for a file that cannot be opened keeps it apart from an empty file, which gives
// an empty array.
QByteArray leer(const QString& archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// A database with the program's schema on the engine, and a folder for the files.
struct Banco {
    explicit Banco(Engine engine) : base(engine), c(base.conEsquema()) {}
    // Gives a path in the temporary folder without creating anything, so a test can later check
    // that no file appeared.
    QString archivo(const char* nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }

    // Has to be declared before c, whose initializer calls it: members are built in the order of
    // their declarations.
    test::TestDatabase base;
    db::Conexion& c;
    // Removes the folder and the files in it when the Banco is destroyed.
    QTemporaryDir dir;
};

// A report as a file brings it back under the id `id`: a top-level report with its three
// options, without drill-down, chart, grouping nor totals, its filters in the first slots,
// in order. The replacement texts are compared with their line ends taken alike.
DefinicionReporte comoVuelve(DefinicionReporte d, qint64 id)
{
    d.id = id;
    d.hijo.reset();
    for (OpcionReporte& o : d.opciones) {
        // A file holds the three options of a report, used or not, so option 1 of the full report,
        // not stored at first, comes back as stored with empty texts.
        o.guardada = true;
        o.subSql.clear();
        o.grafico.clear();
        o.agrupa.clear();
        o.totaliza.clear();
        // Moves the filters in use to the front: those in slots 0 and 2 go to 0 and 1. It has to
        // be the stable form, as std::partition may change their order and the file keeps it.
        std::stable_partition(o.filtros.begin(), o.filtros.end(), [](const FiltroOpcion& f) { return f.enUso(); });
        // Rebuilds each slot from the four texts a file has for a filter. A slot not in use comes
        // back blank.
        for (FiltroOpcion& f : o.filtros)
            f = f.enUso() ? FiltroOpcion{f.nombre, f.tipo, conFinesLF(f.reemplazo), f.sql} : FiltroOpcion{};
    }
    return d;
}

// The parts of a report a file carries, each set to a text the tests try.
enum class Campo { Reporte, Opcion, SqlOpcion, NombreFiltro, TipoFiltro, Reemplazo, SqlFiltro };

// Starts from the full report, so the tried text has other parts around it in the file, and
// changes a single field. Apart from the report name, the fields belong to option 0 and its first
// filter, which the messages call option 1 and, unless its name is the field changed, filter
// "Rodeo".
DefinicionReporte conCampo(Campo campo, const QString& valor)
{
    DefinicionReporte d = test::reporteCompleto();
    OpcionReporte& o = d.opciones[0];
    FiltroOpcion& f = o.filtros[0];
    switch (campo) {
    case Campo::Reporte: d.nombre = valor; break;
    case Campo::Opcion: o.nombre = valor; break;
    case Campo::SqlOpcion: o.sql = valor; break;
    case Campo::NombreFiltro: f.nombre = valor; break;
    case Campo::TipoFiltro: f.tipo = valor; break;
    case Campo::Reemplazo: f.reemplazo = valor; break;
    case Campo::SqlFiltro: f.sql = valor; break;
    }
    return d;
}

}  // namespace

// Lets QVariant hold a Campo, which the test columns need to pass it from the _data slot to the
// test. The macro has to stand outside any namespace, hence its place after the unnamed one
// closes.
Q_DECLARE_METATYPE(Campo)

class TestArchivoReportes : public QObject {
    Q_OBJECT
private slots:
    // A file of the old program imports unchanged and exports again to the same bytes.
    void anOldFileRoundTripsByteForByte_data() { test::addEngineRows(); }
    void anOldFileRoundTripsByteForByte()
    {
        QFETCH(Engine, engine);
        Banco b(engine);
        db::Conexion& c = b.c;
        const QString viejo = b.archivo("viejo.txt");
        const QString nuevo = b.archivo("nuevo.txt");
        escribir(viejo, kArchivoViejo);

        // The ids come in the order of the reports in the file. The export below takes them in
        // that same order, which the byte comparison needs.
        const std::vector<qint64> ids = importarReportes(c, viejo);
        QCOMPARE(ids.size(), size_t(2));
        const DefinicionReporte d = *leerReporte(c, ids[0]);
        QCOMPARE(d.nombre, QStringLiteral("Consumo d'Engorde: por día"));
        QCOMPARE(d.icono, 7);
        QVERIFY(!d.hijo.has_value());
        const OpcionReporte& o = d.opciones[0];
        // The lines after "Sql:" belong to the SQL up to the next key and are joined with CR LF.
        // The accents check the decoding too: \xF3 is ó and \xF1 is ñ.
        QCOMPARE(o.sql, crlf({QStringLiteral("SELECT r.nombre AS Rodeo, SUM(d.kg_real) AS [Kilos'] FROM lectura_descarga d, rodeos r"),
                              QStringLiteral("WHERE r.nombre LIKE 'A*' -- sólo los de año"), QStringLiteral("GROUP BY r.nombre")}));
        QCOMPARE(o.filtros[0].sql, crlf({QStringLiteral("SELECT nombre FROM rodeos"), QStringLiteral("ORDER BY nombre")}));
        QCOMPARE(o.filtros[1].reemplazo, QStringLiteral("d.fecha BETWEEN #01 01 2024# AND #01 31 2024#"));
        // The file has F0 and F1 for this option, so the third slot stays unused.
        QVERIFY(!o.filtros[2].enUso());
        // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so
        // decoding the file as Latin-1 would fail here.
        QCOMPARE(d.opciones[2].nombre, QStringLiteral("Precio € por kg°"));
        // An empty name and SQL do not make an option unstored: option 1 has neither and still
        // counts.
        for (const OpcionReporte& op : d.opciones)
            QVERIFY(op.guardada);

        exportarReportes(c, ids, nuevo);
        // Equal bytes also cover what a definition does not show: the empty first line, the blank
        // after a key without a value, and the lack of a line end after the last one.
        QCOMPARE(leer(nuevo), kArchivoViejo);
    }

    // A file that a text editor saved again in UTF-8 reads the same.
    void aFileSavedInUtf8ReadsTheSame_data() { test::addEngineRows(); }
    void aFileSavedInUtf8ReadsTheSame()
    {
        QFETCH(Engine, engine);
        Banco b(engine);
        const QString archivo = b.archivo("utf8.txt");
        // The first three bytes are the UTF-8 byte order mark. Latin-1 and Windows-1252 agree on
        // í, the accented letter in the two names checked below, so the conversion gives the right
        // character for them; the two differ on 0x80.
        escribir(archivo, QByteArray("\xEF\xBB\xBF") + QString::fromLatin1(kArchivoViejo).toUtf8());
        const std::vector<qint64> ids = importarReportes(b.c, archivo);
        QCOMPARE(leerReporte(b.c, ids.at(0))->nombre, QStringLiteral("Consumo d'Engorde: por día"));
        QCOMPARE(leerReporte(b.c, ids.at(1))->nombre, QStringLiteral("Vacío"));
    }

    // What the layout leaves out does not travel; the rest does, and an exported
    // sub-report comes back as a top-level report.
    void exportCarriesTextsOnly_data() { test::addEngineRows(); }
    void exportCarriesTextsOnly()
    {
        QFETCH(Engine, engine);
        Banco b(engine);
        db::Conexion& c = b.c;
        const QString archivo = b.archivo("r.txt");
        const qint64 padre = guardarComoNuevo(c, test::reporteCompleto(QStringLiteral("Padre")));
        DefinicionReporte sub = test::reporteCompleto();
        sub.hijo = padre;
        const qint64 idSub = guardarComoNuevo(c, sub);

        // One of the three ids is not stored: it is passed over without an error. The file keeps
        // the order of the list, so the sub-report comes first although its parent is older.
        exportarReportes(c, {idSub, idSub + 100, padre}, archivo);
        const std::vector<qint64> ids = importarReportes(c, archivo);
        QCOMPARE(ids.size(), size_t(2));
        // Clears hijo among the rest: sub had a parent when it was saved, and the layout has no
        // place for it.
        DefinicionReporte esperado = comoVuelve(sub, ids[0]);
        QCOMPARE(esperado.opciones[0].filtros[1], sub.opciones[0].filtros[2]);  // slots 1 and 3 come back as 1 and 2
        QVERIFY(*leerReporte(c, ids[0]) == esperado);
        QCOMPARE(leerReporte(c, ids[1])->nombre, QStringLiteral("Padre"));
    }

    void exportWithoutReportsWritesAnEmptyFile_data() { test::addEngineRows(); }
    void exportWithoutReportsWritesAnEmptyFile()
    {
        QFETCH(Engine, engine);
        Banco b(engine);
        const QString archivo = b.archivo("vacio.txt");
        exportarReportes(b.c, {}, archivo);
        // Passes only if the file exists and has no bytes, not even the empty first line that a
        // file with reports begins with.
        QCOMPARE(leer(archivo), QByteArray());
        QCOMPARE(importarReportes(b.c, archivo).size(), size_t(0));
    }

    // A character the code page has no place for would come back as something else.
    void aTextTheFileCannotHoldIsRefused_data() { test::addEngineRows(); }
    void aTextTheFileCannotHoldIsRefused()
    {
        QFETCH(Engine, engine);
        Banco b(engine);
        db::Conexion& c = b.c;
        const QString archivo = b.archivo("r.txt");
        const qint64 bueno = guardarComoNuevo(c, test::reporteCompleto());
        // The arrow, U+2192, has no code in Windows-1252. This report comes second in the export,
        // after one that can be written, so the test also shows that no file with the first report
        // alone is left.
        const qint64 malo = guardarComoNuevo(c, test::reporteCompleto(QStringLiteral("Kilos → rodeo")));
        const QString error = test::errorDe([&] { exportarReportes(c, {bueno, malo}, archivo); });
        QVERIFY2(error.contains(QStringLiteral("\"Kilos → rodeo\"")), qPrintable(error));
        QVERIFY(!QFile::exists(archivo));
    }

    // What the export writes the import reads back, every carried part of a report with
    // every text tried; what it could not read back is refused on export, with why, and
    // no file is written.
    void everyPartComesBackOrIsRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("rehusado");  // what the refusal names; empty: the part comes back
        const QList<std::pair<const char*, Campo>> campos{
            {"report name", Campo::Reporte},          {"option name", Campo::Opcion},
            {"option SQL", Campo::SqlOpcion},         {"filter name", Campo::NombreFiltro},
            {"filter type", Campo::TipoFiltro},       {"replacement text", Campo::Reemplazo},
            {"filter SQL", Campo::SqlFiltro}};
        // The texts try the different line breaks, a key on the second line, a key within a single
        // line, a colon that belongs to no key, blanks at both ends, and no text at all.
        const QStringList valores{QStringLiteral("uno\r\ndos"),       QStringLiteral("uno\ndos"),
                                  QStringLiteral("uno\rdos"),          QStringLiteral("uno\r\n\r\ndos\r\n"),
                                  QStringLiteral("a\r\nAS [Nom: y]"), QStringLiteral("a\r\nReporte: b"),
                                  QStringLiteral("a\r\nOpcion: b"),   QStringLiteral("a\r\nIcono: b"),
                                  QStringLiteral("x Nom: y"),         QStringLiteral("x Reporte: y"),
                                  QStringLiteral("x Opcion: y"),      QStringLiteral("x Icono: y"),
                                  QStringLiteral("a: b"),             QStringLiteral(" con blancos "),
                                  QString()};
        // Works out the expected refusal from the field and the text, apart from the code under
        // test. The rules differ by field because the reader looks for different keys in different
        // places.
        const auto rehusado = [](Campo campo, const QString& v) -> QString {
            // A lone CR or LF does not count as a line break here: "uno\ndos" is expected to come
            // back even as a name.
            const bool partido = v.contains(QStringLiteral("\r\n"));
            // Everything after the first CR LF. For "a\r\nReporte: b" that is "Reporte: b"; for "x
            // Reporte: y" it is empty, so a key on the first line of an SQL text is no ground for
            // refusal.
            const QString segunda = v.section(QStringLiteral("\r\n"), 1);
            switch (campo) {
            case Campo::Reporte:
                return partido ? QStringLiteral("su nombre tiene saltos de línea") : QString();
            case Campo::Opcion:
                return partido ? QStringLiteral("el nombre de la opción 1 tiene saltos de línea") : QString();
            case Campo::SqlOpcion:
                // "Icono:" is not in this list, so "a\r\nIcono: b" is expected to come back as an
                // option's SQL, while the same text is refused as a filter's SQL. A key counts
                // anywhere in the line: "AS [Nom: y]" is refused for its "Nom:".
                for (const char* clave : {"Reporte:", "Opcion:", "Nom:"})
                    if (segunda.contains(QLatin1String(clave)))
                        return QStringLiteral("una línea del SQL de la opción 1 lleva \"%1\"").arg(QLatin1String(clave));
                return {};
            case Campo::NombreFiltro:
                // The expected text stops short of the name, as the name is itself the part with
                // the line break.
                if (partido)
                    return QStringLiteral("el nombre o el tipo del filtro");
                // The name shares its line with the filter's key, so another key inside it matters
                // even without a line break: "x Icono: y" is refused. "Nom:" is allowed, since the
                // line is a "Nom:" line already.
                for (const char* clave : {"Reporte:", "Icono:", "Opcion:"})
                    if (v.contains(QLatin1String(clave)))
                        return QStringLiteral("el nombre del filtro \"%1\" de la opción 1 lleva \"%2\"").arg(v, QLatin1String(clave));
                return {};
            case Campo::TipoFiltro:
                // The reader takes the type by its position after the name, so a key inside it is
                // harmless and just a line break is refused.
                return partido ? QStringLiteral("el nombre o el tipo del filtro \"Rodeo\" de la opción 1 tiene saltos de línea")
                               : QString();
            case Campo::Reemplazo:
                // A replacement text is expected back whatever was tried, line breaks included;
                // the test evens out its line ends before comparing the filters.
                return {};
            case Campo::SqlFiltro:
                for (const char* clave : {"Reporte:", "Icono:", "Opcion:", "Nom:"})
                    if (segunda.contains(QLatin1String(clave)))
                        return QStringLiteral("una línea del SQL del filtro \"Rodeo\" de la opción 1 lleva \"%1\"")
                            .arg(QLatin1String(clave));
                return {};
            }
            // Not reached with the values Campo has; it gives the lambda a result on the path
            // after the switch.
            return {};
        };
        for (const Engine engine : test::enginesUnderTest())
            for (const auto& [nombre, campo] : campos)
                for (const QString& v : valores) {
                    // Drops one row per engine, the one with the null text, which leaves 7 × 15 −
                    // 1 = 104. " con blancos " has letters and stays.
                    if (campo == Campo::NombreFiltro && v.trimmed().isEmpty())
                        continue;  // a filter without a name is no filter
                    // CR and LF are spelled out in the row name, so "uno\rdos" and "uno\ndos" can
                    // be told apart in the test output.
                    QTest::addRow("%s %s: %s", qPrintable(test::engineName(engine)), nombre,
                                  qPrintable(QString(v).replace(QLatin1Char('\r'), QLatin1String("\\r"))
                                                 .replace(QLatin1Char('\n'), QLatin1String("\\n"))))
                        << engine << campo << v << rehusado(campo, v);
                }
    }
    void everyPartComesBackOrIsRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(Campo, campo);
        QFETCH(QString, valor);
        QFETCH(QString, rehusado);
        Banco b(engine);
        db::Conexion& c = b.c;
        const QString archivo = b.archivo("r.txt");
        const DefinicionReporte d = conCampo(campo, valor);
        const qint64 id = guardarComoNuevo(c, d);
        // Kept in a variable because both outcomes can be right here; the row says which one is
        // due.
        const QString error = test::errorDe([&] { exportarReportes(c, {id}, archivo); });
        if (!rehusado.isEmpty()) {
            // The message opens with the report's name, which in the rows for Campo::Reporte is
            // the tried text itself, line breaks included.
            QVERIFY2(error.startsWith(QStringLiteral("El reporte \"%1\" no puede ir en un archivo de texto de reportes: ").arg(d.nombre)),
                     qPrintable(error));
            QVERIFY2(error.contains(rehusado), qPrintable(error));
            QVERIFY(!QFile::exists(archivo));
            return;
        }
        // Checked before the import, so an unexpected refusal shows its own message instead of
        // failing later on an absent file.
        QCOMPARE(error, QStringLiteral("(no error)"));
        const std::vector<qint64> ids = importarReportes(c, archivo);
        QCOMPARE(ids.size(), size_t(1));
        const DefinicionReporte vuelto = *leerReporte(c, ids[0]);
        const DefinicionReporte esperado = comoVuelve(d, ids[0]);
        // Goes field by field first, so a failure points at the text that changed. The comparison
        // of the whole at the end adds the report's name, its icon and the parts that do not
        // travel.
        for (int n = 0; n < kOpcionesPorReporte; ++n) {
            QCOMPARE(vuelto.opciones[n].nombre, esperado.opciones[n].nombre);
            QCOMPARE(vuelto.opciones[n].sql, esperado.opciones[n].sql);
            for (int k = 0; k < kFiltrosPorOpcion; ++k) {
                // A copy, so evening out the line ends leaves vuelto as it was read.
                FiltroOpcion f = vuelto.opciones[n].filtros[k];
                f.reemplazo = conFinesLF(f.reemplazo);
                QCOMPARE(f, esperado.opciones[n].filtros[k]);
            }
        }
        QVERIFY(vuelto == esperado);
    }

    // How the reading takes the lines of the layout.
    void readingFollowsTheLayout_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");  // per report: name|icon|option texts|filters of option 0

        // The number after F does not choose the slot: F0 and F2 fill the first two. Options the
        // text leaves out show as ":", with empty name and SQL.
        QTest::newRow("slots keep the file's order") << crlf({"", "Reporte: A", "Icono: 2", "Opcion: 0", "Nombre: N", "Sql: S",
                                                              "F0 Nom: f1", "F0 Tipo: Texto", "F0 Remp: r1", "F0 Sql: q1",
                                                              "F2 Nom: f3", "F2 Tipo: Numerico", "F2 Remp: r3", "F2 Sql: "})
                                                     << QStringList{"A|2|N:S,:,:|f1/Texto/r1/q1;f3/Numerico/r3/"};
        QTest::newRow("next option ends the SQL") << crlf({"", "Reporte: A", "Icono: 1", "Opcion: 0", "Nombre: N", "Sql: a", "b",
                                                           "Opcion: 1", "Nombre: M", "Sql: c"})
                                                  << QStringList{"A|1|N:a\r\nb,M:c,:|"};
        // A has no icon line and none before it, so it gets 0; B reads 4; C, without a line of its
        // own, takes the 4 of B and not 0.
        QTest::newRow("icon carried to the next block") << crlf({"", "Reporte: A", "Reporte: B", "Icono: 4", "Reporte: C"})
                                                        << QStringList{"A|0|:,:,:|", "B|4|:,:,:|", "C|4|:,:,:|"};
        // After an "Opcion:" line the next two are the name and the SQL, whatever their keys say.
        // So "Reporte: X" gives the name X and starts no second report, and "Icono: 9" gives the
        // SQL 9 and leaves the icon at 0.
        QTest::newRow("lines after Opcion taken by position") << crlf({"", "Reporte: A", "Opcion: 2", "Reporte: X", "Icono: 9"})
                                                              << QStringList{"A|0|:,:,X:9|"};
        // While an SQL is read, a line with "Nom:" in it opens a filter: its name is what follows,
        // "y]", and the next three lines are taken by position as type, replacement and SQL. An
        // SQL with such a line could not come back whole, which is why the export refuses it.
        QTest::newRow("a key inside the SQL is taken for that key")
            << crlf({"", "Reporte: A", "Opcion: 0", "Nombre: N", "Sql: SELECT x", "AS [Nom: y]", "x: Tipo", "x: Remp", "Sql: z"})
            << QStringList{"A|0|N:SELECT x,:,:|y]/Tipo/Remp/z"};
        // The value starts after the first colon and its blank, so later colons stay in it. Name
        // "a:b" and SQL "c: d" show joined as "a:b:c: d"; replaceInStrings() then puts the long
        // report name in place of A.
        QTest::newRow("first colon only") << crlf({"", "Reporte: Kilos: hoy", "Opcion: 0", "Nombre: a:b", "Sql: c: d"})
                                          << QStringList{"A|0|a:b:c: d,:,:|"}.replaceInStrings("A|", "Kilos: hoy|");
        QTest::newRow("stray lines skipped") << crlf({"", "basura", "Reporte: A", "", "Icono: 1", "otra"}) << QStringList{"A|1|:,:,:|"};
        // A text with LF alone is read as well, and the break inside the SQL becomes CR LF.
        QTest::newRow("line feeds alone") << QStringLiteral("\nReporte: A\nIcono: 3\nOpcion: 0\nNombre: N\nSql: a\nb")
                                          << QStringList{"A|3|N:a\r\nb,:,:|"};
        QStringList once{"", "Reporte: A", "Opcion: 0", "Nombre: N", "Sql: S"};
        QStringList filtros;
        // Builds filters f0 to f10 but expects f0 to f9, the ten that are kept. The four lines of
        // the eleventh must still be consumed without an error and without ending up in another
        // text.
        for (int i = 0; i < 11; ++i) {
            once << QStringLiteral("F%1 Nom: f%1").arg(i) << "F Tipo: T" << "F Remp: R" << "F Sql: Q";
            if (i < 10)
                filtros << QStringLiteral("f%1/T/R/Q").arg(i);
        }
        QTest::newRow("an eleventh filter is read, not kept") << crlf(once) << QStringList{"A|0|N:S,:,:|" + filtros.join(';')};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void readingFollowsTheLayout()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        QStringList leido;
        for (const DefinicionReporte& d : reportesDelTexto(texto)) {
            QStringList opciones;
            for (const OpcionReporte& o : d.opciones) {
                // Holds also for options the text does not mention, as in the row where no report
                // has an "Opcion:" line.
                QVERIFY(o.guardada);
                opciones << o.nombre + QLatin1Char(':') + o.sql;
            }
            QStringList filtros;
            for (const FiltroOpcion& f : d.opciones[0].filtros)
                if (f.enUso())
                    filtros << QStringList{f.nombre, f.tipo, f.reemplazo, f.sql}.join(QLatin1Char('/'));
            QVERIFY(!d.hijo.has_value());
            // Chained arg() calls would replace a marker such as %2 inside a text put in earlier,
            // so the rows of this test must not contain a percent sign followed by a digit.
            leido << QStringLiteral("%1|%2|%3|%4").arg(d.nombre).arg(d.icono).arg(opciones.join(QLatin1Char(',')), filtros.join(QLatin1Char(';')));
        }
        QCOMPARE(leido, esperado);
    }

    // A file that does not follow the layout is refused with the line that broke it, and
    // nothing of it is stored, not even the reports before that line.
    void aBrokenFileStoresNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        const QStringList bueno{"", "Reporte: Bueno", "Icono: 1", "Opcion: 0", "Nombre: N", "Sql: S"};
        // "Icono: " with its blank is an empty value and fails as a number, while "Reporte:"
        // without the blank is refused as a key. An icon of 40000 gets the same message as a word,
        // being outside the accepted range. When the file ends too soon, the line named is its
        // last: 6 + 3 = 9 inside the option, 6 + 2 = 8 inside the filter.
        const QList<std::tuple<const char*, QStringList, QString>> casos{
            {"icon without number", {"Reporte: B", "Icono: "}, "Línea 8 del archivo: \"\" no es un número entero."},
            {"icon not a number", {"Reporte: B", "Icono: siete"}, "Línea 8 del archivo: \"siete\" no es un número entero."},
            {"icon out of range", {"Reporte: B", "Icono: 40000"}, "Línea 8 del archivo: \"40000\" no es un número entero."},
            {"option 3", {"Reporte: B", "Opcion: 3"}, "Línea 8 del archivo: la opción 3 no es 0, 1 ni 2."},
            {"key ends at its colon", {"Reporte:"}, "Línea 7 del archivo: la línea termina en \":\", sin el blanco que sigue a la clave."},
            {"file ends inside an option", {"Reporte: B", "Opcion: 1", "Nombre: x"},
             "Línea 9 del archivo: el archivo termina antes de el SQL de la opción."},
            {"file ends inside a filter", {"F0 Nom: f", "F0 Tipo: Texto"},
             "Línea 8 del archivo: el archivo termina antes de el texto que reemplaza el filtro."},
            {"value without its key", {"Reporte: B", "Opcion: 1", "sin clave"},
             "Línea 9 del archivo: se esperaba una clave seguida de \":\" y no la hay."},
        };
        for (Engine engine : test::enginesUnderTest())
            for (const auto& [nombre, lineas, mensaje] : casos)
                QTest::newRow(qPrintable(test::engineName(engine) + QLatin1Char(' ') + QLatin1String(nombre)))
                    << engine << crlf(bueno + lineas) << mensaje;
        for (Engine engine : test::enginesUnderTest())
            QTest::newRow(qPrintable(test::engineName(engine) + " option before any report"))
                << engine << crlf({"", "Opcion: 0"}) << "Línea 2 del archivo: hay una opción antes de la primera línea \"Reporte:\".";
    }
    void aBrokenFileStoresNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        Banco b(engine);
        db::Conexion& c = b.c;
        const QString archivo = b.archivo("roto.txt");
        escribir(archivo, texto.toLatin1());
        // The whole message is compared, since the line number in it is part of what is tested.
        QCOMPARE(test::errorDe([&] { importarReportes(c, archivo); }), mensaje);
        QCOMPARE(test::reportesGuardados(c), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte")).toInt(), 0);
    }

    // A failure while the third report is stored keeps none of them.
    void aStoreThatFailsKeepsNoReport_data() { test::addEngineRows(); }
    void aStoreThatFailsKeepsNoReport()
    {
        QFETCH(Engine, engine);
        Banco b(engine);
        db::Conexion& c = b.c;
        const QString archivo = b.archivo("r.txt");
        // The old file has no line end after its last value, so one is added first; without it
        // "Reporte: Falla" would run on in the line of that SQL.
        escribir(archivo, kArchivoViejo + "\r\nReporte: Falla");
        // The trigger refuses a single name, so the two reports of the old file can be inserted
        // before the third fails. Each engine has its own syntax for raising an error from a
        // trigger.
        c.execute(engine == Engine::Sqlite
                      ? QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON reportes WHEN NEW.Nombre = 'Falla' "
                                       "BEGIN SELECT RAISE(ABORT, 'falla'); END")
                      : QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON reportes FOR EACH ROW IF NEW.Nombre = 'Falla' "
                                       "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF"));
        QVERIFY_THROWS_EXCEPTION(AppError, importarReportes(c, archivo));
        // Zero means that the reports inserted before the failure were taken back together with
        // the one that caused it.
        QCOMPARE(test::reportesGuardados(c), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte")).toInt(), 0);
    }
};

// Needs no GUI application, as the tests work just with files, strings and a database.
QTEST_GUILESS_MAIN(TestArchivoReportes)
#include "tst_archivo_reportes.moc"

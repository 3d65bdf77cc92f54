/*
 * Writes real workbooks, imports them into a test database and checks what was stored and what the
 * user is told. A test describes a sheet as a list of cells, escribir lays it out in one of three
 * file forms, LeerDatos_Exel imports the path, and the tables are read back. Trouble comes back in
 * two ways: as a notice in ResultadoImportacion, or as an exception when the file cannot be used.
 * Each database starts from granja with one milking on 10 March, and the row dates are chosen
 * around that day.
 */
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ArchivosOrdene.h"
#include "core/Formato.h"
#include "platform/files/LibroExcel.h"
#include "production/ImportacionCsv.h"
#include "production/ImportacionExcel.h"
#include "production/Produccion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::production;
using forrax::db::Engine;

namespace {

// Passed to each import as today's date, so the results do not depend on the clock.
const QDate kHoy(2026, 12, 17);

// Rows and columns count from 1, so fila 3, columna 2 is cell B3. The type held in valor decides
// how escribirConPython writes the cell.
struct Celda {
    int fila = 0;
    int columna = 0;
    QVariant valor;
};
using Hoja = QVector<Celda>;

void escribirXlsx(const QString& ruta, const QString& nombreHoja, Hoja celdas)
{
    // Sorted by row, then column, because a test may append a cell late: a group code of row 3 can
    // follow the data rows. Keep one cell per place, since std::sort gives equal elements no fixed
    // order.
    std::sort(celdas.begin(), celdas.end(),
        [](const Celda& a, const Celda& b) { return std::pair(a.fila, a.columna) < std::pair(b.fila, b.columna); });
    files::LibroExcel libro(ruta, nombreHoja);
    for (const Celda& c : celdas)
        libro.valor(c.fila, c.columna, c.valor);
    libro.guardar();
}

// A workbook written by Python: the old binary form by xlwt, or an .xlsx laid out as openpyxl
// lays it out, which is not as libxlsxwriter does, in the 1904 date system when asked. A
// text that starts with "=" is a formula openpyxl stores without its value.
void escribirConPython(
    const QString& ruta, const QString& nombreHoja, const Hoja& celdas, bool binario, bool sistema1904 = false)
{
    // Only the single quote is escaped, so the text must hold no backslash or line break.
    const auto texto = [](const QString& t) {
        return QStringLiteral("u'%1'").arg(QString(t).replace(QLatin1Char('\''), QLatin1String("\\'")));
    };
    // Both branches define the same poner(f, c, v, d) with f and c counted from 1, so the loop
    // below need not know the form. xlwt counts from 0, hence its f - 1 and c - 1. Without the
    // 1904 system an empty line is added, which Python ignores.
    QStringList script { QStringLiteral("import datetime, xlwt, openpyxl, openpyxl.utils.datetime") };
    if (binario)
        script
            << QStringLiteral("wb = xlwt.Workbook()") << QStringLiteral("ws = wb.add_sheet(%1)").arg(texto(nombreHoja))
            << (sistema1904 ? QStringLiteral("wb.dates_1904 = True") : QString())
            << QStringLiteral("fecha = xlwt.easyxf(num_format_str='dd/mm/yyyy')")
            << QStringLiteral(
                   "def poner(f, c, v, d=False): ws.write(f - 1, c - 1, v, fecha) if d else ws.write(f - 1, c - 1, v)");
    else
        script << QStringLiteral("wb = openpyxl.Workbook()") << QStringLiteral("ws = wb.active")
               << QStringLiteral("ws.title = %1").arg(texto(nombreHoja))
               << (sistema1904 ? QStringLiteral("wb.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904") : QString())
               << QStringLiteral("def poner(f, c, v, d=False):")
               << QStringLiteral("    ws.cell(row=f, column=c, value=v)")
               << QStringLiteral("    if d: ws.cell(row=f, column=c).number_format = 'dd/mm/yyyy'");
    // 17 significant digits bring any double back unchanged. A value that is neither a QDate nor a
    // double goes in as text, so numbers must be given as 5.0, not 5.
    for (const Celda& c : celdas) {
        const QString lugar = QStringLiteral("poner(%1, %2, ").arg(c.fila).arg(c.columna);
        // Qt copies quoted text in a date format as it stands, so the letters of datetime.date are
        // not read as date fields. A date in A4 becomes poner(4, 1, datetime.date(2026, 3, 12),
        // True).
        if (c.valor.typeId() == QMetaType::QDate)
            script << lugar
                    + c.valor.toDate().toString(QStringLiteral("'datetime.date'(yyyy, M, d)")).remove(QLatin1Char('\''))
                    + QStringLiteral(", True)");
        else if (c.valor.typeId() == QMetaType::Double)
            script << lugar + QString::number(c.valor.toDouble(), 'g', 17) + QLatin1Char(')');
        else
            script << lugar + texto(c.valor.toString()) + QLatin1Char(')');
    }
    script << QStringLiteral("wb.save(%1)").arg(texto(ruta));
    QProcess python;
    // The interpreter named by PYTHON3 needs both xlwt and openpyxl whichever form is written,
    // since the first line of the script imports the two.
    python.start(QStringLiteral(PYTHON3), { QStringLiteral("-c"), script.join(QLatin1Char('\n')) });
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
}

// Returns the path of the file written. Its name, leche.xls or leche.xlsx, matters: the import's
// error texts quote it.
QString escribir(
    const QString& carpeta, const QString& forma, const Hoja& celdas, const QString& hoja = QStringLiteral("forrax"))
{
    // "openpyxl": an .xlsx of another writer.
    const QString extension = forma == QLatin1String("xls") ? QStringLiteral("xls") : QStringLiteral("xlsx");
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("leche.") + extension);
    if (forma == QLatin1String("xlsx"))
        escribirXlsx(ruta, hoja, celdas);
    else
        escribirConPython(ruta, hoja, celdas, forma == QLatin1String("xls"));
    return ruta;
}

// Groups 5 (a number, heads in B and litres in C) and "012" (a text, in D and E).
Hoja codigos()
{
    // A code sits in row 3 above the heads column of its pair. The number 5.0 has to match the
    // herd code "5", and the text "012" the code "12", so both kinds of cell and a leading zero
    // are covered.
    return { { 1, 1, QStringLiteral("Produccion") }, { 3, 2, 5.0 }, { 3, 4, QStringLiteral("012") } };
}

// Data starts at row 4, so filas[0] is sheet row 4 and filas[1] is row 5. Index 0 of a row is the
// date in column A, then come heads and litres for each group. An invalid QVariant writes no cell,
// which is not the same as a cell holding 0.
Hoja conFilas(Hoja hoja, const QVector<QVariantList>& filas)
{
    for (int i = 0; i < filas.size(); ++i)
        for (int c = 0; c < filas[i].size(); ++c)
            if (filas[i][c].isValid())
                hoja.append({ 4 + i, c + 1, filas[i][c] });
    return hoja;
}

// Herds 1 (code 5), 2 (code 12) and 3 (no code); a milking with lines stored for 10 March.
db::Conexion& granja(test::TestDatabase& base)
{
    db::Conexion& c = base.conEsquema();
    test::Granja g(c);
    g.rodeo({ .id = QStringLiteral("1"), .consumo = QStringLiteral("5") });
    g.rodeo({ .id = QStringLiteral("2"), .consumo = QStringLiteral("12") });
    g.rodeo({ .id = QStringLiteral("3") });
    // Rows dated on or before this milking are skipped by the import. It also makes 1 the count of
    // Produccion_Lactea when an import stores nothing.
    guardarOrdene(c, nuevoOrdene(QDate(2026, 3, 10), {}, QStringLiteral("Mañana"), { { "1", 1, 1 } }));
    return c;
}

// Call this from a _data slot, because addColumn and newRow work on the table QtTest is filling at
// that moment. Values are streamed in the order of the columns.
void filasDeFormas()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("forma");
    for (Engine engine : test::enginesUnderTest())
        for (const char* forma : { "xlsx", "openpyxl", "xls" })
            QTest::newRow(qPrintable(test::engineName(engine) + QLatin1Char(' ') + QLatin1String(forma)))
                << engine << forma;
}

} // namespace

class TestImportacionExcel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void theRowsAfterTheLatestStoredMilkingBecomeMilkings_data() { filasDeFormas(); }
    void theRowsAfterTheLatestStoredMilkingBecomeMilkings()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, forma);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        QTemporaryDir dir;
        // Sheet rows 4 to 7 are out of date order, so the import must judge each row by its own
        // date and cannot stop at the first old one.
        const QString ruta = escribir(dir.path(), forma,
            conFilas(codigos(),
                { { QDate(2026, 3, 12), 12.5, 300.0, 10.0, 150.0 }, { QDate(2026, 3, 9), 1.0, 1.0, 1.0, 1.0 },
                    { QDate(2026, 3, 10), 1.0, 1.0, 1.0, 1.0 },
                    { QDate(2026, 3, 13), 13.5, 320.5, QVariant(), QVariant() } }));

        const ResultadoImportacion r = LeerDatos_Exel(c, ruta, QStringLiteral("Perez, Juan"), kHoy);

        QVERIFY(r.aviso.isEmpty());
        QCOMPARE(r.ordenes.size(), 2);
        const QVector<test::OrdeneGuardado> ordenes = test::ordenesGuardados(c);
        QCOMPARE(ordenes.size(), 3);
        // Rows of days already stored, or older, are not stored again.
        QCOMPARE(ordenes[1].fecha, QDate(2026, 3, 12));
        QCOMPARE(ordenes[1].turno, QStringLiteral("Archivo Excel"));
        QCOMPARE(ordenes[1].usuario, QStringLiteral("Perez, Juan"));
        // Halves go to the even number: 12.5 heads give 12, while on the next day 13.5 give 14 and
        // 320.5 litres give 320. The totals add the rounded lines, 12 + 10 = 22.
        QCOMPARE(ordenes[1].lineas, (QStringList { "1:12:300", "2:10:150" }));
        QCOMPARE(ordenes[1].cabezas, 22);
        QCOMPARE(ordenes[1].litros, 450);
        QCOMPARE(ordenes[2].fecha, QDate(2026, 3, 13));
        QCOMPARE(ordenes[2].lineas, (QStringList { "1:14:320", "2:0:0" }));
        QCOMPARE(ordenes[2].proceso, QStringLiteral("AGREGAR"));
        // Imported again, it stores nothing twice.
        const ResultadoImportacion otra = LeerDatos_Exel(c, ruta, QStringLiteral("Perez, Juan"), kHoy);
        QCOMPARE(otra.aviso, QStringLiteral("No hay nuevos datos a tomar desde 13/03/2026"));
        QCOMPARE(otra.tituloAviso, QStringLiteral("Importar Archivo Excel"));
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 3);
    }

    void aWorkbookWithoutTheSheetSaysSo_data() { filasDeFormas(); }
    void aWorkbookWithoutTheSheetSaysSo()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, forma);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        QTemporaryDir dir;
        const QString ruta = escribir(
            dir.path(), forma, conFilas(codigos(), { { QDate(2026, 3, 12), 1.0, 1.0 } }), QStringLiteral("Hoja1"));

        const ResultadoImportacion r = LeerDatos_Exel(c, ruta, {}, kHoy);

        // A missing sheet is a notice and not an exception, so a caller has to look at aviso even
        // when the call returns normally.
        QCOMPARE(r.aviso,
            QStringLiteral("No Existe una Hoja dentro del Archivo seleccionado que contenga el nombre FORRAX"));
        QCOMPARE(r.tituloAviso, QStringLiteral("Archivo no programado"));
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 1);
    }

    void aWorkbookThatCannotBeImportedSaysWhereAndStoresNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariantList>("fila5");
        QTest::addColumn<QString>("mensaje");
        for (Engine engine : test::enginesUnderTest()) {
            for (const char* forma : { "xlsx", "openpyxl", "xls" }) {
                const QString nombre
                    = test::engineName(engine) + QLatin1Char(' ') + QLatin1String(forma) + QLatin1String(": ");
                const QString archivo = QStringLiteral("El archivo leche.%1 no se importo: ")
                                            .arg(QLatin1String(forma) == QLatin1String("xls") ? "xls" : "xlsx");
                QTest::newRow(qPrintable(nombre + "text in the heads"))
                    << engine << forma << QVariantList { QDate(2026, 3, 13), QStringLiteral("diez"), 1.0 } << archivo + "la fila 5 tiene \"diez\" en la columna 2, que no es un numero";
                QTest::newRow(qPrintable(nombre + "nan in the heads"))
                    << engine << forma << QVariantList { QDate(2026, 3, 13), QStringLiteral("nan"), 1.0 } << archivo + "la fila 5 tiene \"nan\" en la columna 2, que no es un numero";
                QTest::newRow(qPrintable(nombre + "negative litres"))
                    << engine << forma << QVariantList { QDate(2026, 3, 13), 1.0, -5.0 } << archivo + "la fila 5 tiene \"-5\" en la columna 3, que es negativo";
                // 1e30 is far above the largest 64-bit integer, about 9.2e18, so it has to be
                // refused before it becomes a whole number.
                QTest::newRow(qPrintable(nombre + "litres past what a milking stores"))
                    << engine << forma << QVariantList { QDate(2026, 3, 13), 1.0, 1e30 } << archivo + "la fila 5 tiene \"1e+30\" en la columna 3, que esta fuera de rango";
                if (QLatin1String(forma) == QLatin1String("openpyxl"))
                    QTest::newRow(qPrintable(nombre + "a formula without its value"))
                        << engine << forma << QVariantList { QDate(2026, 3, 13), 1.0, QStringLiteral("=B5*2") }
                        << archivo
                            + "la fila 5 tiene en la columna 3 una formula sin valor calculado: abra el libro en "
                              "Excel y guardelo";
                QTest::newRow(qPrintable(nombre + "no date"))
                    << engine << forma << QVariantList { QStringLiteral("ayer"), 1.0, 1.0 } << archivo + "la fila 5 tiene \"ayer\" en la columna 1, que no es una fecha";
                QTest::newRow(qPrintable(nombre + "a date in the future"))
                    << engine << forma << QVariantList { QDate(2026, 12, 18), 1.0, 1.0 } << archivo + "la fila 5 tiene la fecha 18/12/2026, posterior a hoy";
            }
        }
    }
    void aWorkbookThatCannotBeImportedSaysWhereAndStoresNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, forma);
        QFETCH(QVariantList, fila5);
        QFETCH(QString, mensaje);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        QTemporaryDir dir;
        // The bad row comes second, after a valid row 4. The final count of 1 therefore shows that
        // the good row was not stored either.
        const QString ruta = escribir(dir.path(), forma, conFilas(codigos(), { { QDate(2026, 3, 12), 1.0, 1.0 }, fila5 }));

        try {
            LeerDatos_Exel(c, ruta, {}, kHoy);
            QFAIL("the workbook was imported");
        } catch (const ArchivoInvalido& error) {
            QCOMPARE(error.description(), mensaje);
        }
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 1);
    }

    // A group no herd takes (dry cows, a hospital pen) keeps no row out: it is left out
    // and told, with what its columns held in the rows stored.
    void aGroupNoHerdTakesIsLeftOutAndTold_data() { filasDeFormas(); }
    void aGroupNoHerdTakesIsLeftOutAndTold()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, forma);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        Hoja hoja = conFilas(codigos(),
            { { QDate(2026, 3, 12), 1.0, 10.0, 2.0, 20.0, 3.0, 30.0 }, { QDate(2026, 3, 13), 1.0, 10.0, 2.0, 20.0, 4.0, 40.0 } });
        // Code 99 takes columns F and G. Its 3 and 4 heads and 30 and 40 litres add up to the 7
        // and 70 of the notice.
        hoja.append({ 3, 6, 99.0 });
        QTemporaryDir dir;
        const QString ruta = escribir(dir.path(), forma, hoja);

        const ResultadoImportacion r = LeerDatos_Exel(c, ruta, {}, kHoy);

        QCOMPARE(r.ordenes.size(), 2);
        QCOMPARE(test::ordenesGuardados(c).last().lineas, (QStringList { "1:1:10", "2:2:20" }));
        QCOMPARE(avisoSinRodeo(ruta, r.sinRodeo),
            QStringLiteral("El archivo %1 se importo sin los grupos que ningun rodeo toma (ID al Importar): 99 (7 "
                           "cabezas, 70 litros)")
                .arg(QFileInfo(ruta).fileName()));
    }

    // A workbook made in the 1904 date system (old Macs) counts its days from 1904: its
    // rows keep their days, and are not taken for older ones.
    void aWorkbookOfThe1904DateSystemKeepsItsDays_data()
    {
        // Both forms come from Python here, since escribirXlsx has no switch for the date system.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("binario");
        for (Engine engine : test::enginesUnderTest())
            for (const bool binario : { false, true })
                QTest::newRow(qPrintable(test::engineName(engine) + (binario ? QStringLiteral(" xls") : QStringLiteral(" xlsx"))))
                    << engine << binario;
    }
    void aWorkbookOfThe1904DateSystemKeepsItsDays()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, binario);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(binario ? QStringLiteral("leche.xls") : QStringLiteral("leche.xlsx"));
        escribirConPython(ruta, QStringLiteral("forrax"),
            conFilas(codigos(), { { QDate(2026, 3, 12), 12.0, 300.0, 10.0, 150.0 } }), binario, true);

        const ResultadoImportacion r = LeerDatos_Exel(c, ruta, QStringLiteral("Perez, Juan"), kHoy);

        // The two date systems are 1462 days apart. Read in the 1900 system, this 12 March 2026
        // would be 11 March 2022, older than the stored milking, and the row would be skipped as
        // already taken.
        QCOMPARE(r.ordenes.size(), 1);
        QCOMPARE(test::ordenesGuardados(c).last().fecha, QDate(2026, 3, 12));
    }

    void aFileThatIsNoWorkbookIsRefused()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = granja(base);
        QTemporaryDir dir;
        for (const char* nombre : { "roto.xlsx", "roto.xls" }) {
            const QString ruta = dir.filePath(QLatin1String(nombre));
            QFile archivo(ruta);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            // The .xlsx starts with the signature of a ZIP archive, which a real one is, so
            // looking at the first bytes is not enough to refuse it. The .xls holds plain text.
            archivo.write(QByteArray(nombre).startsWith("roto.xlsx") ? "PK\x03\x04 cut short" : "not a workbook");
            archivo.close();
            QVERIFY_THROWS_EXCEPTION(AppError, LeerDatos_Exel(c, ruta, {}, kHoy));
        }
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestImportacionExcel)
#include "tst_importacion_excel.moc"

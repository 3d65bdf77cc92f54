/*
 * Tests the import of a milking parlour's CSV exports, from a single number up to the stored
 * milking. The first tests need no database: they hand lines and a layout to leerExportacion,
 * which gives rows or throws FallaLinea with a line number and a reason, or they call the number
 * and date readers directly. The later ones write a file into a temporary folder, pass it to
 * LeerDatos_CSV with settings, a user and a fixed today, and read Produccion_Lactea and
 * Detalle_Produccion_Lactea back. An import that is refused or fails must leave nothing stored.
 * The program's locale is shared by the whole run: it is set before the first test, and the test
 * that changes it puts it back.
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "ArchivosOrdene.h"
#include "core/Formato.h"
#include "production/ImportacionCsv.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::production;
using forrax::db::Engine;

// Lets a layout travel as a column of a QTest data table and come back through QFETCH.
Q_DECLARE_METATYPE(forrax::production::FormatoExportacion)

namespace {

// The today handed to the imports, so that results do not hang on the machine's clock:
// prod_20261218.csv lies one day past it and is refused, while files of the 14th and 15th are
// taken.
const QDate kHoy(2026, 12, 17);

// The layouts as the imports read them: DairyComp's, DelPro's by hand (four fields) and
// DelPro's of the folder (six, the parlour kilograms last).
const FormatoExportacion kDairy { ProgramaRodeo::DairyComp, QLatin1Char(';'), QStringLiteral(".") };
// Four fields are the least a line may hold here and six the most; a fifth and a sixth are
// accepted but not read, so the kilograms stay 0.
const FormatoExportacion kDelPro { ProgramaRodeo::DelPro, QLatin1Char(';'), QStringLiteral(".") };
// The last value, true, is the whole difference from kDelPro: the sixth field becomes required and
// is read as the parlour kilograms.
const FormatoExportacion kCarpeta { ProgramaRodeo::DelPro, QLatin1Char(';'), QStringLiteral("."), true };

// The rows as "code:heads:litres:kg", or the line and reason that stopped the reading.
QString leido(const QStringList& lineas, const FormatoExportacion& formato)
{
    // A refusal is turned into text as well, so a single expected string serves both the rows that
    // read and the rows that must fail.
    try {
        QStringList filas;
        for (const FilaExportacion& f : leerExportacion(lineas, formato))
            filas << QStringLiteral("%1@%2:%3:%4:%5")
                         .arg(f.linea)
                         .arg(f.codigo)
                         .arg(f.cabezas)
                         .arg(f.litros)
                         .arg(f.kgFosa);
        return filas.join(QLatin1Char(' '));
    } catch (const FallaLinea& falla) {
        return QStringLiteral("linea %1 %2").arg(falla.linea).arg(falla.motivo);
    }
}

// Herds 1 (codes 12 and 13, the second after a blank), 2 and 3 (both code 7) and 4 (no code).
void rodeos(db::Conexion& c)
{
    test::Granja g(c);
    // The blank after the comma must not become part of the code: group 13 of the exports has to
    // find this herd.
    g.rodeo({ .id = QStringLiteral("1"), .consumo = QStringLiteral("12, 13") });
    g.rodeo({ .id = QStringLiteral("2"), .consumo = QStringLiteral("7") });
    // Shares code 7 with herd 2 on purpose: the first line of group 7 goes to herd 2 and the
    // second to this one. With a single such line this herd is stored with 0 heads and 0 litres.
    g.rodeo({ .id = QStringLiteral("3"), .consumo = QStringLiteral("7") });
    // Without a code it can take no group, and it gets no line in the stored milking, unlike a
    // herd whose code is merely absent from the file.
    g.rodeo({ .id = QStringLiteral("4") });
}

// Settings for LeerDatos_CSV, where tipo ("delpro" or "dairy") picks the layout. The values go by
// position, so a change in the order of the members of AjustesExportacion has to be followed here.
AjustesExportacion ajustes(const QString& tipo)
{
    return { tipo, {}, QStringLiteral("prod"), QStringLiteral(";"), QStringLiteral("."), false };
}

} // namespace

// QTest runs the private slots as tests, with initTestCase before them. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row. QCOMPARE and
// QVERIFY return from the slot when they fail, so whatever must be undone has to come before them.
class TestImportacionCsv : public QObject {
    Q_OBJECT
private slots:
    // The farm's machines run in Spanish, whose decimal separator is ",".
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void anExportReadsItsLinesOrRefusesTheLineAtFault_data()
    {
        QTest::addColumn<FormatoExportacion>("formato");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("filas");
        // For DairyComp the fourth field is litres per head, so the row carries the product: 10
        // heads at 20,5 give 205. The first line is the heading and is skipped, which is why the
        // data starts at 2@.
        QTest::newRow("dairy: every line, the last one too, litres per head times heads")
            << kDairy << QStringList { "Grupo;x;Cab;Lts", "12;x;40;25", "13;x;10;20,5", "14;x;2;10" }
            << "2@12:40:1000:0 3@13:10:205:0 4@14:2:20:0";
        // The line of = signs closes the data without an error, and the well-formed line after it
        // is not read.
        QTest::newRow("dairy: a line holding = ends the data")
            << kDairy << QStringList { "h", "12;x;40;25", "=======", "13;x;10;20" } << "2@12:40:1000:0";
        QTest::newRow("dairy: an empty line ends the data")
            << kDairy << QStringList { "h", "12;x;40;25", "", "13;x;1;1" } << "2@12:40:1000:0";
        // The blank inside "1 2" goes too, giving code 12. DairyComp lines may hold more than four
        // fields; the fifth is ignored.
        QTest::newRow("dairy: quotes and blanks go before the cut")
            << kDairy << QStringList { "h", "\"1 2\";\"x\"; 40 ;25;more" } << "2@12:40:1000:0";
        // The fifth field, x, is passed over. Both decimal marks appear in one file: 120.4 and
        // 80,3.
        QTest::newRow("folder: six fields, the parlour kilograms last")
            << kCarpeta << QStringList { "h", "12;Vacas;40;800.5;x;120.4", "13;Secas;10;0;x;80,3" }
            << "2@12:40:800.5:120.4 3@13:10:0:80.3";
        // The text "mucho" in the sixth field does no harm here, because this layout does not read
        // it; under kCarpeta the same text refuses the file.
        QTest::newRow("by hand: four fields, the rest not read")
            << kDelPro << QStringList { "h", "12;Vacas;40;800;", "13;Secas;10;5", "14;Otras;2;3;x;mucho" }
            << "2@12:40:800:0 3@13:10:5:0 4@14:2:3:0";
        QTest::newRow("delpro: a group without heads is left out, an empty code ends the data")
            << kCarpeta << QStringList { "h", "12;Vacas;0;800;x;1", "13;Secas;10;5;x;2", ";;;;;", "14;Otras;1;1;x;1" }
            << "3@13:10:5:2";
        // The quotes keep "Vacas;2" as one field. Cut at every delimiter, the line would have
        // seven fields and the heads would be read from the wrong one.
        QTest::newRow("a quoted field holds the delimiter")
            << kCarpeta << QStringList { "h", "12;\"Vacas;2\";40;800;5;10" } << "2@12:40:800:10";
        QTest::newRow("a quote left open")
            << kDelPro << QStringList { "h", "12;\"Vacas;40;800" } << "linea 2 tiene comillas sin cerrar";
        QTest::newRow("cut short: a line with fewer fields")
            << kCarpeta << QStringList { "h", "12;Vacas;40;800;x;1", "13;Secas;10;1;x" }
            << "linea 3 tiene 5 campos y se esperaban 6";
        QTest::newRow("by hand, cut short")
            << kDelPro << QStringList { "h", "12;Vacas;40;800", "13;Secas;10" }
            << "linea 3 tiene 3 campos y se esperaban 4";
        QTest::newRow("more fields than the layout holds")
            << kDelPro << QStringList { "h", "12;Vacas;40;800;x;1;", "13;Vacas;2;40;800;5;10" }
            << "linea 3 tiene 7 campos y se admiten hasta 6";
        QTest::newRow("dairy without the litres")
            << kDairy << QStringList { "h", "12;x;40" } << "linea 2 tiene 3 campos y se esperaban 4";
        QTest::newRow("text in the heads") << kDairy << QStringList { "h", "12;x;40;25", "13;x;diez;20" }
                                           << "linea 3 tiene \"diez\" en las cabezas, que no es un numero";
        // With both marks present neither can be taken as the decimal one, so the field is refused
        // rather than read as 1200.5 or 1.2.
        QTest::newRow("grouped thousands in the litres")
            << kDelPro << QStringList { "h", "12;Vacas;40;1.200,5;x;1" }
            << "linea 2 tiene \"1.200,5\" en los litros, que no es un numero";
        QTest::newRow("text in the parlour kilograms")
            << kCarpeta << QStringList { "h", "12;Vacas;40;800;x;mucho" }
            << "linea 2 tiene \"mucho\" en los kilos de fosa, que no es un numero";
        // Qt's conversion to double accepts words such as "nan" and "inf", and a NaN compares
        // false with every bound, so a range check alone would let it through. "-inf" is reported
        // as not a number, not as negative.
        for (const char* raro : { "nan", "NaN", "inf", "-inf", "infinity" })
            QTest::addRow("%s in the heads", raro)
                << kDelPro << QStringList { "h", QStringLiteral("12;Vacas;%1;800").arg(QLatin1String(raro)) }
                << QStringLiteral("linea 2 tiene \"%1\" en las cabezas, que no es un numero").arg(QLatin1String(raro));
        // 1e400 is beyond the largest double, about 1.8e308, so the conversion itself fails. The
        // next row's 1e30 does convert and is stopped by the range instead, with another reason.
        QTest::newRow("a litres field past every number")
            << kDelPro << QStringList { "h", "12;Vacas;40;1e400" }
            << "linea 2 tiene \"1e400\" en los litros, que no es un numero";
        QTest::newRow("litres too many to store")
            << kDelPro << QStringList { "h", "12;Vacas;40;1e30" }
            << "linea 2 tiene \"1e30\" en los litros, que esta fuera de rango";
        // Either field would do alone; their product, 10000000000, is what does not fit. The
        // message quotes the litres field as written, not the product.
        QTest::newRow("dairy: litres per head times heads too many to store")
            << kDairy << QStringList { "h", "12;x;100000;100000" }
            << "linea 2 tiene \"100000\" en los litros, que esta fuera de rango";
        QTest::newRow("negative heads")
            << kDelPro << QStringList { "h", "12;Vacas;-40;800" }
            << "linea 2 tiene \"-40\" en las cabezas, que es negativo";
        QTest::newRow("negative parlour kilograms")
            << kCarpeta << QStringList { "h", "12;Vacas;40;800;x;-1" }
            << "linea 2 tiene \"-1\" en los kilos de fosa, que es negativo";
    }
    void anExportReadsItsLinesOrRefusesTheLineAtFault()
    {
        QFETCH(FormatoExportacion, formato);
        QFETCH(QStringList, lineas);
        QFETCH(QString, filas);
        QCOMPARE(leido(lineas, formato), filas);
    }

    // No table of a fixed size stands between a long export and its milking.
    void anExportOfMoreThanAThousandLinesIsReadWhole()
    {
        // One heading and 1001 data lines, so the expected size leaves the heading out.
        QStringList lineas { QStringLiteral("h") };
        for (int i = 1; i <= 1001; ++i)
            lineas << QStringLiteral("%1;x;1;2").arg(i);
        QCOMPARE(
            leerExportacion(lineas, kDairy).size(), 1001);
    }

    void aNumberOfAnExportTakesEitherMarkAsTheDecimalPoint_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("delimDecimal");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("numero"); // -1: not a number
        // Seven fields are tried under two locales and two configured marks, 28 rows in all. The
        // expected number is the same across the four combinations: neither the locale nor the
        // configured mark may change what a field means.
        for (const char* locale : { "es_AR", "C" }) {
            for (const char* delim : { ".", "," }) {
                const QString fila = QStringLiteral("%1, mark %2: ").arg(QLatin1String(locale), QLatin1String(delim));
                QTest::newRow(qPrintable(fila + "point")) << locale << delim << "12.5" << 12.5;
                QTest::newRow(qPrintable(fila + "comma")) << locale << delim << "12,5" << 12.5;
                // A lone mark is a decimal mark even with three digits after it: "1.440" is 1.44,
                // not 1440, also under es_AR, where the point groups thousands.
                QTest::newRow(qPrintable(fila + "three decimals")) << locale << delim << "1.440" << 1.44;
                QTest::newRow(qPrintable(fila + "whole")) << locale << delim << "1200" << 1200.0;
                QTest::newRow(qPrintable(fila + "two marks")) << locale << delim << "1.200,5" << -1.0;
                QTest::newRow(qPrintable(fila + "letters")) << locale << delim << "12a" << -1.0;
                QTest::newRow(qPrintable(fila + "empty")) << locale << delim << "" << -1.0;
            }
        }
    }
    void aNumberOfAnExportTakesEitherMarkAsTheDecimalPoint()
    {
        QFETCH(QString, locale);
        QFETCH(QString, delimDecimal);
        QFETCH(QString, campo);
        QFETCH(double, numero);
        core::fijarLocalePrograma(QLocale(locale));
        const std::optional<double> leidoNumero = leerNumeroExportacion(campo, delimDecimal);
        // The locale goes back before the comparison, because a failing QCOMPARE returns at once
        // and would leave the later tests running under "C".
        core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
        // No field of the table holds a negative number, so -1 can stand for "no value" without
        // being taken for a real result.
        QCOMPARE(leidoNumero.value_or(-1), numero);
    }

    void aDelProExportIsDatedByItsNameAlone_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("after the name") << "prod_20140315.csv" << QDate(2014, 3, 15);
        // The date follows the last underscore; the earlier one belongs to the name.
        QTest::newRow("a name that holds a _ of its own") << "Leche_Grupo_20261215.csv" << QDate(2026, 12, 15);
        QTest::newRow("no day") << "prod.csv" << QDate();
        // Month 13 and day 41 have the right number of digits but make no date, so the name counts
        // as undated.
        QTest::newRow("no real day") << "prod_20261341.csv" << QDate();
    }
    void aDelProExportIsDatedByItsNameAlone()
    {
        QFETCH(QString, nombre);
        QFETCH(QDate, fecha);
        // An absent date is compared as an invalid QDate, which is what the rows without a day
        // expect.
        QCOMPARE(fechaDeNombre(nombre).value_or(QDate()), fecha);
    }

    void aDelProExportBecomesOneMilkingWithALinePerHerd_data() { test::addEngineRows(); }
    void aDelProExportBecomesOneMilkingWithALinePerHerd()
    {
        QFETCH(Engine, engine);
        // The farm is filled by rodeos, so the herds and codes described there decide which herd
        // takes each line below.
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        // A folder with a "_" of its own does not date the milking.
        const QString ruta
            = test::escribirExportacion(f.dir.filePath(QStringLiteral("Mis_Datos")), QStringLiteral("prod_20261215.csv"),
                { "Grupo;Nombre;Cab;Lts;x;Kg", "12;Vacas;10;100,5;x;1", "7;Vacas;20;200;x;1", "13;Secas;5;50;x;1",
                    "7;Vacas;30;300;x;1" });

        const ArchivoImportado importado
            = LeerDatos_CSV(c, ruta, ajustes(QStringLiteral("delpro")), QStringLiteral("Perez, Juan"), kHoy);

        // One herd per data line, in file order: group 12 goes to herd 1, the first 7 to herd 2,
        // 13 to herd 1 again and the second 7 to herd 3.
        QCOMPARE(importado.rodeoDeFila, (QVector<QString> { "1", "2", "1", "3" }));
        const QVector<test::OrdeneGuardado> ordenes = test::ordenesGuardados(c);
        QCOMPARE(ordenes.size(), 1);
        const test::OrdeneGuardado& o = ordenes.first();
        QCOMPARE(o.id, importado.ordene);
        QCOMPARE(o.fecha, QDate(2026, 12, 15));
        QCOMPARE(o.usuario, QStringLiteral("Perez, Juan"));
        QCOMPARE(o.turno, QStringLiteral("Delpro"));
        // Two herds listing code 7 share its lines in order; 150.5 litres keep the even 150.
        QCOMPARE(o.lineas, (QStringList { "1:15:150", "2:20:200", "3:30:300" }));
        // 10 + 20 + 5 + 30 heads, from the four lines of the file. The litres that follow are the
        // sum of the three stored lines, 150 + 200 + 300.
        QCOMPARE(o.cabezas, 65);
        QCOMPARE(o.litros, 650);
        QCOMPARE(o.actualizado, 0);
        QCOMPARE(o.proceso, QStringLiteral("AGREGAR"));
        QVERIFY(o.sinIdRemoto);
    }

    void aDairyCompExportIsDatedByItsLastChange_data() { test::addEngineRows(); }
    void aDairyCompExportIsDatedByItsLastChange()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        const QString ruta = test::escribirExportacion(
            f.dir.path(), QStringLiteral("produccion.csv"), { "Pen;x;Cows;Milk", "12;a;40;25,5", "7;b;10;20" });
        QFile archivo(ruta);
        // setFileTime needs an open file, and ReadWrite keeps the lines just written, where
        // WriteOnly alone would empty it.
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        QVERIFY(archivo.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(0, 0)), QFileDevice::FileModificationTime));
        archivo.close();

        // The panel's choice does not matter: the settings name the layout.
        LeerDatos_CSV(c, ruta, ajustes(QStringLiteral("dairy")), QStringLiteral("Perez, Juan"), kHoy);

        const test::OrdeneGuardado o = test::ordenesGuardados(c).first();
        QCOMPARE(o.fecha, QDate(2026, 12, 14));
        QCOMPARE(o.turno, QStringLiteral("Dairycomp"));
        // Litres are per head here: 40 x 25.5 = 1020 and 10 x 20 = 200. Group 7 comes once, so
        // herd 2 takes it and herd 3 is stored with zeros.
        QCOMPARE(o.lineas, (QStringList { "1:40:1020", "2:10:200", "3:0:0" }));
        QCOMPARE(o.litros, 1220);
    }

    void aFileThatCannotBeImportedSaysWhereAndStoresNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("mensaje");
        const QString cabecera = QStringLiteral("Grupo;Nombre;Cab;Lts;x;Kg");
        const QString buena = QStringLiteral("12;Vacas;10;100;x;1");
        struct Caso {
            const char* fila;
            QString nombre;
            QStringList lineas;
            QString mensaje;
        };
        // Where a line is at fault, the message wraps the line number and reason that the reading
        // tests expect from leerExportacion. The settings' "delpro" asks for at least four fields:
        // "7;Vacas;20" has three, and the line cut by commas has one, since the delimiter is ";".
        const QVector<Caso> casos {
            { "cut short", "prod_20261215.csv", { cabecera, buena, "7;Vacas;20" },
                "El archivo prod_20261215.csv no se importo: la linea 3 tiene 3 campos y se esperaban 4" },
            { "a wrong column count", "prod_20261215.csv", { cabecera, "12,Vacas,10,100,x,1" },
                "El archivo prod_20261215.csv no se importo: la linea 2 tiene 1 campos y se esperaban 4" },
            { "too many", "prod_20261215.csv", { cabecera, buena, "12;\"Vacas;2\";40;800;5;10;1" },
                "El archivo prod_20261215.csv no se importo: la linea 3 tiene 7 campos y se admiten hasta 6" },
            { "nan", "prod_20261215.csv", { cabecera, buena, "7;Vacas;nan;800" },
                "El archivo prod_20261215.csv no se importo: la linea 3 tiene \"nan\" en las cabezas, que no es un "
                "numero" },
            { "text in a number", "prod_20261215.csv", { cabecera, buena, "7;Vacas;20;mucha;x;1" },
                "El archivo prod_20261215.csv no se importo: la linea 3 tiene \"mucha\" en los litros, que no es un "
                "numero" },
            { "a date in the future", "prod_20261218.csv", { cabecera, buena },
                "El archivo prod_20261218.csv no se importo: su fecha 18/12/2026 es posterior a hoy" },
            { "no date", "prod.csv", { cabecera, buena },
                "El archivo prod.csv no se importo: su nombre no lleva la fecha del ordeñe (_aaaammdd)" },
            { "no data", "prod_20261215.csv", { cabecera },
                "El archivo prod_20261215.csv no se importo: no tiene lineas de datos" },
            { "empty", "prod_20261215.csv", {}, "El archivo prod_20261215.csv no se importo: esta vacio" },
        };
        // Every case runs on every engine under test, because the empty tables afterwards are part
        // of what is checked.
        for (Engine engine : test::enginesUnderTest())
            for (const Caso& caso : casos)
                QTest::newRow(qPrintable(test::engineName(engine) + QStringLiteral(": ") + QLatin1String(caso.fila)))
                    << engine << caso.nombre << caso.lineas << caso.mensaje;
    }
    void aFileThatCannotBeImportedSaysWhereAndStoresNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, nombre);
        QFETCH(QStringList, lineas);
        QFETCH(QString, mensaje);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        const QString ruta = test::escribirExportacion(f.dir.path(), nombre, lineas);

        // Only ArchivoInvalido counts as a refusal; another kind of exception escapes and fails
        // the test. The description must match to the letter.
        try {
            LeerDatos_CSV(c, ruta, ajustes(QStringLiteral("delpro")), QStringLiteral("Perez, Juan"), kHoy);
            QFAIL("the file was imported");
        } catch (const ArchivoInvalido& error) {
            QCOMPARE(error.description(), mensaje);
        }
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 0);
        QCOMPARE(test::filasDe(c, QStringLiteral("Detalle_Produccion_Lactea")), 0);
    }

    // A group no herd takes (dry cows, a hospital pen) does not keep the others out: it is
    // left out and said, with what it held; a code on two lines is summed.
    void groupsNoHerdTakesAreLeftOutAndSaid_data() { test::addEngineRows(); }
    void groupsNoHerdTakesAreLeftOutAndSaid()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        const QString ruta = test::escribirExportacion(f.dir.path(), QStringLiteral("prod_20261215.csv"),
            { "Grupo;Nombre;Cab;Lts", "12;Vacas;10;100", "99;Secas;20;0", "12;Vacas;5;50,5", "98;Hospital;3;30",
                "99;Secas;2;0", "13;Vaquillonas;1;1" });

        const ArchivoImportado importado
            = LeerDatos_CSV(f.c, ruta, ajustes(QStringLiteral("delpro")), QStringLiteral("Perez, Juan"), kHoy);

        const test::OrdeneGuardado o = test::ordenesGuardados(f.c).first();
        QCOMPARE(o.lineas, (QStringList { "1:16:152", "2:0:0", "3:0:0" }));
        QCOMPARE(o.cabezas, 16);
        QCOMPARE(o.litros, 152);
        // The notice takes the full path but shows the file's name. Groups come in the order they
        // first appear, and the two lines of 99 are added: 20 + 2 heads.
        QCOMPARE(avisoSinRodeo(ruta, importado.sinRodeo),
            QStringLiteral("El archivo prod_20261215.csv se importo sin los grupos que ningun rodeo toma (ID al "
                           "Importar): 99 (22 cabezas, 0 litros), 98 (3 cabezas, 30 litros)"));
        // When herds take every group, the notice is empty, so there is nothing to tell the user.
        QVERIFY(avisoSinRodeo(ruta, LeerDatos_CSV(f.c, test::escribirExportacion(f.dir.path(),
                                                          QStringLiteral("prod_20261214.csv"), { "h", "12;Vacas;1;1" }),
                                        ajustes(QStringLiteral("delpro")), {}, kHoy)
                                        .sinRodeo)
                    .isEmpty());
    }

    // Files as other machines write them: lines ended by a carriage return alone, UTF-16
    // with its byte order mark; UTF-16 without one is refused, naming it.
    void oddlyWrittenFilesAreReadOrRefusedByName_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Holds the stored lines when the file should be read, or a text the error must contain
        // when it should be refused.
        QTest::addColumn<QString>("resultado");
        const QString texto = QStringLiteral("Grupo;Nombre;Cab;Lts\r\n12;Vacas;10;100\r\n7;Vacas;20;200\r\n");
        const auto utf16 = [&texto](QStringConverter::Encoding codificacion, bool marca) {
            QStringEncoder e(codificacion, marca ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            // The call gives a proxy that still refers to the encoder and does the work when
            // converted. Building the QByteArray here finishes it before the encoder goes out of
            // scope.
            return QByteArray(e(texto));
        };
        // Taking out the line feeds leaves each line ended by a bare carriage return, which must
        // still split the text into three lines.
        QTest::newRow("carriage returns alone") << QString(texto).remove(QLatin1Char('\n')).toUtf8() << "1:10:100 2:20:200 3:0:0";
        QTest::newRow("UTF-16 little end first") << utf16(QStringConverter::Utf16LE, true) << "1:10:100 2:20:200 3:0:0";
        QTest::newRow("UTF-16 big end first") << utf16(QStringConverter::Utf16BE, true) << "1:10:100 2:20:200 3:0:0";
        QTest::newRow("UTF-16 without its mark") << utf16(QStringConverter::Utf16LE, false) << "UTF-16";
    }
    void oddlyWrittenFilesAreReadOrRefusedByName()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, resultado);
        test::FincaConCarpeta f(Engine::Sqlite, rodeos);
        const QString ruta = f.dir.filePath(QStringLiteral("prod_20261215.csv"));
        // The bytes are written raw, without the Text flag, so that no line ending or encoding is
        // altered on the way to the disk. The close puts them there before the import opens the
        // file.
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        archivo.close();
        try {
            LeerDatos_CSV(f.c, ruta, ajustes(QStringLiteral("delpro")), {}, kHoy);
            // A wrong outcome fails in either branch: unmarked UTF-16 that got imported would not
            // store lines reading "UTF-16", and a good file that got refused would not have its
            // expected lines in the error.
            QCOMPARE(test::ordenesGuardados(f.c).first().lineas.join(QLatin1Char(' ')), resultado);
        } catch (const AppError& error) {
            QVERIFY2(error.description().contains(resultado) && error.description().contains(QStringLiteral("prod_20261215.csv")),
                qPrintable(error.description()));
            QCOMPARE(test::filasDe(f.c, QStringLiteral("Produccion_Lactea")), 0);
        }
    }

    void aFailureWhileStoringLeavesNoHalfMilking_data() { test::addEngineRows(); }
    void aFailureWhileStoringLeavesNoHalfMilking()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        const QString ruta = test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261215.csv"), { "h", "12;Vacas;10;100;x;1" });
        // The failure is placed on the table of the lines, so the test shows that the milking's
        // own row does not outlive them.
        test::fallarAlInsertar(c, QStringLiteral("Detalle_Produccion_Lactea"));

        QVERIFY_THROWS_EXCEPTION(AppError, LeerDatos_CSV(c, ruta, ajustes(QStringLiteral("delpro")), {}, kHoy));
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 0);
    }

    // A farm of seventy herds, each of its own group: an export stores every line, and a
    // failure at any line, the first, one in the middle or one past the sixty-fourth, leaves
    // neither the milking nor any of its lines.
    void aFailureAtAnyLineOfAnExportStoresNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("falla");
        for (Engine engine : test::enginesUnderTest())
            for (const char* rodeo : { "", "1", "35", "70" })
                QTest::newRow(qPrintable(test::engineName(engine) + QStringLiteral(": herd ") + QLatin1String(rodeo)))
                    << engine << QString::fromLatin1(rodeo);
    }
    void aFailureAtAnyLineOfAnExportStoresNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, falla);
        constexpr int kRodeos = 70;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        QStringList lineas { QStringLiteral("Grupo;Nombre;Cab;Lts;x;Kg") };
        for (int i = 1; i <= kRodeos; ++i) {
            g.rodeo({ .id = QString::number(i), .consumo = QStringLiteral("G%1").arg(i) });
            // %1 appears twice and one arg fills both, giving code and heads: herd 35 gets
            // "G35;Vacas;35;350;x;1". Litres are ten times the heads, which the sum at the end
            // relies on.
            lineas << QStringLiteral("G%1;Vacas;%1;%2;x;1").arg(i).arg(i * 10);
        }
        QTemporaryDir dir;
        const QString ruta = test::escribirExportacion(dir.path(), QStringLiteral("prod_20261215.csv"), lineas);
        // Makes the insert fail at the line whose Rodeo is falla, so the import can break at the
        // first, a middle or the last herd.
        if (!falla.isEmpty())
            test::fallarAlInsertarFila(c, QStringLiteral("Detalle_Produccion_Lactea"), QStringLiteral("Rodeo"), falla);

        // Each branch checks that its outcome was the one asked for, so neither an unexpected
        // failure nor a failure that did not happen can pass.
        try {
            LeerDatos_CSV(c, ruta, ajustes(QStringLiteral("delpro")), QStringLiteral("Perez, Juan"), kHoy);
            QVERIFY(falla.isEmpty());
        } catch (const AppError&) {
            QVERIFY(!falla.isEmpty());
        }
        const int ordenes = falla.isEmpty() ? 1 : 0;
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), ordenes);
        QCOMPARE(test::filasDe(c, QStringLiteral("Detalle_Produccion_Lactea")), ordenes * kRodeos);
        // Only lines that keep ten litres per head enter the sum, so heads paired with another
        // group's litres would lower it. The total is 10 x (1 + ... + 70) = 70 x 71 x 5 = 24850.
        if (ordenes == 1)
            QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(Litros) FROM Detalle_Produccion_Lactea WHERE Cabezas * 10 = "
                                             "Litros"))
                         .toInt(),
                kRodeos * (kRodeos + 1) * 5);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestImportacionCsv)
#include "tst_importacion_csv.moc"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/Abrir_Archivo.h"
#include "core/Exportar_Excel.h"
#include "platform/base/AppError.h"
#include "platform/db/Recordset.h"
#include "support/Escritorio.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "util/tst_excel_lector.h"

using namespace forrax;

namespace {

// The values are one flat list, cut into rows by the number of names: four values under two names
// give two rows, which land in sheet rows 5 and 6.
db::Recordset consumo()
{
    return db::Recordset({QStringLiteral("Alimento"), QStringLiteral("Kilos")},
                         {QStringLiteral("Maíz"), 100.5, QStringLiteral("Heno"), 20});
}

// Hidden entries count too, so a temporary file left behind under a dotted name would also be
// seen.
QStringList contenido(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestExportarExcel : public QObject {
    Q_OBJECT
private slots:
    // What either engine gives back for its columns lands as numbers, dates and texts,
    // from the result set's current row on.
    void valoresDeCadaMotor_data() { test::addEngineRows(); }
    void valoresDeCadaMotor()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        c.execute(QStringLiteral("CREATE TABLE consumo (alimento VARCHAR(50), kilos DOUBLE, cabezas INT, fecha DATE, "
                                 "registro DATETIME, nota VARCHAR(50))"));
        const QString insert = QStringLiteral("INSERT INTO consumo VALUES (?, ?, ?, ?, ?, ?)");
        c.execute(insert,
            { QStringLiteral("Rollo"), 1.0, 1, QDate(2023, 12, 31), QDateTime(QDate(2023, 12, 31), QTime(7, 0)),
                QStringLiteral("primero") });
        // Zeros must be written as numbers and not as blank cells, and 007 must stay a text, since
        // as a number it would lose its leading zeros.
        c.execute(insert,
            { QStringLiteral("Heno"), 0.0, 0, QDate(2024, 1, 5), QDateTime(QDate(2024, 1, 5), QTime(6, 15)),
                QStringLiteral("007") });
        // The null note must give no cell at all: F6 is missing from the list of expected cells.
        c.execute(insert, {QStringLiteral("Silo de maíz"), 1234.5, 120, QDate(2024, 2, 1),
                           QDateTime(QDate(2024, 2, 1), QTime(18, 0, 30)), QVariant()});
        db::Recordset rs = c.query(QStringLiteral("SELECT * FROM consumo ORDER BY fecha"));
        // Steps past Rollo, the earliest date, to position 1. The export must then begin with Heno
        // in row 5 and leave the result set at that same position, which is compared after the
        // call.
        rs.MoveNext();
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Proyeccion.xlsx"));

        core::Exportar_Excel(ruta, rs, QStringLiteral("Hoja1"), QStringLiteral("Proyeccion de Stock"),
                             QStringLiteral("Rodeo Norte"), QStringLiteral("no se usa"));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(rs.position(), 1);
        const test::LibroLeido libro(ruta);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.hojas, QStringList{QStringLiteral("Hoja1")});
        // Each expected text is the kind of cell, a colon and its value: s for text, n for number,
        // d for date, dt for date with time. The column names are expected in capitals although
        // the table was created with small letters.
        const QList<QPair<QString, QString>> esperadas = {
            {"A1", "s:Proyeccion de Stock"}, {"B1", "s:Rodeo Norte"},
            {"A4", "s:ALIMENTO"}, {"B4", "s:KILOS"}, {"C4", "s:CABEZAS"}, {"D4", "s:FECHA"}, {"E4", "s:REGISTRO"},
            {"F4", "s:NOTA"},
            {"A5", "s:Heno"}, {"B5", "n:0"}, {"C5", "n:0"}, {"D5", "d:2024-01-05"}, {"E5", "dt:2024-01-05 06:15:00"},
            {"F5", "s:007"},
            {"A6", "s:Silo de maíz"}, {"B6", "n:1234.5"}, {"C6", "n:120"}, {"D6", "d:2024-02-01"},
            {"E6", "dt:2024-02-01 18:00:30"},
        };
        QStringList referencias;
        for (const auto& [referencia, forma] : esperadas) {
            QCOMPARE(libro.celda(referencia), forma);
            referencias.append(referencia);
        }
        // Comparing the whole list of references also catches cells that should not exist, such as
        // a C1 holding the unused third text or an F6 for the null.
        QCOMPARE(libro.referencias(), referencias);
        // Fitted to the contents: the title widens column A, the longest name column A's rows.
        QCOMPARE(libro.anchos.keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(libro.anchos[1] >= QStringLiteral("Proyeccion de Stock").size());
        // The date with its time takes 16 characters as displayed, more than the heading REGISTRO,
        // so the width has to come from the contents.
        QVERIFY(libro.anchos[5] >= QStringLiteral("05/01/2024 06:15").size());
        QVERIFY(libro.anchos[3] < libro.anchos[1]);
    }

    void titulos_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QString>("tercero");
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QString>("b1");
        QTest::newRow("title") << "Historial de Prescripciones" << "" << "" << "s:Historial de Prescripciones" << "";
        QTest::newRow("title and second text") << "Proyeccion de Stock" << "Rodeo Norte" << "x"
                                               << "s:Proyeccion de Stock" << "s:Rodeo Norte";
        // Without a title A1 stays empty and B1 joins the fixed words Consumo Totalizado to the
        // third text; the second is ignored. With a title it is the third text that is ignored.
        QTest::newRow("no title") << "" << "Rodeo Norte" << "del 01/01/2024 al 31/01/2024" << ""
                                  << "s:Consumo Totalizado del 01/01/2024 al 31/01/2024";
    }
    void titulos()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, segundo);
        QFETCH(QString, tercero);
        QFETCH(QString, a1);
        QFETCH(QString, b1);
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Consumo.xlsx"));

        core::Exportar_Excel(ruta, consumo(), QStringLiteral("Hoja1"), titulo, segundo, tercero);
        const test::LibroLeido libro(ruta);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.celda(QStringLiteral("A1")), a1);
        QCOMPARE(libro.celda(QStringLiteral("B1")), b1);
        QCOMPARE(libro.celda(QStringLiteral("C1")), QString());
        // Cuts the list from A4 on, so the same comparison serves whichever title cells a row
        // produces.
        QCOMPARE(libro.referencias().mid(libro.referencias().indexOf(QStringLiteral("A4"))),
                 (QStringList{"A4", "B4", "A5", "B5", "A6", "B6"}));
        QCOMPARE(libro.celda(QStringLiteral("B5")), QStringLiteral("n:100.5"));
    }

    void fallo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("hoja");
        QTest::addColumn<QString>("mensaje");  // %1: the full path
        QTest::newRow("folder missing") << "no-existe/Consumo.xlsx"
                                        << "Hoja1"
                                        << "No se puede crear el archivo \"%1\".";
        QTest::newRow("sheet name refused") << "Consumo.xlsx"
                                            << "Hoja[1]"
                                            << "El nombre de hoja \"Hoja[1]\" no es válido.";
    }
    void fallo()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, hoja);
        QFETCH(QString, mensaje);
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(nombre);

        // Stays empty if nothing is thrown, and then the comparison with the message fails. Only
        // the first row's message has a %1, so arg is applied only where there is a place for the
        // path.
        QString dicho;
        try {
            core::Exportar_Excel(ruta, consumo(), hoja, QStringLiteral("Historial"), QString(), QString());
        } catch (const AppError& e) {
            dicho = e.description();
        }
        // The window that exported tells it; the export shows nothing itself.
        QCOMPARE(dicho, mensaje.contains(QLatin1String("%1")) ? mensaje.arg(ruta) : mensaje);
        QVERIFY(dialogs.shown.isEmpty());
        // A refused export leaves neither a partial workbook nor the folder no-existe.
        QCOMPARE(contenido(dir.path()), QStringList());
    }

    void abreElArchivoEnElEscritorio()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Consumo.xlsx"));
        core::Exportar_Excel(ruta, consumo(), QStringLiteral("Hoja1"), QStringLiteral("Historial"), QString(), QString());
        test::Escritorio escritorio;
        // From here on QDesktopServices passes file links to the abrir slot of escritorio instead
        // of starting a program. The handler is removed below while escritorio still exists.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abrir");

        QVERIFY(core::Abrir_Archivo(ruta));
        // Otro.xlsx was never written: the call must return false, show one critical message and
        // not reach the handler, so abiertos holds only the first file.
        QVERIFY(!core::Abrir_Archivo(dir.filePath(QStringLiteral("Otro.xlsx"))));

        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(escritorio.abiertos, QList<QUrl>{QUrl::fromLocalFile(ruta)});
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text,
            QStringLiteral("No se puede abrir el archivo \"%1\".").arg(dir.filePath(QStringLiteral("Otro.xlsx"))));
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Error"));
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Critical);
    }
};

QTEST_MAIN(TestExportarExcel)
#include "tst_exportar_excel.moc"

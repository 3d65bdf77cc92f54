#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>

#include "core/Formato.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/VistaGrilla.h"
#include "support/Errores.h"
#include "support/ScriptedDialogs.h"
#include "util/Exportarxls.h"
#include "util/tst_excel_lector.h"

using namespace forrax;

namespace {

ui::ColumnaMostrada columna(const QString& caption, int itemIndex, bool visible = true)
{
    ui::ColumnaMostrada c;
    c.caption = caption;
    c.itemIndex = itemIndex;
    c.visible = visible;
    return c;
}

ui::FilaMostrada fila(const QVector<QVariant>& valores, int nivel = 0)
{
    ui::FilaMostrada f;
    f.valores = valores;
    f.nivel = nivel;
    return f;
}

ui::FilaMostrada grupo(const QString& caption)
{
    ui::FilaMostrada f;
    f.esGrupo = true;
    f.caption = caption;
    return f;
}

QStringList contenido(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

int archivosAbiertos()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestExcel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
    }

    // One value under the caption "Kg Real": what the sheet holds for it.
    void valores_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        const QString es = QStringLiteral("es_AR");
        const QString en = QStringLiteral("en_US");
        QTest::newRow("comma: grouped decimals") << es << QVariant(QStringLiteral("1.234,56")) << "n:1234.56";
        QTest::newRow("comma: negative") << es << QVariant(QStringLiteral("-3,5")) << "n:-3.5";
        QTest::newRow("comma: thousands only") << es << QVariant(QStringLiteral("1.000")) << "n:1000";
        QTest::newRow("comma: currency") << es << QVariant(QStringLiteral("$ 1.234,50")) << "n:1234.5";
        QTest::newRow("comma: a point is no decimal mark") << es << QVariant(QStringLiteral("1.5")) << "s:1.5";
        QTest::newRow("point: grouped decimals") << en << QVariant(QStringLiteral("1,234.56")) << "n:1234.56";
        QTest::newRow("point: a comma is no decimal mark") << en << QVariant(QStringLiteral("3,5")) << "s:3,5";
        QTest::newRow("zero text") << es << QVariant(QStringLiteral("0")) << "n:0";
        QTest::newRow("zero number") << es << QVariant(0) << "n:0";
        QTest::newRow("number value") << es << QVariant(2.5) << "n:2.5";
        QTest::newRow("leading zeros are a code") << es << QVariant(QStringLiteral("007")) << "s:007";
        QTest::newRow("empty text") << es << QVariant(QString()) << "";
        QTest::newRow("null value") << es << QVariant() << "";
        QTest::newRow("date and time text: date only")
            << es << QVariant(QStringLiteral("25/12/2023 08:30")) << "d:2023-12-25";
        QTest::newRow("date text") << es << QVariant(QStringLiteral("5/1/2024")) << "d:2024-01-05";
        QTest::newRow("ISO date text") << es << QVariant(QStringLiteral("2023-12-25")) << "d:2023-12-25";
        QTest::newRow("time text") << es << QVariant(QStringLiteral("08:30")) << "t:08:30:00";
        QTest::newRow("time text with seconds") << es << QVariant(QStringLiteral("23:59:58")) << "t:23:59:58";
        QTest::newRow("impossible date") << es << QVariant(QStringLiteral("31/02/2023")) << "s:31/02/2023";
        QTest::newRow("date value") << es << QVariant(QDate(2023, 12, 25)) << "d:2023-12-25";
        QTest::newRow("date-time value: date only") << es << QVariant(QDateTime(QDate(2023, 12, 25), QTime(8, 30)))
                                                   << "d:2023-12-25";
        QTest::newRow("time value") << es << QVariant(QTime(8, 30)) << "t:08:30:00";
        QTest::newRow("feed name") << es << QVariant(QStringLiteral("Silo de maíz")) << "s:Silo de maíz";
        QTest::newRow("code with letters") << es << QVariant(QStringLiteral("A12B")) << "s:A12B";
        QTest::newRow("formula-like text stays text") << es << QVariant(QStringLiteral("=1+1")) << "s:=1+1";
        QTest::newRow("boolean") << es << QVariant(true) << "b:1";
    }
    void valores()
    {
        QFETCH(QString, locale);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QString archivo = dir.filePath(QStringLiteral("Valores.xlsx"));
        ui::VistaGrilla grilla;
        grilla.columnas = {columna(QStringLiteral("Kg Real"), 0)};
        grilla.filas = {fila({valor})};

        util::ExportarReport_Excel(archivo, grilla);
        QVERIFY(dialogs.shown.isEmpty());
        const test::LibroLeido libro(archivo);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.celda(QStringLiteral("A1")), QStringLiteral("s:KG REAL"));
        QCOMPARE(libro.celda(QStringLiteral("A2")), esperado);
        QCOMPARE(libro.referencias().size(), esperado.isEmpty() ? 1 : 2);
    }

    // Captions, group rows, child rows, hidden columns and short records keep their places.
    void disposicion()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QString archivo = dir.filePath(QStringLiteral("Consumo.xlsx"));
        ui::VistaGrilla grilla;
        grilla.columnas = {columna(QStringLiteral("Rodeo"), 0), columna(QStringLiteral("Kg Real"), 2, false),
                           columna(QStringLiteral("Año"), 1), columna(QString(), 3)};
        grilla.filas = {grupo(QStringLiteral("Corral: Norte")),
                        fila({QStringLiteral("Vacas"), QStringLiteral("25/12/2023"), QStringLiteral("1.234,5"), 7}),
                        fila({QStringLiteral("Vaquillonas"), QDate(2024, 1, 5), QStringLiteral("12,25"), 0}, 1),
                        grupo(QStringLiteral("2024")),
                        fila({QStringLiteral("Toros")})};

        util::ExportarReport_Excel(archivo, grilla);
        const test::LibroLeido libro(archivo);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.hojas, QStringList{QStringLiteral("Hoja1")});
        const QList<QPair<QString, QString>> esperadas = {
            {"A1", "s:RODEO"}, {"B1", "s:KG REAL"}, {"C1", "s:AÑO"},
            {"A2", "s:Corral: Norte"},
            {"A3", "s:Vacas"}, {"B3", "n:1234.5"}, {"C3", "d:2023-12-25"}, {"D3", "n:7"},
            {"A4", "s:Vaquillonas"}, {"B4", "n:12.25"}, {"C4", "d:2024-01-05"}, {"D4", "n:0"},
            {"A5", "s:2024"},
            {"A6", "s:Toros"},
        };
        QStringList referencias;
        for (const auto& [referencia, forma] : esperadas) {
            QCOMPARE(libro.celda(referencia), forma);
            referencias.append(referencia);
        }
        QCOMPARE(libro.referencias(), referencias);
        QVERIFY(libro.tipo(QStringLiteral("A5")) == u"inlineStr" || libro.tipo(QStringLiteral("A5")) == u"s");
        QVERIFY(libro.anchos.isEmpty());  // no formatting: the spreadsheet's default widths
    }

    // From a live grid, only what it lays out: a collapsed parent's children stay out.
    void desdeLaGrilla()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        ui::ReportGrid grilla;
        grilla.addColumn(0, QStringLiteral("Alimento"), 100);
        grilla.addColumn(1, QStringLiteral("Kilos"), 60);
        ui::Registro* mezcla = grilla.records().add();
        mezcla->addItems({QStringLiteral("Mezcla"), QStringLiteral("1.500,00")});
        mezcla->children().add()->addItems({QStringLiteral("Silo de maíz"), QStringLiteral("1.000,00")});
        grilla.records().add()->addItems({QStringLiteral("Heno"), QStringLiteral("250,00")});
        grilla.populate();

        grilla.row(0)->setExpanded(false);
        QString plegada = dir.filePath(QStringLiteral("Plegada.xls"));
        util::ExportarReport_Excel(plegada, grilla);
        const test::LibroLeido libroPlegado(plegada);
        QCOMPARE(libroPlegado.referencias(), (QStringList{"A1", "B1", "A2", "B2", "A3", "B3"}));
        QCOMPARE(libroPlegado.celda(QStringLiteral("A3")), QStringLiteral("s:Heno"));

        grilla.row(0)->setExpanded(true);
        QString abierta = dir.filePath(QStringLiteral("Abierta.xls"));
        util::ExportarReport_Excel(abierta, grilla);
        const test::LibroLeido libroAbierto(abierta);
        QCOMPARE(libroAbierto.celda(QStringLiteral("A3")), QStringLiteral("s:Silo de maíz"));
        QCOMPARE(libroAbierto.celda(QStringLiteral("B3")), QStringLiteral("n:1000"));
        QCOMPARE(libroAbierto.celda(QStringLiteral("A4")), QStringLiteral("s:Heno"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void sinFilasOColumnas_data()
    {
        QTest::addColumn<bool>("conColumnas");
        QTest::addColumn<QStringList>("referencias");
        QTest::newRow("columns, no rows") << true << QStringList{"A1", "B1"};
        QTest::newRow("rows, no columns") << false << QStringList{};
    }
    void sinFilasOColumnas()
    {
        QFETCH(bool, conColumnas);
        QFETCH(QStringList, referencias);
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QString archivo = dir.filePath(QStringLiteral("Vacio.xlsx"));
        ui::VistaGrilla grilla;
        if (conColumnas)
            grilla.columnas = {columna(QStringLiteral("Alimento"), 0), columna(QStringLiteral("Kilos"), 1)};
        else
            grilla.filas = {grupo(QStringLiteral("Grupo")), fila({QStringLiteral("x")})};

        util::ExportarReport_Excel(archivo, grilla);
        const test::LibroLeido libro(archivo);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.referencias(), referencias);
    }

    void nombreDelArchivo_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("xls ending replaced") << "Auditoria.xls" << "Auditoria.xlsx";
        QTest::newRow("upper-case xls ending") << "Consulta de Stock.XLS" << "Consulta de Stock.xlsx";
        QTest::newRow("no ending") << "Historial" << "Historial.xlsx";
        QTest::newRow("other ending kept") << "Historial.2024" << "Historial.2024.xlsx";
        QTest::newRow("xlsx kept") << "Reporte.xlsx" << "Reporte.xlsx";
    }
    void nombreDelArchivo()
    {
        QFETCH(QString, elegido);
        QFETCH(QString, escrito);
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QString archivo = dir.filePath(elegido);
        ui::VistaGrilla grilla;
        grilla.columnas = {columna(QStringLiteral("Alimento"), 0)};

        util::ExportarReport_Excel(archivo, grilla);
        QCOMPARE(archivo, dir.filePath(escrito));
        QCOMPARE(contenido(dir.path()), QStringList{escrito});
        QVERIFY(test::LibroLeido(archivo).error.isEmpty());
    }

    void reemplazaElArchivoAnterior()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QString archivo = dir.filePath(QStringLiteral("Auditoria.xlsx"));
        QFile anterior(archivo);
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.write("no es un libro");
        anterior.close();
        ui::VistaGrilla grilla;
        grilla.columnas = {columna(QStringLiteral("Usuario"), 0)};
        grilla.filas = {fila({QStringLiteral("admin")})};

        util::ExportarReport_Excel(archivo, grilla);
        const test::LibroLeido libro(archivo);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.celda(QStringLiteral("A2")), QStringLiteral("s:admin"));
        QCOMPARE(contenido(dir.path()), QStringList{QStringLiteral("Auditoria.xlsx")});
    }

    // A failure goes up with its number and words, and leaves the folder as it was.
    void fallo_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("previo");  // what is at the workbook's name before: "", "archivo", "carpeta"
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("error");   // %1: the workbook's name
        QTest::newRow("folder missing") << "no-existe/Auditoria.xls" << "" << QVariant(QStringLiteral("x"))
                                        << "Error 75 (No se puede crear el archivo \"%1\".)";
        QTest::newRow("value without a text, earlier file kept")
            << "Auditoria.xls" << "archivo" << QVariant(QPoint(1, 2)) << "Error 13 (Tipos no coinciden)";
        QTest::newRow("name taken by a folder") << "Auditoria.xls" << "carpeta" << QVariant(QStringLiteral("x"))
                                                << "Error 75 (No se puede crear el archivo \"%1\".)";
    }
    void fallo()
    {
        QFETCH(QString, elegido);
        QFETCH(QString, previo);
        QFETCH(QVariant, valor);
        QFETCH(QString, error);
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString libroXlsx = dir.filePath(elegido).replace(QStringLiteral(".xls"), QStringLiteral(".xlsx"));
        if (previo == u"archivo") {
            QFile f(libroXlsx);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        } else if (previo == u"carpeta") {
            QVERIFY(QDir().mkpath(libroXlsx));
        }
        const QStringList antes = contenido(dir.path());
        const int abiertos = archivosAbiertos();
        QString archivo = dir.filePath(elegido);
        ui::VistaGrilla grilla;
        grilla.columnas = {columna(QStringLiteral("Usuario"), 0)};
        grilla.filas = {fila({QStringLiteral("admin")}), fila({valor})};

        // The failure goes up whole, for the window that exported to tell; nothing is shown here.
        const std::optional<AppError> fallo = test::errorRaised([&] { util::ExportarReport_Excel(archivo, grilla); });
        QVERIFY(fallo);
        QCOMPARE(QStringLiteral("Error %1 (%2)").arg(fallo->number()).arg(fallo->description()),
                 error.contains(QLatin1String("%1")) ? error.arg(libroXlsx) : error);
        QCOMPARE(archivo, dir.filePath(elegido));  // the caller's name is left as it was
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(contenido(dir.path()), antes);
        QCOMPARE(archivosAbiertos(), abiertos);  // nothing of the abandoned workbook is kept open
        if (previo == u"archivo")
            QCOMPARE(leer(libroXlsx), QByteArray("anterior"));
    }
};

QTEST_MAIN(TestExcel)
#include "tst_excel.moc"

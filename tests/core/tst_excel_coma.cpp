#include <clocale>
#include <cstdio>
#include <thread>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/Exportar_Excel.h"
#include "platform/db/Recordset.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Reads the first worksheet with openpyxl, a spreadsheet reader that is not ours, and
// gives each cell that holds a value as [kind, value]: "n" a number, "d" a date or
// time (ISO text), "b" a boolean, "s" a text.
constexpr char kLector[] = R"(
import datetime, json, sys
import openpyxl
hoja = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
celdas = {}
for fila in hoja.iter_rows():
    for celda in fila:
        v = celda.value
        if v is None:
            continue
        if isinstance(v, bool):
            celdas[celda.coordinate] = ["b", v]
        elif isinstance(v, (int, float)):
            celdas[celda.coordinate] = ["n", v]
        elif isinstance(v, (datetime.date, datetime.time)):
            celdas[celda.coordinate] = ["d", v.isoformat()]
        else:
            celdas[celda.coordinate] = ["s", str(v)]
print(json.dumps(celdas))
)";

struct Leido {
    QString error;  // empty when the reader opened the workbook
    QJsonObject celdas;
};

Leido leerConOpenpyxl(const QString& ruta)
{
    QProcess python;
    python.start(QStringLiteral(PYTHON3), {QStringLiteral("-c"), QString::fromUtf8(kLector), ruta});
    Leido leido;
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        leido.error = QStringLiteral("openpyxl (python3-openpyxl, which scripts/install-deps installs) did not "
                                     "read the workbook: ")
            + python.errorString() + u'\n' + QString::fromUtf8(python.readAllStandardError());
        return leido;
    }
    leido.celdas = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    return leido;
}

QString conPrintf(double numero)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", numero);
    return QString::fromLatin1(texto);
}

QJsonArray celda(const Leido& leido, const QString& referencia)
{
    return leido.celdas.value(referencia).toArray();
}

}  // namespace

// A workbook written where the C library's numbers take a decimal comma (as the program
// runs on an Argentine desktop) is read by a spreadsheet with every number as written.
class TestExcelComa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(std::setlocale(LC_NUMERIC, "es_AR.UTF-8"),
                 "the locale es_AR.UTF-8 is missing: scripts/install-deps generates it");
        QCOMPARE(conPrintf(2.5), QStringLiteral("2,5"));
    }

    void numerosEnLaFormaDelArchivo()
    {
        std::vector<QVariant> valores;
        const int filas = 40;  // rows the writer sends on while later ones are written
        for (int i = 0; i < filas; ++i)
            valores.insert(valores.end(), {QStringLiteral("Corral %1").arg(i), -2.2 - i, 1234.5678 * i,
                                           QDateTime(QDate(2024, 2, 1), QTime(18, 0, 30)), 0.125});
        const db::Recordset tabla({QStringLiteral("Corral"), QStringLiteral("Kg"), QStringLiteral("Stock MS"),
                                   QStringLiteral("Registro"), QStringLiteral("Porcentaje")},
                                  valores);
        test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Consumo.xlsx"));

        core::Exportar_Excel(ruta, tabla, QStringLiteral("Hoja1"), QStringLiteral("Consumo"), QStringLiteral("Rodeo Norte"),
                             QString());
        QVERIFY(dialogs.shown.isEmpty());

        const Leido leido = leerConOpenpyxl(ruta);
        QVERIFY2(leido.error.isEmpty(), qPrintable(leido.error));
        QCOMPARE(celda(leido, QStringLiteral("A5")), (QJsonArray{"s", "Corral 0"}));
        QCOMPARE(celda(leido, QStringLiteral("D5")), (QJsonArray{"d", "2024-02-01T18:00:30"}));
        for (int i = 0; i < filas; ++i) {
            const QString fila = QString::number(5 + i);
            const double esperados[] = {-2.2 - i, 1234.5678 * i, 0.125};
            const QString columnas[] = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")};
            for (int c = 0; c < 3; ++c) {
                const QJsonArray leida = celda(leido, columnas[c] + fila);
                QCOMPARE(leida.at(0).toString(), QStringLiteral("n"));
                QCOMPARE(leida.at(1).toDouble(), esperados[c]);
            }
        }

        // The program's own numbers keep the desktop's form, on this thread and the others.
        QCOMPARE(conPrintf(2.5), QStringLiteral("2,5"));
        QString otroHilo;
        std::thread([&otroHilo] { otroHilo = conPrintf(2.5); }).join();
        QCOMPARE(otroHilo, QStringLiteral("2,5"));
    }
};

QTEST_MAIN(TestExcelComa)
#include "tst_excel_coma.moc"

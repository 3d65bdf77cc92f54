/*
 * Reads back what a PDF says by running pdftotext, and makes such a PDF from a print preview.
 * textoPdf and palabrasPdf both go through ejecutar, which answers a failure with an empty text,
 * so a test sees no text or no words instead of an error. palabrasEncimadas works on the list that
 * palabrasPdf returns and needs its boxes and page numbers. imprimirVistaPreviaEn only schedules
 * its work, so it is called before the code that opens the preview.
 */
#include "support/Pdf.h"

#include <algorithm>
#include <tuple>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTimer>

namespace forrax::test {

namespace {

QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // A program that cannot be started, takes over 60 seconds or exits with an error code gives an
    // empty text.
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return {};
    // Ligatures ("\uFB01") read as the letters they join.
    QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
    // Compatibility normalization splits each of the seven signs, so that U+FB01 becomes "fi" and
    // a search for the plain word finds it.
    for (char16_t ligadura = 0xFB00; ligadura <= 0xFB06; ++ligadura)
        texto.replace(QChar(ligadura), QString(QChar(ligadura)).normalized(QString::NormalizationForm_KC));
    return texto;
}

}  // namespace

QString textoPdf(const QString& archivo)
{
    return ejecutar(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), archivo, QStringLiteral("-") });
}

QVector<PalabraPdf> palabrasPdf(const QString& archivo)
{
    const QString html
        = ejecutar(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), archivo, QStringLiteral("-") });
    // A match is either a page tag, with group 1 filled, or a word, with groups 2 to 6. Matches
    // come in file order, so a word belongs to the last page tag seen.
    static const QRegularExpression marca(
        QStringLiteral("<page width=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<PalabraPdf> palabras;
    int pagina = 0;
    double ancho = 0;
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++pagina;
            ancho = m.captured(1).toDouble();
            continue;
        }
        const QPointF desde(m.captured(2).toDouble(), m.captured(3).toDouble());
        const QPointF hasta(m.captured(4).toDouble(), m.captured(5).toDouble());
        // The word is still escaped as HTML here; reading it as a fragment turns "&amp;amp;" back
        // into "&".
        palabras.append(
            { pagina, QRectF(desde, hasta), QTextDocumentFragment::fromHtml(m.captured(6)).toPlainText(), ancho });
    }
    return palabras;
}

QStringList palabrasEncimadas(const QVector<PalabraPdf>& palabras)
{
    // Words on one line may stand a hair apart in height (a text of several lines
    // centred beside one of a single line), so lines are told by a tolerance, not by
    // sorting on the height.
    QVector<PalabraPdf> orden = palabras;
    // Sorting by page and then left edge means that orden[j] never starts to the left of orden[i],
    // and that the inner loop can stop at the first word of another page.
    std::sort(orden.begin(), orden.end(), [](const PalabraPdf& a, const PalabraPdf& b) {
        return std::tuple(a.pagina, a.caja.left()) < std::tuple(b.pagina, b.caja.left());
    });
    QStringList encimadas;
    for (int i = 0; i < orden.size(); ++i)
        for (int j = i + 1; j < orden.size() && orden[j].pagina == orden[i].pagina; ++j) {
            const PalabraPdf& antes = orden[i];
            const PalabraPdf& p = orden[j];
            // If a word spans 50 to 90, one at the same height starting at 85 is reported, since
            // 85 < 89.9; one starting at 89.95 is taken as touching. All pairs are compared, so a
            // long word can appear several times.
            if (qAbs(p.caja.top() - antes.caja.top()) < 0.1 && p.caja.left() < antes.caja.right() - 0.1)
                encimadas.append(antes.texto + QLatin1Char('|') + p.texto);
        }
    return encimadas;
}

void imprimirVistaPreviaEn(const QString& archivo)
{
    // The timer fires once an event loop runs, which is the preview's own modal loop. The path is
    // captured by copy because this function has returned by then.
    QTimer::singleShot(0, [archivo] {
        auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(archivo);
        dialogo->findChild<QPrintPreviewWidget*>()->print();
        // Ends the modal loop, so the code that opened the preview goes on.
        dialogo->reject();
    });
}

}  // namespace forrax::test

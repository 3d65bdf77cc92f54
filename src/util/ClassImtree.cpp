#include "util/ClassImtree.h"

#include <QDate>
#include <QGuiApplication>
#include <QPrinter>
#include <QTime>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/print/ImpresionHoja.h"
#include "platform/print/ImpresionTrabajo.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::util {

namespace {

constexpr double kSangria = 200;
constexpr double kTrazo = 100;
constexpr int kTamanoPie = 6;
// The footer stands this many of its own lines above the foot of the page.
constexpr double kLineasPie = 6;

QFont conTamano(QFont fuente, qint16 tamano, bool negrita)
{
    fuente.setPointSize(tamano == 0 ? 8 : tamano);
    fuente.setBold(negrita);
    return fuente;
}

QFont fuentePie(QFont fuente)
{
    fuente.setPointSize(kTamanoPie);
    return fuente;
}

double altoPie(const print::ImpresionHoja& hoja)
{
    return kLineasPie * hoja.TextHeight(QStringLiteral("Footer"), fuentePie(hoja.Font()));
}

}  // namespace

// Where the connector of the previous sibling ended; no page before the first.
struct ClassImtree::Linea {
    double y = 0;
    int pagina = 0;
};

ClassImtree::ClassImtree(QObject* parent)
    : QObject(parent)
{
}

ui::Registro* ClassImtree::nodoInicial() const
{
    if (!tvwToPrint)
        return nullptr;
    if (PrintStyle == 1)
        return tvwToPrint->records().at(0);
    if (PrintStyle == 2 && tvwToPrint->focusedRow())
        return tvwToPrint->focusedRow()->record();
    return nullptr;
}

QString ClassImtree::texto(const ui::Registro& nodo) const
{
    const ui::Columna* arbol = tvwToPrint->datos().treeColumn();
    const ui::Item* item = nodo.item(arbol ? arbol->itemIndex() : 0);
    return item ? item->text() : QString();
}

void ClassImtree::PrintTvw(QPrinter& printer)
{
    ui::Registro* inicio = nodoInicial();
    // Checked before the job begins, so that no empty document is left behind.
    if (!inicio)
        throw AppError(91, QStringLiteral("No hay ningún registro para imprimir"));
    print::ImpresionTrabajo trabajo(printer);
    print::ImpresionHoja hoja(trabajo.painter());
    hoja.setFont(QGuiApplication::font());

    titulo(hoja, Title, TitleFontSize, TitleFontBold);
    titulo(hoja, SecondTitle, SecondTitleFontSize, SecondTitleFontBold);
    if (!Title.isEmpty() || !SecondTitle.isEmpty()) {
        hoja.Print(QString());
        hoja.Print(QString());
    }
    pie(hoja);

    hoja.setFont(conTamano(hoja.Font(), FontSize, FontBold));
    linea(hoja, *inicio, 0, nullptr);
    emit ProcessingTreeView();
    hijos(hoja, *inicio, kSangria);
    // The first record's followers are the other top records; a focused record is printed alone.
    if (PrintStyle == 1) {
        const ui::ListaRegistros& raices = tvwToPrint->records();
        for (int i = inicio->index() + 1; i < raices.count(); ++i) {
            linea(hoja, *raices.at(i), 0, nullptr);
            hijos(hoja, *raices.at(i), kSangria);
        }
    }
    emit SendingToPrinter();
    trabajo.terminar();
    emit PrintJobComplete();
}

void ClassImtree::titulo(print::ImpresionHoja& hoja, const QString& texto, qint16 tamano, bool negrita)
{
    if (texto.isEmpty())
        return;
    hoja.setFont(conTamano(hoja.Font(), tamano, negrita));
    hoja.CurrentX = (hoja.ScaleWidth() - hoja.TextWidth(texto, hoja.Font())) / 2;
    hoja.Print(texto);
}

void ClassImtree::hijos(print::ImpresionHoja& hoja, const ui::Registro& padre, double sangria)
{
    const ui::ListaRegistros* lista = padre.childrenIfAny();
    if (!lista)
        return;
    Linea hermano;
    for (int i = 0; i < lista->count(); ++i) {
        linea(hoja, *lista->at(i), sangria, &hermano);
        hijos(hoja, *lista->at(i), sangria + kSangria);
    }
}

void ClassImtree::linea(print::ImpresionHoja& hoja, const ui::Registro& nodo, double sangria, Linea* hermano)
{
    const QString t = texto(nodo);
    const bool conectado = hermano && (ConnectorStyle == 1 || ConnectorStyle == 2);
    const double arriba = conectado ? kTrazo : 0;
    const double alto = hoja.TextHeight(t);
    // A line that would reach the foot of the page (or its footer) opens the next page;
    // one taller than a page is printed at the top all the same.
    if (hoja.CurrentY > 0 && hoja.CurrentY + arriba + alto > limite(hoja) && hoja.NewPage())
        pie(hoja);
    if (conectado) {
        const double y = hoja.CurrentY;
        const double medio = y + arriba + alto / 2;
        if (ConnectorStyle == 1) {
            // The stroke joins the previous sibling's, or starts at the top of the page
            // when a page break came between them.
            const double desde = hermano->pagina == 0 ? y : hermano->pagina == hoja.Page() ? hermano->y : 0;
            hoja.Line(sangria, desde, sangria, medio);
            hoja.Line(sangria, medio, sangria + kTrazo, medio);
        }
        *hermano = Linea { medio, hoja.Page() };
        hoja.CurrentX = sangria + kTrazo;
        hoja.CurrentY = y + arriba;
    }
    hoja.Print(t);
}

double ClassImtree::limite(const print::ImpresionHoja& hoja) const
{
    return PrintFooter ? hoja.ScaleHeight() - altoPie(hoja) : hoja.ScaleHeight();
}

// Date at the left, time at the right and the page number in the middle, in small
// print; the position and font are left as they were.
void ClassImtree::pie(print::ImpresionHoja& hoja)
{
    if (!PrintFooter)
        return;
    const double y = hoja.CurrentY;
    const QFont anterior = hoja.Font();
    const double arriba = hoja.ScaleHeight() - altoPie(hoja);
    hoja.setFont(fuentePie(anterior));
    const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString pagina = QStringLiteral("-Page %1-").arg(hoja.Page());
    const struct {
        QString texto;
        double x;
    } partes[] = {
        { core::formatoFecha(QDate::currentDate()), 0 },
        { hora, hoja.ScaleWidth() - 2.5 * hoja.TextWidth(hora, hoja.Font()) },
        { pagina, (hoja.ScaleWidth() - hoja.TextWidth(pagina, hoja.Font())) / 2 },
    };
    for (const auto& parte : partes) {
        hoja.CurrentX = parte.x;
        hoja.CurrentY = arriba;
        hoja.Print(parte.texto);
    }
    hoja.setFont(anterior);
    hoja.CurrentY = y;
}

}  // namespace forrax::util

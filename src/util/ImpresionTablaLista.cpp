#include "util/ImpresionTablaLista.h"

#include <algorithm>
#include <cmath>

#include "platform/print/ImpresionHoja.h"
#include "util/ImpresionAjuste.h"
#include "util/clsTablePrintL.h"

namespace forrax::util {

namespace {

constexpr double kMargenCelda = 60;
constexpr double kMargenFila = 30;
// Each level of a tree moves the texts of the first column right.
const QString kSangria = QStringLiteral("   ");

// A column of push buttons (a delete button on every row, say) is something to click
// on screen: no row shows a text in it, and some row a button.
bool deBotones(const ui::VistaGrilla& lista, int item)
{
    bool boton = false;
    for (const QVector<ui::FilaMostrada>* filas : {&lista.filas, &lista.resumen})
        for (const ui::FilaMostrada& fila : *filas) {
            if (fila.esGrupo)
                continue;
            if (!fila.textos.value(item).trimmed().isEmpty())
                return false;
            boton = boton || fila.botones.value(item);
        }
    return boton;
}

// The shown columns by their place in the header, left to right. A column the grid
// gives no width is not seen on screen, and not printed either; nor is a column of
// buttons.
QVector<int> columnasMostradas(const ui::VistaGrilla& lista)
{
    QVector<int> mostradas;
    for (int i = 0; i < lista.columnas.size(); ++i)
        if (lista.columnas[i].visible && lista.columnas[i].ancho > 0 && !deBotones(lista, lista.columnas[i].itemIndex))
            mostradas.append(i);
    std::stable_sort(mostradas.begin(), mostradas.end(),
                     [&lista](int a, int b) { return lista.columnas[a].posicion < lista.columnas[b].posicion; });
    return mostradas;
}

// A check box shown in a cell is printed as a box before its text.
QString conCasilla(const QString& texto, qint8 casilla)
{
    if (casilla < 0)
        return texto;
    const QString caja = casilla > 0 ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
    return texto.isEmpty() ? caja : caja + QLatin1Char(' ') + texto;
}

int alineacionTabla(Qt::Alignment alineacion)
{
    if (alineacion & Qt::AlignRight)
        return 2;
    if (alineacion & Qt::AlignHCenter)
        return 1;
    return 0;
}

// Spaces that, in the list's font, are as wide as an icon and a little more.
QString espaciosIcono(const QVector<QPixmap>& iconos, const QFont& fuente, const print::ImpresionHoja& hoja)
{
    for (const QPixmap& icono : iconos) {
        if (icono.isNull())
            continue;
        const double espacio = hoja.TextWidth(QStringLiteral(" "), fuente);
        const int cuantos = espacio > 0 ? int(std::floor(print::anchoTwips(icono) / espacio)) + 2 : 2;
        return QString(cuantos, QLatin1Char(' '));
    }
    return {};
}

}  // namespace

void Copiar_ListView_A_Tabla(clsTablePrintL& tabla, const ui::VistaGrilla& lista, const QFont& fuente,
                             double anchoAjuste, const QVector<QPixmap>& iconos, const print::ImpresionHoja& hoja,
                             double anchoPagina)
{
    const QVector<int> columnas = columnasMostradas(lista);
    // The summary records follow the rows, as the grid shows them below.
    const int filas = int(lista.filas.size() + lista.resumen.size());
    tabla.HasFooter = !lista.pie.isEmpty();
    tabla.setRows(filas);
    tabla.setCols(int(columnas.size()));
    tabla.setHeaderRows(1);

    const QString espacios = espaciosIcono(iconos, fuente, hoja);
    tabla.LineThickness = 1;
    tabla.HeaderLineThickness = 2 * tabla.LineThickness;
    tabla.CellXOffset = kMargenCelda;
    tabla.CellYOffset = kMargenFila;
    tabla.CenterMergedHeader = false;
    tabla.ResizeCellsToPicHeight = true;
    tabla.PrintHeaderOnEveryPage = true;
    tabla.setFontMatrix(-1, -1, fuente);
    tabla.setHeaderFont(-1, -1, fuente);
    tabla.setFooterFont(-1, fuente);

    QVector<double> propios;
    for (int c = 0; c < columnas.size(); ++c) {
        const ui::ColumnaMostrada& columna = lista.columnas[columnas[c]];
        tabla.setColAlignment(c, alineacionTabla(columna.alineacion));
        tabla.setHeaderText(0, c, columna.caption);
        tabla.setFooterText(c, lista.pie.value(columnas[c]));
        propios.append(columna.ancho * print::ImpresionHoja::kTwipsPorPixelPantalla);
        tabla.setColWidth(c, propios.last());
    }

    QFont negrita = fuente;
    negrita.setBold(true);
    for (int r = 0; r < filas; ++r) {
        const ui::FilaMostrada& fila = r < lista.filas.size() ? lista.filas[r] : lista.resumen[r - lista.filas.size()];
        const QString sangria = kSangria.repeated(fila.nivel);
        if (fila.esGrupo) {
            tabla.setTextMatrix(r, -1, sangria + fila.caption);
            tabla.setMergeRow(r, true);
            if (fila.negrita)
                tabla.setFontMatrix(r, -1, negrita);
            continue;
        }
        for (int c = 0; c < columnas.size(); ++c) {
            const int item = lista.columnas[columnas[c]].itemIndex;
            tabla.setTextMatrix(r, c, conCasilla(fila.textos.value(item), fila.casillas.value(item, -1)));
            // A record says which of its items are bold; a row without that list is bold all through or not at all.
            if (fila.negritas.isEmpty() ? fila.negrita : fila.negritas.value(item))
                tabla.setFontMatrix(r, c, negrita);
        }
        tabla.setTextMatrix(r, 0, espacios + sangria + tabla.TextMatrix(r, 0));
        if (!espacios.isEmpty() && !iconos.value(r).isNull())
            tabla.setPictureMatrix(r, 0, iconos[r]);
    }

    if (anchoAjuste > 0)
        ajustarTabla(tabla, propios, anchoAjuste, true, hoja);
    else if (anchoPagina > 0)
        ajustarTabla(tabla, propios, anchoPagina, false, hoja);
}

}  // namespace forrax::util

/*
 * Translates between the text shown in the herd window's grids and the values the calculations
 * use. Cells hold formatted text, so numbers are parsed on the way out and formatted to two
 * decimals on the way in. Choice columns pair a caption with an id, and the lookups here go both
 * ways between them. Bunk readings can be taken with blanks as 0 or with blanks kept apart,
 * depending on whether the caller must tell "not read" from zero.
 */
#include "herds/FrmRodeosGrillas.h"

#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "herds/GrillaRodeos.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds::frm_rodeos {

const ui::WindowErrors& errores()
{
    static const ui::WindowErrors e(QStringLiteral("FrmRodeos"));
    return e;
}

// An empty message stands for text that is not a number, which has its own shared warning;
// `titulo` is then not used.
void avisar(const Rechazo& rechazo, const QString& titulo)
{
    if (rechazo.mensaje.isEmpty())
        core::avisarSoloNumeros();
    else
        dialogs().warning(rechazo.mensaje, titulo);
}

void armarColumnas(ui::ReportGrid& g, std::initializer_list<DefColumna> columnas)
{
    g.clearColumns();
    g.clearRecords();
    for (const DefColumna& c : columnas) {
        ui::Columna* columna = g.addColumn(c.item, QString::fromUtf8(c.caption), c.ancho);
        columna->setEditable(c.editable);
        columna->setAlignment(c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        columna->setVisible(c.visible);
    }
}

void llenarOpciones(ui::Columna* columna, const QVector<Opcion>& opciones)
{
    // Cleared first so that refilling a column does not repeat its choices.
    columna->clearChoices();
    for (const Opcion& o : opciones)
        columna->addChoice(o.descripcion, o.id);
    columna->setDropDownButton(true);
}

// The id of the choice the cell now shows; 0 when the text is none of them.
qint64 idElegido(const ui::Columna* columna, const QString& texto)
{
    for (const ui::OpcionLista& o : columna->choices())
        if (o.caption == texto)
            return o.data.toLongLong();
    return 0;
}

// The reverse of `idElegido`; an id no longer among the choices still gets a visible name instead
// of a blank.
QString nombreDe(const ui::Columna* columna, qint64 id)
{
    for (const ui::OpcionLista& o : columna->choices())
        if (o.data.toLongLong() == id)
            return o.caption;
    return QStringLiteral("Inexistente");
}

// Blank or unreadable text counts as 0, so callers can calculate without checking.
double numero(const ui::Registro* r, int item)
{
    return core::leerNumeroTecleado(r->item(item)->text()).value_or(0);
}

QString dos(double valor)
{
    return core::formatoNumero(valor, 2);
}

// Returns a separate list of pointers, so later additions or removals in the grid do not change
// it.
QVector<ui::Registro*> registros(const ui::ReportGrid& g)
{
    QVector<ui::Registro*> r;
    for (int i = 0; i < g.records().count(); ++i)
        r.push_back(g.records().at(i));
    return r;
}

LecturaRodeo lecturaDe(const ui::Registro* r)
{
    return {r->item(col_lecturas::IdEscenario)->value().toLongLong(), numero(r, col_lecturas::KgCab),
            numero(r, col_lecturas::Lectura)};
}

namespace {

// "" and "  " give no value, while "0" gives 0.
std::optional<double> numeroOVacio(const ui::Registro* r, int item)
{
    const QString texto = r->item(item)->text();
    return texto.trimmed().isEmpty() ? std::nullopt : std::optional<double>(numero(r, item));
}

}  // namespace

LecturaComedero lecturaEditada(const ui::Registro* r)
{
    LecturaComedero l;
    l.escenario = r->item(col_lecturas::IdEscenario)->value().toLongLong();
    l.kgcab = numeroOVacio(r, col_lecturas::KgCab);
    l.porc = numeroOVacio(r, col_lecturas::Lectura);
    return l;
}

// Missing values are written as zero, so a row shown this way no longer reads back as blank.
void mostrarLectura(ui::Registro* r, const LecturaComedero& lectura)
{
    r->item(col_lecturas::KgCab)->setValue(dos(lectura.kgcab.value_or(0)));
    r->item(col_lecturas::Lectura)->setValue(dos(lectura.porc.value_or(0)));
    r->item(col_lecturas::Final)->setValue(dos(kgFinal(lectura)));
}

// Tests only that the cells are filled, not their value: a reading of 0 is complete, but a row
// without a scenario is not.
bool lecturaCompleta(const ui::Registro* r)
{
    return r->item(col_lecturas::IdEscenario)->value().toLongLong() != 0 &&
           !r->item(col_lecturas::KgCab)->text().trimmed().isEmpty() &&
           !r->item(col_lecturas::Lectura)->text().trimmed().isEmpty();
}

}  // namespace forrax::herds::frm_rodeos

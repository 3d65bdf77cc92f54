// The composition grid of FrmConcentrados: its rows are FilaDetalle in the order shown,
// and every rule they follow is in EdicionComposicion and ComposicionConcentrado.

#include <algorithm>

#include <QLineEdit>
#include <QPair>
#include <QStyle>

#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/Concentrados.h"
#include "feeds/EdicionComposicion.h"
#include "feeds/FrmConcentrados.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::feeds {

namespace {

// Each value is both a column index and the position of the item in its record, so this order must
// match the items nuevoRegistro adds. kOrden is 9 and must stay last, since kColumnasDetalle is
// taken from it and comes to 10.
enum ColumnaDetalle { kId, kAlimento, kProporcion, kKgMs, kPrecio, kCosto, kMarca, kMateriaSeca, kTalCual, kOrden };
// This icon number and kIconoInsertar follow the order of the list given to setIcons: the bin
// first, the blank file second.
constexpr int kIconoQuitar = 1;
// The price lookup of a composition has always named the diets window in its error
// text; the program's own wording, kept on purpose.
const ui::WindowErrors kErroresDePrecio(QStringLiteral("FrmDietas"));
constexpr int kIconoInsertar = 2;
constexpr int kColumnasDetalle = kOrden + 1;

// No value becomes a null QVariant, which keeps an empty cell apart from a real 0; opcional turns
// it back.
QVariant valor(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

std::optional<double> opcional(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QString dosDecimales(const std::optional<double>& v)
{
    return v ? core::formatoNumero(*v, 2) : QString();
}

// A number taken back from a cell is the one it shows, as the locale writes it: the
// costs and the price per kilogram follow the figures the user sees. None when empty.
std::optional<double> mostrado(const ui::Registro& r, int columna)
{
    // The caption has two decimals, so a proportion of 12.346 is shown as 12.35 and comes back as
    // 12.35.
    return core::leerNumero(r.item(columna)->text());
}

// Proportion, dry kilograms and price come from the shown text, but dry matter and kgTalCual come
// from the stored value, because escribirRegistro gives those cells an empty caption. The cost is
// not read, since it is worked out from the row each time it is written.
FilaDetalle leerRegistro(const ui::Registro& r)
{
    FilaDetalle f;
    f.idAlimento = r.item(kId)->value().toLongLong();
    f.nombre = r.item(kAlimento)->value().toString();
    f.proporcion = mostrado(r, kProporcion);
    f.kgMateriaSeca = mostrado(r, kKgMs);
    // A row without a feed shows no price, and its blank text reads back as 0.
    f.precio = mostrado(r, kPrecio).value_or(0);
    f.materiaSeca = r.item(kMateriaSeca)->value().toDouble();
    f.kgTalCual = opcional(r.item(kTalCual)->value());
    f.orden = r.item(kOrden)->value().toInt();
    return f;
}

// Writes all the cells of a row, each with a value and a caption, and is the counterpart of
// leerRegistro: a field added to one has to be added to the other. The record must already have
// its items from nuevoRegistro.
void escribirRegistro(ui::Registro& r, const FilaDetalle& f)
{
    // Id 0 means the row has no feed yet; its id and price are then shown blank instead of as
    // zeros.
    const bool conAlimento = f.idAlimento != 0;
    auto poner = [&r](int i, const QVariant& v, const QString& texto) {
        r.item(i)->setValue(v);
        r.item(i)->setCaption(texto);
    };
    poner(kId, f.idAlimento, conAlimento ? QString::number(f.idAlimento) : QString());
    poner(kAlimento, f.nombre, f.nombre);
    poner(kProporcion, valor(f.proporcion), dosDecimales(f.proporcion));
    poner(kKgMs, valor(f.kgMateriaSeca), dosDecimales(f.kgMateriaSeca));
    poner(kPrecio, f.precio, conAlimento ? core::formatoNumero(f.precio, 2) : QString());
    poner(kCosto, costo(f), core::formatoNumero(costo(f), 2));
    poner(kMarca, conAlimento ? QStringLiteral("A") : QString(), conAlimento ? QStringLiteral("A") : QString());
    // These two cells hold the row's buttons; their values stay out of sight.
    poner(kMateriaSeca, f.materiaSeca, QString());
    poner(kTalCual, valor(f.kgTalCual), QString());
    poner(kOrden, f.orden, QString::number(f.orden));
}

void nuevoRegistro(ui::Registro& r)
{
    for (int i = 0; i < kColumnasDetalle; ++i)
        r.addItem();
    // The buttons sit in these two cells, and alBotonDetalle tells them apart by column, so moving
    // one means changing that method too.
    r.item(kMateriaSeca)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
    r.item(kTalCual)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
}

}  // namespace

void FrmConcentrados::armarColumnasDetalle()
{
    ui::ReportGrid& g = *ReportDetalle;
    g.applyStandardLook();
    g.setAllowEdit(true);
    g.setFooterVisible(true);
    g.setIcons({style()->standardIcon(QStyle::SP_TrashIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    g.addColumn(kId, QStringLiteral("ID"), 30)->setVisible(false);
    ui::Columna* alimento = g.addColumn(kAlimento, QStringLiteral("Alimento"), 100);
    alimento->setEditable(true);
    alimento->setDropDownButton(true);
    const QVector<QPair<int, QString>> numeros = {{kProporcion, QStringLiteral("Proporcion TC")},
                                                  {kKgMs, QStringLiteral("Kg MS")},
                                                  {kPrecio, QStringLiteral("Precio")}};
    for (const auto& [i, caption] : numeros) {
        ui::Columna* c = g.addColumn(i, caption, 40);
        c->setAlignment(Qt::AlignRight);
        c->setFooterAlignment(Qt::AlignRight);
        // The price comes from the chosen feed and is not typed, so of the three number columns
        // only the other two can be edited.
        c->setEditable(i != kPrecio);
    }
    g.addColumn(kCosto, QString(), 40)->setVisible(false);
    g.addColumn(kMarca, QString(), 40)->setVisible(false);
    g.addColumn(kMateriaSeca, QString(), 12, false);
    g.addColumn(kTalCual, QString(), 12, false);
    // Hidden, yet it decides the order of the rows, as reconstruirDetalle sorts by it.
    g.addColumn(kOrden, QStringLiteral("orden"), 10)->setVisible(false);

    connect(&g, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                alCambiarDetalle(fila, columna, cambio);
            });
    connect(&g, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, int) { alBotonDetalle(fila, columna); });
}

// The feeds the "Alimento" list offers, read again each time a composition is shown.
void FrmConcentrados::cargarAlimentosDetalle()
{
    ui::Columna* alimento = ReportDetalle->column(kAlimento);
    // Without this, each new reading would add the same feeds again below the former ones.
    alimento->clearChoices();
    for (const AlimentoElegible& a : alimentosElegibles(core::conexion()))
        alimento->addChoice(a.descripcion, a.id);
    // With no feeds to offer, the list still shows one line that says so. It carries id 0, the id
    // of a row without a feed.
    if (alimento->choices().isEmpty())
        alimento->addChoice(QStringLiteral("No Existen Alimentos"), 0);
}

void FrmConcentrados::Setear_Reports()
{
    try {
        cargarAlimentosDetalle();
        // Comes after the feeds are read, so when that reading fails the grid keeps its former
        // rows and the user sees the error.
        reconstruirDetalle(composicionNueva());
    } catch (const AppError& e) {
        ui::WindowErrors(this).show(e, QStringLiteral("Setear_Reports"));
    }
}

void FrmConcentrados::Arrange(int columna)
{
    // The former sort column goes first; otherwise the new one would be added to it instead of
    // replacing it.
    ReportDetalle->clearSortOrder();
    ReportDetalle->addSortColumn(ReportDetalle->column(columna));
    ReportDetalle->populate();
}

// Goes through the rows as shown, not the record list, and skips rows that have no record.
// filasDetalle is built from this list, so an index found in one is valid in the other; the edit,
// button and move handlers all depend on that.
QVector<ui::Registro*> FrmConcentrados::registrosDetalle() const
{
    QVector<ui::Registro*> registros;
    for (const auto& fila : ReportDetalle->rows())
        if (fila->record())
            registros << fila->record();
    return registros;
}

QVector<FilaDetalle> FrmConcentrados::filasDetalle() const
{
    QVector<FilaDetalle> filas;
    for (const ui::Registro* r : registrosDetalle())
        filas << leerRegistro(*r);
    return filas;
}

// The same rows, changed in place: the grid keeps its selection and its current cell.
void FrmConcentrados::escribirDetalle(const QVector<FilaDetalle>& filas)
{
    // filas must hold the same rows, in the same number and order, as the grid does now, because
    // they are matched by position. When rows are added, removed or moved, use reconstruirDetalle.
    const QVector<ui::Registro*> registros = registrosDetalle();
    for (int i = 0; i < filas.size(); ++i)
        escribirRegistro(*registros[i], filas[i]);
    ReportDetalle->redraw();
    actualizarPrecio();
}

// Rows added, removed or moved: the grid is made again in their order.
void FrmConcentrados::reconstruirDetalle(const QVector<FilaDetalle>& filas)
{
    // Records are discarded and made again, so no row or record pointer obtained earlier may be
    // used after this call; callers work with indexes instead.
    ReportDetalle->clearRecords();
    for (const FilaDetalle& f : filas) {
        ui::Registro* r = ReportDetalle->records().add();
        nuevoRegistro(*r);
        escribirRegistro(*r, f);
    }
    // The rows end up in the order of their orden field, whatever their place in filas. This has
    // to precede actualizarPrecio, which reads the rows of the grid.
    Arrange(kOrden);
    actualizarPrecio();
}

// Works out totals, footers and price afresh from the grid. It runs after each rewrite of the rows
// and whenever the added percentage changes, so nothing else needs to keep a running total.
void FrmConcentrados::actualizarPrecio()
{
    const TotalesComposicion t = totales(filasDetalle());
    ReportDetalle->column(kProporcion)->setFooterText(core::formatoNumero(t.proporcion, 2));
    ReportDetalle->column(kKgMs)->setFooterText(core::formatoNumero(t.kgMateriaSeca, 2));
    const std::optional<double> adicionado =
        core::leerNumeroTecleado(TxtAdicionado->text(), core::MarcaTecleada::PuntoDecimal);
    // A percentage that cannot be read gives no price, and precioPorKilo may give none either; in
    // both cases the box shows "0". Otherwise the price has three decimals, one more than the
    // grid.
    const std::optional<double> precio = adicionado ? precioPorKilo(t, *adicionado) : std::nullopt;
    TxtPrecio->setText(precio ? core::formatoNumero(*precio, 3) : QStringLiteral("0"));
}

void FrmConcentrados::alCambiarDetalle(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    // The window writes the whole row itself; the grid stores nothing of its own.
    cambio.cancel = true;
    QVector<FilaDetalle> filas = filasDetalle();
    // The row is found again by its record, since filas holds copies that know nothing of the
    // grid. A row without a place in the list gives -1 and is ignored.
    const int i = int(registrosDetalle().indexOf(fila->record()));
    if (i < 0)
        return;
    const QString texto = cambio.newValue.toString();
    if (columna->itemIndex() == kAlimento) {
        const auto& opciones = columna->choices();
        const auto opcion = std::find_if(opciones.begin(), opciones.end(),
                                         [&texto](const ui::OpcionLista& o) { return o.caption == texto; });
        // A name typed that the list does not offer is not a feed.
        if (opcion == opciones.end())
            return;
        QVector<AppError> fallas;
        try {
            // Changes filas, not the grid. If it throws, the method returns before escribirDetalle
            // and the grid keeps its content; failures gathered in fallas are only reported, and
            // the rows are still written.
            if (elegirAlimento(core::conexion(), filas, i, opcion->data.toLongLong(), texto, fallas) ==
                EleccionAlimento::Repetida)
                dialogs().message(QStringLiteral("Ya existe este alimento en la grilla"),
                                  QStringLiteral("Alimento ya esta agregado"), MsgIcon::Warning);
        } catch (const AppError& e) {
            kErroresDePrecio.show(e, QStringLiteral("Buscar_Precio_C"));
            return;
        }
        mostrarFallasPrecio(fallas);
    } else if (columna->itemIndex() == kProporcion || columna->itemIndex() == kKgMs) {
        // Text such as "abc" gives no number: the user is warned and the row stays unchanged.
        const std::optional<double> numero = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
        if (!numero) {
            numeroRechazado();
            return;
        }
        // A proportion is changed within its own row, while the dry kilograms need the whole list
        // and the row's index.
        if (columna->itemIndex() == kProporcion)
            cambiarProporcion(filas[i], *numero);
        else
            cambiarKgMateriaSeca(filas, i, *numero);
    } else {
        return;
    }
    // An edit keeps the same rows, so they are rewritten in place and the user's current cell is
    // not lost.
    escribirDetalle(filas);
}

void FrmConcentrados::mostrarFallasPrecio(const QVector<AppError>& fallas)
{
    for (const AppError& e : fallas)
        kErroresDePrecio.show(e, QStringLiteral("Buscar_Precio_C"));
}

// Handles the remove and insert buttons. Both change the number of rows, so the grid is rebuilt; a
// button in another column returns before that.
void FrmConcentrados::alBotonDetalle(ui::Fila* fila, ui::Columna* columna)
{
    QVector<FilaDetalle> filas = filasDetalle();
    const int i = int(registrosDetalle().indexOf(fila->record()));
    if (columna->itemIndex() == kMateriaSeca)
        quitarFila(filas, i);
    else if (columna->itemIndex() == kTalCual)
        insertarFilaDebajo(filas, i);
    else
        return;
    reconstruirDetalle(filas);
}

// Shared by both arrows: mover reorders the list and returns the index where the row ended up.
// Only the first selected row moves, and without a selection nothing happens.
void FrmConcentrados::moverSeleccionada(int (*mover)(QVector<FilaDetalle>&, int))
{
    const auto seleccion = ReportDetalle->selectedRows();
    if (seleccion.isEmpty() || !seleccion.first()->record())
        return;
    QVector<FilaDetalle> filas = filasDetalle();
    const int destino = mover(filas, int(registrosDetalle().indexOf(seleccion.first()->record())));
    reconstruirDetalle(filas);
    // The rebuild made new rows, so the moved one is selected and focused again; the user can then
    // press the arrow repeatedly to carry the same feed further.
    if (ui::Fila* movida = ReportDetalle->row(destino)) {
        movida->setSelected(true);
        ReportDetalle->setFocusedRow(movida);
    }
}

// subirFila and bajarFila share one signature, so each arrow just passes its own function.
void FrmConcentrados::CmdSubir_Click()
{
    moverSeleccionada(subirFila);
}

void FrmConcentrados::CmdBajar_Click()
{
    moverSeleccionada(bajarFila);
}

}  // namespace forrax::feeds

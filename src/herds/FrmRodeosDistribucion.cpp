// The herd's trip distribution: its grid, the kilograms of each row and the rewriting of
// the bunk readings from the rations once the rows have settled.
#include <QHash>
#include <QLineEdit>
#include <QTimer>

#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmRodeosGrillas.h"
#include "herds/GrillaRodeos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

using namespace frm_rodeos;

// Fetches the recipes into `recetas_`, which later supplies both the choices of the Receta column
// and the `ms` figure behind the kilograms. It therefore has to run before the distribution grid
// is built. If the query throws, the assignment never happens and the previous list stays in
// place.
void FrmRodeos::Cargar_Recetas()
{
    try {
        recetas_ = herds::Cargar_Recetas(core::conexion());
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("Cargar_Recetas"));
    }
}

// Rebuilds the grid from nothing: `armarColumnas` drops the columns and rows, so rows must be
// added after this call. The choice lists are filled here too, since `agregarFilaDistribucion`
// looks up the scenario's name in them.
void FrmRodeos::armarDistribucion()
{
    armarColumnas(*ReportDist, {{col_dist::Hora, "Hora", 60, true, true},
                                {col_dist::Escenario, "Escenario", 80, true},
                                {col_dist::Turno, "Turno", 80, true},
                                {col_dist::Receta, "Receta", 80, true},
                                {col_dist::Porc, "% Receta", 50, true, true},
                                {col_dist::Kg, "Kg Totales", 50, true, true},
                                {col_dist::Quitar, "", 15},
                                {col_dist::Insertar, "", 15},
                                {col_dist::Agrupa, "Agrupa", 15, false, false, false},
                                {col_dist::IdVia, "id_via", 15, false, false, false}});
    llenarOpciones(ReportDist->column(col_dist::Escenario), escenarios(core::conexion()));
    llenarOpciones(ReportDist->column(col_dist::Turno), turnos(core::conexion()));
    QVector<Opcion> recetas;
    for (const ValorReceta& v : recetas_)
        recetas.push_back({v.id, v.descripcion});
    llenarOpciones(ReportDist->column(col_dist::Receta), recetas);
    // Each scenario's trips together, over the summary that adds up what they bring.
    ReportDist->addGroupColumn(ReportDist->column(col_dist::Escenario), true);
}

// Adds one row, at the end when `posicion` is negative. The items must follow the `col_dist`
// order. The last two, the scenario and recipe ids, have no column of their own; they travel with
// the record so that calculations use ids rather than captions.
void FrmRodeos::agregarFilaDistribucion(const FilaDistribucion& f, int posicion)
{
    ui::Registro* r = posicion < 0 ? ReportDist->records().add() : ReportDist->records().insert(posicion);
    // A row with neither scenario nor recipe shows blanks; without this test, `nombreDe` would
    // label id 0 "Inexistente" unless a choice had that id.
    const bool vacia = f.escenario == 0 && f.receta == 0;
    // The kilograms are left blank because they are derived: `Calcular_Distribucion` fills them
    // in.
    r->addItems({f.hora, vacia ? QString() : nombreDe(ReportDist->column(col_dist::Escenario), f.escenario), f.turno,
                 vacia ? QString() : f.nombreReceta, f.porc ? dos(*f.porc) : QString(), QString(), QString(), QString(),
                 QString(), f.idVia == 0 ? QString() : QString::number(f.idVia), f.escenario, f.receta});
    r->item(col_dist::Quitar)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
    r->item(col_dist::Insertar)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
    r->item(col_dist::Agrupa)->setHasCheckBox(true);
    r->item(col_dist::Agrupa)->setChecked(f.agrupa);
}

void FrmRodeos::Inicializar_Distribucion()
{
    armarDistribucion();
    agregarFilaDistribucion({});
    ReportDist->populate();
}

void FrmRodeos::Cargar_Distribucion()
{
    try {
        armarDistribucion();
        const QVector<FilaDistribucion> filas = distribucionDe(core::conexion(), IdRodeo);
        for (const FilaDistribucion& f : filas)
            agregarFilaDistribucion(f);
        // A herd without trips still gets one blank row, because the insert button that adds
        // further rows sits on a row.
        if (filas.isEmpty())
            agregarFilaDistribucion({});
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("Cargar_Distribucion"), QStringLiteral("Error en Cargar_Distribucion "));
    }
    ReportDist->populate();
    Calcular_Distribucion();
}

// Recomputes the kilograms of the rows and the summaries from what is on screen, so unsaved edits
// to the heads, the readings or the shares count. A scenario without a reading or a recipe missing
// from `recetas_` enters the calculation as 0.
void FrmRodeos::Calcular_Distribucion()
{
    const double cabezas = core::leerNumeroTecleado(TxtCab->text()).value_or(0);
    QHash<qint64, double> finales;
    for (const LecturaRodeo& l : lecturas())
        finales[l.escenario] = kgFinal(l);
    QHash<qint64, double> ms;
    for (const ValorReceta& v : recetas_)
        ms[v.id] = v.ms;
    QVector<ResumenEscenario> filas;
    for (ui::Registro* r : registros(*ReportDist)) {
        const double kg =
            kgTotales(cabezas, finales.value(r->item(col_dist::IdEscenario)->value().toLongLong()),
                      numero(r, col_dist::Porc), ms.value(r->item(col_dist::IdReceta)->value().toLongLong()));
        r->item(col_dist::Kg)->setValue(core::formatoNumero(kg, 0));
        // The kilograms are read back from the cell just written, so the summary adds up the whole
        // numbers the user sees, not the unrounded results.
        filas.push_back({r->item(col_dist::Escenario)->text(), numero(r, col_dist::Porc), numero(r, col_dist::Kg)});
    }
    // One summary row per scenario shows whether its trips bring the herd its whole ration.
    ReportDist->summaryRecords().clear();
    for (const ResumenEscenario& e : resumirPorEscenario(filas)) {
        ui::Registro* r = ReportDist->summaryRecords().add();
        // A summary record starts with no items; blanks up to IdVia must exist before the three
        // cells below can be set by index.
        for (int i = 0; i < col_dist::IdVia + 1; ++i)
            r->addItem(QString());
        r->item(col_dist::Escenario)->setValue(e.escenario);
        r->item(col_dist::Porc)->setValue(dos(e.porc));
        r->item(col_dist::Kg)->setValue(core::formatoNumero(e.kg, 0));
    }
    ReportDist->populate();
}

// Checks an edit before the grid stores it: `cambio` may be rewritten or cancelled. Scenario,
// recipe and row removal go through `T1`, which may rewrite the bunk readings; a share or
// kilograms edit only recalculates the distribution. Hour and shift affect neither, so they return
// without recalculating.
void FrmRodeos::ReportDist_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    const QString texto = cambio.newValue.toString();
    switch (columna->itemIndex()) {
        case col_dist::Hora: {
            const auto hora = leerHora(texto);
            if (const auto* rechazo = std::get_if<Rechazo>(&hora)) {
                dialogs().warning(rechazo->mensaje, QStringLiteral("Hora Invalida"));
                // A bad hour is not cancelled but replaced by midnight, so the cell never keeps
                // unreadable text.
                cambio.newValue = QStringLiteral("00:00");
            } else {
                cambio.newValue = std::get<QString>(hora);
            }
            return;
        }
        case col_dist::Escenario:
            // The cell holds the caption, so the hidden id must be updated with it; text that
            // matches no choice gives id 0.
            r->item(col_dist::IdEscenario)->setValue(idElegido(columna, texto));
            // The recalculation waits for the timer because the cell does not hold the new text
            // yet. Starting a running timer restarts it, so quick successive changes end in one
            // pass.
            T1->start();
            return;
        case col_dist::Receta:
            r->item(col_dist::IdReceta)->setValue(idElegido(columna, texto));
            T1->start();
            return;
        case col_dist::Porc:
        case col_dist::Kg: {
            // The cell turns a typed "." into the decimal separator: "33.333" is a third.
            const std::optional<double> valor = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
            if (!valor) {
                core::avisarSoloNumeros();
                cambio.cancel = true;
                return;
            }
            // No trip brings a herd less than nothing.
            if (*valor < 0) {
                dialogs().warning(columna->itemIndex() == col_dist::Porc
                                      ? QStringLiteral("El % Receta no puede ser negativo")
                                      : QStringLiteral("Los Kg Totales no pueden ser negativos"),
                                  QString());
                cambio.cancel = true;
                return;
            }
            if (columna->itemIndex() == col_dist::Porc) {
                cambio.newValue = dos(*valor);
                // Written to the record as well as to `newValue`, both rounded to two decimals:
                // "33.333" is kept as 33.33.
                r->item(col_dist::Porc)->setValue(dos(*valor));
            } else {
                // The kilograms typed become the share that gives them.
                if (numero(r, col_dist::Porc) == 0)
                    r->item(col_dist::Porc)->setValue(dos(100));
                Calcular_Distribucion();
                r->item(col_dist::Porc)
                    ->setValue(dos(porcentajeParaKg(numero(r, col_dist::Porc), numero(r, col_dist::Kg), *valor)));
                // The typed figure itself is dropped, since the share is what drives the row. The
                // queued recalculation then shows the kilograms of the rounded share, which can
                // differ slightly from those typed.
                cambio.cancel = true;
            }
            break;
        }
        default:
            return;
    }
    // Queued so that it runs from the event loop, once this handler has returned and the edit is
    // finished.
    QMetaObject::invokeMethod(this, &FrmRodeos::Calcular_Distribucion, Qt::QueuedConnection);
}

void FrmRodeos::ReportDist_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    ui::Registro* r = fila->record();
    if (!r)
        return;
    // Taken before any change to the rows. The new row goes directly below the one clicked: a
    // click on index 1 inserts at index 2.
    const int posicion = int(registros(*ReportDist).indexOf(r));
    if (columna->itemIndex() == col_dist::Quitar) {
        ReportDist->records().remove(r);
        // Removing a trip changes the rations, so the readings may need rewriting; a blank
        // inserted row brings nothing yet and starts no timer.
        T1->start();
    } else if (columna->itemIndex() == col_dist::Insertar) {
        agregarFilaDistribucion({}, posicion + 1);
    }
    ReportDist->populate();
}

// Reads the rows back from the grid. `porc` keeps the parser's optional result, while `kg` becomes
// 0 when its text gives no number. A blank `id_via` reads as 0, the reverse of how
// `agregarFilaDistribucion` writes it.
QVector<FilaDistribucion> FrmRodeos::distribucion() const
{
    QVector<FilaDistribucion> filas;
    for (const ui::Registro* r : registros(*ReportDist)) {
        FilaDistribucion f{.hora = r->item(col_dist::Hora)->text(),
                           .escenario = r->item(col_dist::IdEscenario)->value().toLongLong(),
                           .turno = r->item(col_dist::Turno)->text(),
                           .receta = r->item(col_dist::IdReceta)->value().toLongLong(),
                           .nombreReceta = r->item(col_dist::Receta)->text(),
                           .porc = core::leerNumeroTecleado(r->item(col_dist::Porc)->text()),
                           .kg = numero(r, col_dist::Kg),
                           .idVia = r->item(col_dist::IdVia)->text().toLongLong()};
        filas.push_back(f);
    }
    return filas;
}

void FrmRodeos::T1_Timer()
{
    // Stopped first, so that one start gives one run even if the timer is a repeating one.
    T1->stop();
    if (core::globales().empresa.Actualizar_Lectura_Dieta) {
        const QVector<ui::Registro*> filas = registros(*ReportA);
        QVector<LecturaRodeo> leidas;
        for (const ui::Registro* r : filas)
            leidas.push_back(lecturaDe(r));
        try {
            // The result is matched to `filas` by index below, so it must keep the rows' order and
            // number. On failure the method leaves before touching the readings or the kilograms.
            leidas = lecturasDesdeRaciones(core::conexion(), leidas, distribucion());
        } catch (const AppError& e) {
            errores().show(e, QStringLiteral("T1_Timer"));
            return;
        }
        for (int i = 0; i < filas.size(); ++i) {
            if (leidas[i].escenario == 0)
                continue;
            // A row without a reading yet is read in full.
            LecturaComedero l = lecturaEditada(filas[i]);
            l.kgcab = leidas[i].kgcab;
            // Only a blank reading becomes 100; a 0 the user typed is a value and stays 0.
            l.porc = l.porc.value_or(100);
            mostrarLectura(filas[i], l);
        }
        ReportA->populate();
    }
    // Comes last because the kilograms depend on the final readings that may just have been
    // rewritten.
    Calcular_Distribucion();
}

}  // namespace forrax::herds

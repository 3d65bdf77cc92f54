// The herd's bunk readings by scenario: the grid, its edits and its row buttons. The grid
// is a working copy; the herd save writes the readings it holds.
#include <QMetaObject>

#include "core/FiltrosTeclado.h"
#include "core/Globales.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmRodeosGrillas.h"
#include "herds/GrillaRodeos.h"
#include "herds/LecturasComederos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

using namespace frm_rodeos;

void FrmRodeos::armarLecturas()
{
    armarColumnas(*ReportA, {{col_lecturas::Rodeo, "cor", 30, false, false, false},
                             {col_lecturas::Escenario, "Escenario", 80, true},
                             {col_lecturas::KgCab, "KgMS/Cab", 50, true, true},
                             {col_lecturas::Lectura, "Lectura", 50, true, true},
                             {col_lecturas::Final, "KgMS/Cab/Final", 50, true, true},
                             {col_lecturas::IdEscenario, "", 20},
                             {col_lecturas::Insertar, "", 20}});
    ui::Columna* escenario = ReportA->column(col_lecturas::Escenario);
    llenarOpciones(escenario, escenarios(core::conexion()));
    escenario->setFooterText(QStringLiteral("Sumatorias"));
    ReportA->setFooterVisible(true);
}

// A row of the readings grid, with its delete and insert buttons; a blank one when `l` is none.
void FrmRodeos::agregarLectura(const std::optional<LecturaRodeo>& l, int posicion)
{
    ui::Registro* r = posicion < 0 ? ReportA->records().add() : ReportA->records().insert(posicion);
    if (l)
        r->addItems({IdRodeo, nombreDe(ReportA->column(col_lecturas::Escenario), l->escenario), dos(l->kgcab),
                     dos(l->porc), dos(kgFinal(*l)), l->escenario, QString()});
    else
        r->addItems({QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    r->item(col_lecturas::IdEscenario)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
    r->item(col_lecturas::Insertar)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
}

void FrmRodeos::Cargar_Escenarios()
{
    try {
        armarLecturas();
        QVector<LecturaRodeo> l = lecturasDe(core::conexion(), IdRodeo);
        // A herd without readings starts with scenario 1 at the full reading.
        if (l.isEmpty())
            l.push_back({1, 0, 100});
        for (const LecturaRodeo& lectura : l)
            agregarLectura(lectura);
    } catch (const AppError& e) {
        errores().show(e, QStringLiteral("Cargar_Escenarios"), QStringLiteral("Error en Cargar_Escenarios "));
    }
    ReportA->populate();
}

QVector<LecturaRodeo> FrmRodeos::lecturas() const
{
    QVector<LecturaRodeo> l;
    for (const ui::Registro* r : registros(*ReportA))
        if (lecturaCompleta(r))
            l.push_back(lecturaDe(r));
    return l;
}

void FrmRodeos::ReportA_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    if (!r)
        return;
    const QString texto = cambio.newValue.toString();
    if (columna->itemIndex() == col_lecturas::Escenario) {
        const qint64 id = idElegido(columna, texto);
        if (id == 0)
            return;
        // The scenario the row already shows is no duplicate of itself.
        for (const ui::Registro* otro : registros(*ReportA))
            if (otro != r && otro->item(col_lecturas::IdEscenario)->value().toLongLong() == id) {
                dialogs().warning(QStringLiteral("Ya existe este escenario en la grilla"), QString());
                cambio.cancel = true;
                return;
            }
        r->item(col_lecturas::Rodeo)->setValue(IdRodeo);
        r->item(col_lecturas::IdEscenario)->setValue(id);
    } else {
        ValorLectura valor = ValorLectura::KgCab;
        if (columna->itemIndex() == col_lecturas::Lectura)
            valor = ValorLectura::Lectura;
        else if (columna->itemIndex() == col_lecturas::Final)
            valor = ValorLectura::Final;
        const auto l = editarLectura(lecturaEditada(r), valor, texto);
        // The row shows all three numbers anew, the one typed included.
        cambio.cancel = true;
        if (const auto* rechazo = std::get_if<Rechazo>(&l)) {
            avisar(*rechazo);
            return;
        }
        mostrarLectura(r, std::get<LecturaComedero>(l));
    }
    ReportA->redraw();
    QMetaObject::invokeMethod(this, &FrmRodeos::Calcular_Distribucion, Qt::QueuedConnection);
}

// Rows are removed or inserted in the grid only; the save writes the readings it then holds.
void FrmRodeos::ReportA_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    ui::Registro* r = fila->record();
    if (!r)
        return;
    if (columna->itemIndex() == col_lecturas::IdEscenario) {
        ReportA->records().remove(r);
        // The rows of that scenario's trips bring nothing any more: shown before a save is tried.
        QMetaObject::invokeMethod(this, &FrmRodeos::Calcular_Distribucion, Qt::QueuedConnection);
    } else if (columna->itemIndex() == col_lecturas::Insertar) {
        agregarLectura(std::nullopt, int(registros(*ReportA).indexOf(r)) + 1);
    }
    ReportA->populate();
}

}  // namespace forrax::herds

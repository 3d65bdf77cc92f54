/*
 * Connects the ribbon to the herd windows. The simple lists share one helper that passes a table
 * name to the window's Form_Load, so a single editor class can serve several tables; the other
 * windows load without an argument. No handler reports back to the main window after closing.
 */
#include "shell/ComandosRodeos.h"

#include "herds/FrmAgregar.h"
#include "herds/FrmComederos.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmSobrantes.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"

namespace forrax::shell {

namespace {

// A list editor opened on its table.
template <typename W>
void porTabla(Despachador& d, RegistroVentanas& ventanas, const QString& clave, const QString& tabla)
{
    // The table name is captured by value because the handler runs long after this function's
    // arguments are gone.
    d.porClave(clave, [&ventanas, tabla](const Comando&) {
        ventanas.modal<W>([tabla](W& w) { w.Form_Load(tabla); });
    });
}

}  // namespace

void registrarComandosRodeos(Despachador& d, RegistroVentanas& ventanas)
{
    porTabla<herds::FrmAgregar>(d, ventanas, QStringLiteral("turnos"), QStringLiteral("turnos"));
    porTabla<herds::FrmAgregar>(d, ventanas, QStringLiteral("escenarios"), QStringLiteral("escenarios"));
    // The ribbon key and the table name are separate arguments and may differ: "actividades" opens
    // the table "actividad".
    porTabla<herds::FrmAgregar>(d, ventanas, QStringLiteral("actividades"), QStringLiteral("actividad"));
    porTabla<herds::FrmCategorias>(d, ventanas, QStringLiteral("categorias"), QStringLiteral("categorias_Hacienda"));
    porTabla<herds::FrmCorrales>(d, ventanas, QStringLiteral("corrales"), QStringLiteral("Corral"));
    d.porClave(QStringLiteral("sobrantes"), [&ventanas](const Comando&) {
        ventanas.modal<herds::FrmSobrantes>([](herds::FrmSobrantes& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("lec"), [&ventanas](const Comando&) {
        ventanas.modal<herds::FrmComederos>([](herds::FrmComederos& w) { w.Form_Load(); });
    });
    d.porClave(QStringLiteral("hac"), [&ventanas](const Comando&) {
        ventanas.modal<herds::FrmRodeos>([](herds::FrmRodeos& w) { w.Form_Load(); });
    });
}

}  // namespace forrax::shell

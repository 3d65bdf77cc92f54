// One workstation of tst_dos_puestos: saves vouchers, tablet trips, desktop trips, audit
// corrections and new herds through the program's own logic, as fast as it can, while another
// copy does the same on the same database. Any save that fails ends the program with
// its message.
//     tst_dos_puestos_programa <sqlite|mariadb> <file or database> <workstation> <feed> <herd>

#include <cstdio>

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include "audit/Correcciones.h"
#include "exchange/Lecturas.h"
#include "herds/GuardadoRodeo.h"
#include "herds/Rodeos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "stock/Vales.h"
#include "support/TestDatabase.h"
#include "DosPuestos.h"

using namespace forrax;

namespace {

// Builds the smallest whole trip: one load at 8:00 and one unload at 8:05, both of 5 kg, suggested
// and real alike. Having a single load lets trabajar() find the row to correct by the trip's id
// alone.
exchange::ViajeLeido viaje(qint64 id, qint64 alimento, qint64 rodeo)
{
    exchange::ViajeLeido v{.id = id, .turno = 1, .desReceta = QStringLiteral("Puesto"), .fecha = QDate::currentDate()};
    v.cargas << exchange::CargaLeida{.idAlimento = alimento, .descripcion = QStringLiteral("Maiz"), .kgSug = test::kKgCarga,
                                     .kgReal = test::kKgCarga, .hora = QTime(8, 0)};
    v.descargas << exchange::DescargaLeida{.idRodeo = rodeo, .descripcion = QStringLiteral("Rodeo"), .cabezas = 10,
                                           .kgSug = test::kKgCarga, .kgReal = test::kKgCarga, .hora = QTime(8, 5)};
    return v;
}

void guardarVale(db::Conexion& c, int puesto, int i, qint64 alimento)
{
    // The number is asked for just before the save, and nothing in this function keeps the other
    // copy from asking in between; numeroPropuesto goes along to mark the number as a proposal.
    stock::Vale vale{.clase = stock::ClaseVale::Produccion,
                     .numero = stock::proximoNumero(c, stock::ClaseVale::Produccion),
                     .numeroPropuesto = true,
                     .descripcion = QStringLiteral("Puesto %1 vale %2").arg(puesto).arg(i),
                     .fecha = QDate::currentDate()};
    // The last value is the product of the two before it, 10 x 2 = 20, so the line agrees with
    // itself.
    vale.lineas << stock::LineaVale{alimento, QStringLiteral("Maiz"), test::kKgVale, 2, 2 * test::kKgVale};
    stock::grabarVale(c, vale, true);
}

void guardarRodeo(db::Conexion& c, int puesto, int i, qint64 id)
{
    const herds::RodeoEditado nuevo{.id = QString::number(id), .idCategoria = 1,
                                    .descripcion = QStringLiteral("Puesto %1 rodeo %2").arg(puesto).arg(i),
                                    .cabezas = 10, .actividad = 1, .corral = 1};
    // A refusal comes back as a value, not as an exception. Throwing it sends it to the catch in
    // main(); otherwise a herd left unsaved would go unnoticed.
    if (const std::optional<QString> rechazo = herds::guardarRodeo(c, nuevo, QDate::currentDate()).rechazo)
        throw AppError(AppError::kDatabaseError, *rechazo);
}

void trabajar(db::Conexion& c, int puesto, qint64 alimento, qint64 rodeo)
{
    const exchange::OpcionesGrabar opciones{.informarRodeos = false};
    for (int i = 1; i <= test::kGuardadosPorPuesto; ++i) {
        guardarVale(c, puesto, i, alimento);
        // Copy 1 uses 1000001 to 1000060 and copy 2 starts at 2000001, so their ids stay apart
        // while the saves per copy are fewer than 1000000.
        const qint64 idTableta = puesto * test::kIdsPorPuesto + i;
        exchange::grabarViajesLeidos(c, {viaje(idTableta, alimento, rodeo)}, opciones);
        // A trip made on the desktop, in a save of its own as the outflows store theirs.
        db::reintentarTrasBloqueo(c, [&] {
            db::Transaccion t(c);
            // The id is taken inside the transaction that stores the trip, and again on each run
            // of the lambda, so a retry doesn't carry over an id read in the failed attempt.
            exchange::grabarViajesLeidos(c, {viaje(exchange::siguienteIdEscritorio(c), alimento, rodeo)}, opciones);
            t.commit();
        });
        // The herd borrows the tablet trip's id, which keeps the herds of the two copies apart in
        // the same way.
        guardarRodeo(c, puesto, i, idTableta);
        // Needs the tablet trip stored earlier in this round; the desktop trip has an id of its
        // own.
        const qint64 idMod =
            c.scalar(QStringLiteral("SELECT id_mod FROM lectura_carga WHERE id_viaje = ?"), {idTableta}).toLongLong();
        audit::corregir(c, audit::Correccion::KgCarga, idMod, test::kKgCorregido,
                        {.usuario = QStringLiteral("Puesto %1").arg(puesto)});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "uso: tst_dos_puestos_programa <sqlite|mariadb> <base> <puesto> <alimento> <rodeo>\n");
        return 2;
    }
    db::ConnectionSettings ajustes;
    if (args[1] == QLatin1String("sqlite"))
        ajustes.path = args[2];
    else
        ajustes = test::serverSettings(args[2]);
    try {
        db::Conexion c;
        c.open(ajustes);
        // Each copy must be given a different workstation number, since the ids derive from it.
        trabajar(c, args[3].toInt(), args[4].toLongLong(), args[5].toLongLong());
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}

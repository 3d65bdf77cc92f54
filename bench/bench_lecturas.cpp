// Storing 10,000 downloaded trips of three loads and four unloads each in one save,
// beside the same rows inserted through SQLite's own interface in one transaction.
// Receiving a tablet's reply of 25 MB and of 50 MB on the tablet link, each read by the
// program's receiver and then into trips: twice the reply must take about twice the time.
#include <future>
#include <thread>

#include <benchmark/benchmark.h>

#include <QDate>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>

#include "exchange/EnlaceTableta.h"
#include "exchange/Lecturas.h"
#include "exchange/LecturasJson.h"
#include "platform/db/Conexion.h"

#include "GranjaGenerada.h"
#include "SqliteDirecto.h"

namespace {

using forrax::exchange::CargaLeida;
using forrax::exchange::DescargaLeida;
using forrax::exchange::ViajeLeido;

// Times two jobs of the tablet exchange on generated data. One benchmark stores a list of trips
// through the program, and its counterpart writes matching rows through prepared statements on a
// second connection to the same database; both empty the tables outside the timed span, so the
// same ids are free for the next iteration. The other job serves a generated reply from a local
// thread to the program's receiver and reads the received text into trips. main pairs the
// benchmarks by registered name to get the ratios.
constexpr int kViajes = 10000;
// Tied to literals further down: the direct inserts carry totals of 1500 and 1494, three loads of
// 500 and 498, and an unload's 375 is 1500 over four.
constexpr int kCargas = 3;
constexpr int kDescargas = 4;

// The callback adds rodeos 1 to kDescargas, the ids that the unloads of both storing benchmarks
// refer to.
forrax::db::Conexion& granja()
{
    return granjaGenerada([](forrax::db::Conexion& c) {
        for (int i = 1; i <= kDescargas; ++i)
            c.execute(QStringLiteral("INSERT INTO rodeos (id, descripcion, cabezas) VALUES (?, ?, 100)"),
                      {QString::number(i), QStringLiteral("Rodeo %1").arg(i)});
    });
}

// Spreads the trips over 20 recipes and about 60 a day: trip 19 gets recipe 20, trip 20 recipe 1,
// and trip 60 is the first dated January 2. The values must stay equal to those bound or written
// out in insertarConSqlite, or the two sides no longer store the same data.
QVector<ViajeLeido> viajes()
{
    QVector<ViajeLeido> lista;
    lista.reserve(kViajes);
    for (int i = 1; i <= kViajes; ++i) {
        ViajeLeido v{.id = i, .turno = 1, .idReceta = 1 + i % 20, .desReceta = QStringLiteral("Receta"),
                     .fecha = QDate(2026, 1, 1).addDays(i / 60), .cabTot = 400, .idPrg = i, .idPres = 1};
        for (int k = 0; k < kCargas; ++k)
            v.cargas << CargaLeida{.idAlimento = 10 + k, .descripcion = QStringLiteral("Alimento"), .kgSug = 500,
                                   .kgReal = 498, .hora = QTime(7, k), .operario = 1, .idTablet = QStringLiteral("T1"),
                                   .nomTablet = QStringLiteral("Mixer"), .estado = QStringLiteral("M")};
        for (int r = 1; r <= kDescargas; ++r)
            v.descargas << DescargaLeida{.idRodeo = r, .descripcion = QStringLiteral("Rodeo"), .cabezas = 100,
                                         .categoria = 1, .actividad = 1, .corral = r, .kgSug = 375, .kgReal = 370,
                                         .hora = QTime(8, r), .operario = 1, .idTablet = QStringLiteral("T1"),
                                         .nomTablet = QStringLiteral("Mixer"), .gps = QStringLiteral("-34.1,-60.2"),
                                         .estado = QStringLiteral("M")};
        lista << v;
    }
    return lista;
}

// Trips go last, after the loads and unloads that carry their id_viaje, so the order also holds
// where foreign keys are enforced. The table name is concatenated because SQL cannot bind an
// identifier.
void vaciar(forrax::db::Conexion& c)
{
    for (const char* tabla : {"lectura_carga_detalle_conc", "lectura_descarga", "lectura_carga", "lectura_viajes"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla));
}

void grabarViajes(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    const QVector<ViajeLeido> lista = viajes();
    for (auto _ : state) {
        const auto r = forrax::exchange::grabarViajesLeidos(c, lista, {});
        if (r.guardados != kViajes)
            state.SkipWithError("not every trip was stored");
        // Emptying is not part of storing, but it must happen before the next iteration, which
        // stores the same ids again.
        state.PauseTiming();
        vaciar(c);
        state.ResumeTiming();
    }
}

// The floor to compare with: 80,000 rows through three statements prepared once, in one
// transaction. Rebinding works only on a reset statement, so paso has to leave it reset.
void insertarConSqlite(benchmark::State& state)
{
    forrax::db::Conexion& c = granja();
    sqlite3* db = abrirDirecto(c.settings().path);
    sqlite3_stmt* viaje = preparar(db, "INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, "
                                       "kg_tot_sug, kg_tot_real, id_prg, id_pres) VALUES (?, 1, ?, 'Receta', ?, 400, 1500, 1494, ?, 1)");
    sqlite3_stmt* carga = preparar(db, "INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_sug, kg_real, hora, "
                                       "operario, id_tablet, nom_tablet, estado) VALUES (?, ?, 'Alimento', 500, 498, ?, 1, 'T1', 'Mixer', 'M')");
    sqlite3_stmt* descarga = preparar(db, "INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, categoria, "
                                          "actividad, corral, kg_sug, kg_real, hora, operario, id_tablet, nom_tablet, gps, estado) "
                                          "VALUES (?, ?, 'Rodeo', 100, 1, 1, ?, 375, 370, ?, 1, 'T1', 'Mixer', '-34.1,-60.2', 'M')");
    for (auto _ : state) {
        // Without an explicit transaction SQLite would commit each insert on its own, and the
        // commits would dominate the time.
        ejecutar(db, "BEGIN");
        for (int i = 1; i <= kViajes; ++i) {
            sqlite3_bind_int(viaje, 1, i);
            sqlite3_bind_int(viaje, 2, 1 + i % 20);
            const QByteArray fecha = QDate(2026, 1, 1).addDays(i / 60).toString(Qt::ISODate).toLatin1();
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the
            // local QByteArray staying alive.
            sqlite3_bind_text(viaje, 3, fecha.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(viaje, 4, i);
            paso(viaje);
            for (int k = 0; k < kCargas; ++k) {
                const QByteArray hora = QTime(7, k).toString(QStringLiteral("HH:mm:ss")).toLatin1();
                sqlite3_bind_int(carga, 1, i);
                sqlite3_bind_int(carga, 2, 10 + k);
                sqlite3_bind_text(carga, 3, hora.constData(), -1, SQLITE_TRANSIENT);
                paso(carga);
            }
            for (int r = 1; r <= kDescargas; ++r) {
                const QByteArray hora = QTime(8, r).toString(QStringLiteral("HH:mm:ss")).toLatin1();
                sqlite3_bind_int(descarga, 1, i);
                sqlite3_bind_int(descarga, 2, r);
                sqlite3_bind_int(descarga, 3, r);
                sqlite3_bind_text(descarga, 4, hora.constData(), -1, SQLITE_TRANSIENT);
                paso(descarga);
            }
        }
        // Must come before vaciar, which deletes through the program's connection and would find
        // the database locked by an open write transaction here.
        ejecutar(db, "COMMIT");
        state.PauseTiming();
        vaciar(c);
        state.ResumeTiming();
    }
    // Statements go before the connection: sqlite3_close refuses to close while any is
    // unfinalized.
    for (sqlite3_stmt* s : {viaje, carga, descarga})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

// A tablet's reply of at least `megas` MB: trips of three loads and four unloads.
QByteArray respuestaTableta(int megas)
{
    QByteArrayList viajes, cargas, descargas;
    qint64 tamano = 0;
    // The cast comes before the multiplication because 2048 MB would already overflow an int.
    for (int i = 1; tamano < qint64(megas) * 1024 * 1024; ++i) {
        const QByteArray id = "\"id_viaje\":\"" + QByteArray::number(i) + "\"";
        viajes << "{" + id + ",\"fecha\":\"2026-01-01\",\"des_receta\":\"Engorde\",\"cab_tot\":\"400\"}";
        // The minute is a zero followed by the digit, so this text and the unloads' hold for
        // counts up to nine. The \xED byte is the accented i in Latin-1 and not valid UTF-8 here,
        // so the reply also exercises a single-byte decoding.
        for (int k = 0; k < kCargas; ++k)
            cargas << "{" + id + ",\"hora\":\"07:0" + QByteArray::number(k) +
                          ":00\",\"des_alim\":\"Ma\xEDz\",\"kg_sug\":\"500\",\"kg_real\":\"498\"}";
        for (int r = 1; r <= kDescargas; ++r)
            descargas << "{" + id + ",\"hora\":\"08:0" + QByteArray::number(r) + ":00\",\"nom_rodeo\":\"Rodeo\"," +
                             "\"kg_real\":\"370\",\"id_rodeo\":\"" + QByteArray::number(r) + "\"}";
        // One load and one unload stand for the rest of the trip, as their lengths are equal while
        // k and r have one digit. Separators are not counted, so the reply ends slightly above the
        // size asked for.
        tamano += viajes.last().size() + kCargas * cargas.last().size() + kDescargas * descargas.last().size();
    }
    // The three arrays follow one another with no comma or outer bracket, so the whole is not a
    // single JSON document.
    return "[" + viajes.join(',') + "][" + cargas.join(',') + "][" + descargas.join(',') + "]";
}

// A tablet on 127.0.0.1 that answers one request with the reply, in reads of 64 KB,
// then the end marker; from a thread of its own, so the receiver's loop runs as usual.
class TabletaLocal {
public:
    // The thread keeps a reference to the reply, so the caller's array must outlive this object.
    explicit TabletaLocal(const QByteArray& respuesta)
    {
        hilo_ = std::thread([this, &respuesta] {
            // Server and socket are created inside the thread because Qt sockets belong to the
            // thread that makes them. With no event loop here, the blocking waitFor calls do the
            // network work.
            QTcpServer servidor;
            servidor.listen(QHostAddress::LocalHost);
            // listen was given no port, so the system picks a free one; publishing it only now
            // means that whoever gets the number can already connect.
            puerto_.set_value(servidor.serverPort());
            if (!servidor.waitForNewConnection(30000))
                return;
            QTcpSocket* socket = servidor.nextPendingConnection();
            socket->waitForReadyRead(30000);
            for (qsizetype i = 0; i < respuesta.size(); i += 64 * 1024) {
                socket->write(respuesta.mid(i, 64 * 1024));
                socket->waitForBytesWritten(30000);
            }
            socket->write("'fin'");
            socket->waitForBytesWritten(30000);
            // Leaves the closing to the receiver, for up to 30 seconds, since leaving the scope
            // destroys the socket.
            socket->waitForDisconnected(30000);
        });
    }
    // A joinable std::thread would end the program when destroyed. The join can last as long as
    // the waits above if nobody connects.
    ~TabletaLocal() { hilo_.join(); }
    // Blocks until the server listens. Call it once per object, since a second get_future on the
    // same promise throws.
    quint16 puerto() { return puerto_.get_future().get(); }

private:
    std::promise<quint16> puerto_;
    std::thread hilo_;
};

// An iteration covers the request, the reception and the reading into trips. Locals die in reverse
// order, so the receiver is gone before the tablet's destructor joins a thread that may be waiting
// for the disconnection.
void recibirRespuesta(benchmark::State& state)
{
    const QByteArray respuesta = respuestaTableta(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TabletaLocal tableta(respuesta);
        forrax::exchange::ReceptorTableta receptor;
        QString recibida;
        QEventLoop espera;
        // Connected before pedir so that no signal is missed. With espera as context the
        // connection ends with the loop, which dies before the recibida that the lambda writes to.
        QObject::connect(&receptor, &forrax::exchange::ReceptorTableta::terminado, &espera, [&](const QString& r) {
            recibida = r;
            espera.quit();
        });
        // A failure also ends the wait; recibida then stays empty instead of the loop running on.
        QObject::connect(&receptor, &forrax::exchange::ReceptorTableta::fallo, &espera, &QEventLoop::quit);
        state.ResumeTiming();
        receptor.pedir(QStringLiteral("127.0.0.1"), QDate(2026, 1, 1), QDate(2026, 1, 31), tableta.puerto());
        espera.exec();
        const auto viajes = forrax::exchange::leerViajesTableta(recibida);
        if (viajes.isEmpty())
            state.SkipWithError("the reply did not come whole");
        benchmark::DoNotOptimize(viajes);
    }
    state.SetBytesProcessed(state.iterations() * respuesta.size());
}

BENCHMARK(grabarViajes)->Unit(benchmark::kMillisecond);
// The argument is the size in MB. Argument and iteration count become part of the name, as in
// recibirRespuesta/50/iterations:1, so a change here must be repeated in main.
BENCHMARK(recibirRespuesta)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(insertarConSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

// Each entry names the benchmark measured, the one it is divided by, a label and the expected
// result. For the two replies, a cost growing with the square of the length would show about 4x
// instead of 2x.
int main(int argc, char** argv)
{
    return correrSobreLaGranja(
        argc, argv,
        {{"grabarViajes", "insertarConSqlite", "storing downloaded trips / SQLite's own inserts", "within 2x"},
         {"recibirRespuesta/50/iterations:1", "recibirRespuesta/25/iterations:1",
          "receiving and reading a 50 MB tablet reply / a 25 MB one", "about 2x, the cost of its length"}});
}

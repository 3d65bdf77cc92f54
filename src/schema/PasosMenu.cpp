#include "schema/PasosMenu.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/FilasMenu.h"

namespace forrax::schema {

namespace {

// Entries the program no longer has; older databases may still list them.
const QStringList& titulosRetirados()
{
    static const QStringList lista { QStringLiteral("comparativo"), QStringLiteral("Perfil Técnico Económico"),
        QStringLiteral("Monitor Tambo"), QStringLiteral("Reporte Dinamico"),
        QStringLiteral("Valorizacion de Insumos") };
    return lista;
}

// Entries added to the queries tab of every database, new or old. Their icon
// numbers follow those of a new database's menu.
const std::vector<EntradaMenu>& entradasAgregadas()
{
    static const std::vector<EntradaMenu> lista {
        { QStringLiteral("Lectura de Comedero"), QStringLiteral("lec"), 44 },
        { QStringLiteral("Viajes Faltantes"), QStringLiteral("vifal"), 45 },
        { QStringLiteral("Grafico de Horarios"), QStringLiteral("grafhor"), 46 },
        { QStringLiteral("Comparativo Prescripto Vs Real"), QStringLiteral("comppres"), 47 },
        { QStringLiteral("Bonificacion Operarios"), QStringLiteral("bonop"), 48 },
    };
    return lista;
}

// Captions typed over the years differ in case, accents and stray blanks; the
// menu of one database never holds two entries that differ only in those.
QString comparable(const QString& texto)
{
    const QString descompuesto = texto.trimmed().normalized(QString::NormalizationForm_D);
    QString limpio;
    limpio.reserve(descompuesto.size());
    for (QChar ch : descompuesto)
        if (ch.category() != QChar::Mark_NonSpacing)
            limpio.append(ch);
    return limpio.toCaseFolded();
}

bool mismoTexto(const QString& a, const QString& b)
{
    return comparable(a) == comparable(b);
}

int entero(const QVariant& valor)
{
    return int(db::comoNumero(valor));
}

struct Entrada {
    int menue = 0;
    int clave = 0;
    QString nombre;
    QString comando;
};

struct Subentrada {
    int id = 0;
    QString nombre;
    QString comando;
};

std::vector<Entrada> entradas(db::Conexion& conexion)
{
    db::Recordset rs = conexion.query(
        QStringLiteral("SELECT menue, clave, nombre, comando FROM detalle_menue ORDER BY menue, clave"));
    std::vector<Entrada> lista;
    for (; !rs.eof(); rs.MoveNext())
        lista.push_back({ entero(rs[0]), entero(rs[1]), rs[2].toString(), rs[3].toString() });
    return lista;
}

std::vector<Subentrada> subentradas(db::Conexion& conexion, const Entrada& entrada)
{
    db::Recordset rs = conexion.query(
        QStringLiteral(
            "SELECT id_submenu, nombre, comando FROM submenu WHERE menue = ? AND clave = ? ORDER BY id_submenu"),
        { entrada.menue, entrada.clave });
    std::vector<Subentrada> lista;
    for (; !rs.eof(); rs.MoveNext())
        lista.push_back({ entero(rs[0]), rs[1].toString(), rs[2].toString() });
    return lista;
}

// The tab that receives the added entries: the one keyed 'Conlis', else the one
// captioned "C&onsultas y Listados", else the last one. None when there are no tabs.
std::optional<int> pestanaConsultas(db::Conexion& conexion)
{
    db::Recordset rs
        = conexion.query(QStringLiteral("SELECT id_menu, Descripción_Menue, clave FROM menue ORDER BY id_menu"));
    std::optional<int> porClave, porTitulo, ultima;
    for (; !rs.eof(); rs.MoveNext()) {
        const int id = entero(rs[0]);
        if (!porClave && mismoTexto(rs[2].toString(), kClaveConsultas))
            porClave = id;
        if (!porTitulo && mismoTexto(rs[1].toString(), kTituloConsultas))
            porTitulo = id;
        ultima = id;
    }
    return porClave ? porClave : porTitulo ? porTitulo : ultima;
}

bool retirada(const Entrada& entrada)
{
    for (const QString& titulo : titulosRetirados())
        if (mismoTexto(entrada.nombre, titulo))
            return true;
    return false;
}

// An entry about to be retired does not count, whatever key it carries: otherwise
// the steps would leave the menu without the command after a single run.
bool tieneEntrada(db::Conexion& conexion, const EntradaMenu& buscada)
{
    for (const Entrada& e : entradas(conexion))
        if (!retirada(e) && (mismoTexto(e.comando, buscada.comando) || mismoTexto(e.nombre, buscada.nombre)))
            return true;
    return false;
}

// Whether a sub-entry id is also listed under another entry, whose restrictions
// must then stay.
bool usadaEnOtraEntrada(db::Conexion& conexion, int idSubmenu, const Entrada& entrada)
{
    return entero(conexion.scalar(
               QStringLiteral("SELECT COUNT(*) FROM submenu WHERE id_submenu = ? AND NOT (menue = ? AND clave = ?)"),
               { idSubmenu, entrada.menue, entrada.clave }))
        > 0;
}

// A restriction of a sub-entry outlives the sub-entry only as a trap: a later
// sub-entry given the same id would come up withheld.
void olvidarSubentrada(db::Conexion& conexion, int idSubmenu, const Entrada& entrada)
{
    if (idSubmenu == 0) // id_sub 0 stands for the restrictions of whole entries
        return;
    if (!usadaEnOtraEntrada(conexion, idSubmenu, entrada))
        conexion.execute(QStringLiteral("DELETE FROM DetallePerfil WHERE id_sub = ?"), { idSubmenu });
}

Paso pasoAgregar(int numero, const EntradaMenu& entrada)
{
    auto hecho = [entrada](db::Conexion& conexion) {
        // Without tabs there is nowhere to show the entry.
        return tieneEntrada(conexion, entrada) || !pestanaConsultas(conexion);
    };
    auto aplicar = [entrada, hecho](db::Conexion& conexion) {
        if (hecho(conexion))
            return;
        db::Transaccion transaccion(conexion);
        const int menue = *pestanaConsultas(conexion);
        const int clave = entero(conexion.scalar(QStringLiteral("SELECT MAX(clave) FROM detalle_menue"))) + 1;
        insertarEntrada(conexion, menue, clave, entrada, false);
        transaccion.commit();
    };
    return { numero, QStringLiteral("Entrada de menú \"%1\"").arg(entrada.nombre), hecho, aplicar };
}

// The "Mantenimiento de Tablas" entries whose list predates the mixer registry.
std::vector<Entrada> mantenimientoSinMixers(db::Conexion& conexion)
{
    std::vector<Entrada> lista;
    for (const Entrada& e : entradas(conexion)) {
        if (!mismoTexto(e.nombre, kMantenimientoDeTablas))
            continue;
        bool conMixers = false;
        for (const Subentrada& s : subentradas(conexion, e))
            conMixers = conMixers || mismoTexto(s.nombre, QStringLiteral("Mixers"));
        if (!conMixers)
            lista.push_back(e);
    }
    return lista;
}

// Replaces the entry's sub-entries with the current list. A sub-entry that stays
// (same command key, or same caption) keeps its id, and with it the user types'
// restrictions that point at it.
void reescribirMantenimiento(db::Conexion& conexion, const Entrada& entrada)
{
    const std::vector<Subentrada> viejas = subentradas(conexion, entrada);
    const std::vector<EntradaMenu>& nuevas = subentradasMantenimiento();
    // New ids also stay clear of restrictions left behind by sub-entries deleted
    // long ago, which would withhold the new sub-entry.
    int siguiente = std::max(entero(conexion.scalar(QStringLiteral("SELECT MAX(id_submenu) FROM submenu"))),
                        entero(conexion.scalar(QStringLiteral("SELECT MAX(id_sub) FROM DetallePerfil"))))
        + 1;

    std::vector<bool> usada(viejas.size(), false);
    std::set<int> conservados;
    auto tomar = [&](auto&& igual) {
        for (size_t i = 0; i < viejas.size(); ++i) {
            const int id = viejas[i].id;
            if (!usada[i] && id != 0 && !conservados.count(id) && igual(viejas[i])) {
                usada[i] = true;
                conservados.insert(id);
                return id;
            }
        }
        return 0;
    };
    std::vector<int> ids;
    for (const EntradaMenu& nueva : nuevas) {
        int id = tomar([&](const Subentrada& s) { return mismoTexto(s.comando, nueva.comando); });
        if (id == 0)
            id = tomar([&](const Subentrada& s) { return mismoTexto(s.nombre, nueva.nombre); });
        ids.push_back(id != 0 ? id : siguiente++);
    }

    for (size_t i = 0; i < viejas.size(); ++i)
        if (!usada[i] && !conservados.count(viejas[i].id))
            olvidarSubentrada(conexion, viejas[i].id, entrada);
    conexion.execute(
        QStringLiteral("DELETE FROM submenu WHERE menue = ? AND clave = ?"), { entrada.menue, entrada.clave });
    for (size_t i = 0; i < nuevas.size(); ++i)
        insertarSubentrada(conexion, entrada.menue, entrada.clave, ids[i], nuevas[i]);
    conexion.execute(QStringLiteral("UPDATE detalle_menue SET submenu = ? WHERE menue = ? AND clave = ?"),
        { -1, entrada.menue, entrada.clave });
}

Paso pasoMantenimiento(int numero)
{
    auto hecho = [](db::Conexion& conexion) { return mantenimientoSinMixers(conexion).empty(); };
    auto aplicar = [](db::Conexion& conexion) {
        db::Transaccion transaccion(conexion);
        for (const Entrada& e : mantenimientoSinMixers(conexion))
            reescribirMantenimiento(conexion, e);
        transaccion.commit();
    };
    return { numero, QStringLiteral("Sub-entradas de \"%1\"").arg(kMantenimientoDeTablas), hecho, aplicar };
}

std::vector<Entrada> entradasRetiradas(db::Conexion& conexion)
{
    std::vector<Entrada> lista;
    for (const Entrada& e : entradas(conexion))
        if (retirada(e))
            lista.push_back(e);
    return lista;
}

Paso pasoRetirar(int numero)
{
    auto hecho = [](db::Conexion& conexion) { return entradasRetiradas(conexion).empty(); };
    auto aplicar = [](db::Conexion& conexion) {
        db::Transaccion transaccion(conexion);
        for (const Entrada& e : entradasRetiradas(conexion)) {
            // The restrictions of the entry and of its sub-entries name its clave.
            if (entero(
                    conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_menue WHERE clave = ? AND menue <> ?"),
                        { e.clave, e.menue }))
                == 0)
                conexion.execute(QStringLiteral("DELETE FROM DetallePerfil WHERE id_Detalle_menu = ?"), { e.clave });
            for (const Subentrada& s : subentradas(conexion, e))
                olvidarSubentrada(conexion, s.id, e);
            const QVariantList fila { e.menue, e.clave };
            conexion.execute(QStringLiteral("DELETE FROM submenu WHERE menue = ? AND clave = ?"), fila);
            conexion.execute(QStringLiteral("DELETE FROM detalle_menue WHERE menue = ? AND clave = ?"), fila);
        }
        transaccion.commit();
    };
    return { numero, QStringLiteral("Entradas de menú retiradas"), hecho, aplicar };
}

} // namespace

std::vector<Paso> pasosMenu()
{
    std::vector<Paso> pasos;
    int numero = 0;
    for (const EntradaMenu& entrada : entradasAgregadas())
        pasos.push_back(pasoAgregar(++numero, entrada));
    pasos.push_back(pasoMantenimiento(++numero));
    pasos.push_back(pasoRetirar(++numero));
    return pasos;
}

} // namespace forrax::schema

/*
 * Builds the content of the ribbon as a plain value, without creating widgets. The application
 * menu and the top row are fixed lists written in code, while the tabs, groups and buttons are
 * read from the menu tables through the connection passed in. What the user type may not see is
 * read first into two sets of ids, which then filter the entries as the tabs are walked in order.
 * One tab, recognised by its caption, also receives a group made from the user-defined reports.
 */
#include "shell/ModeloCinta.h"

#include <QHash>
#include <QSet>

#include "platform/db/Conexion.h"

namespace forrax::shell {

namespace {

using Boton = ui::BotonCinta;
using Grupo = ui::GrupoCinta;

// Buttons with a fixed command pass an id alone and keep an empty key; those read from the
// database pass their key too.
Boton boton(int id, const QString& caption, const QString& clave = {})
{
    Boton b;
    b.id = id;
    b.caption = caption;
    b.clave = clave;
    return b;
}

QVector<Boton> menuAplicacion()
{
    QVector<Boton> menu{boton(ids::CambiarPuerto, QStringLiteral("Cambiar Puerto")),
                        boton(ids::Tablero, QStringLiteral("Tablero de Control")),
                        // The one way to the logged-in user's own data, captioned as that window.
                        boton(ids::DatosPropios, QStringLiteral("Datos de Usuario Logueado")),
                        boton(ids::CambiarFondo, QStringLiteral("Cambiar Fondo")),
                        boton(ids::FondoOriginal, QStringLiteral("Fondo Original")),
                        boton(ids::CrearReporte, QStringLiteral("Crear Reporte")),
                        boton(ids::Mixers, QStringLiteral("Mixers")),
                        boton(ids::SalirDelPrograma, QStringLiteral("Salir"))};
    // Sets off the exit item from the rest. It marks whichever item is last, so a new one belongs
    // above Salir in the list.
    menu.last().nuevoGrupo = true;
    return menu;
}

QVector<Boton> filaSuperior()
{
    // The id 0 stands for no command: this button is there for its list of skins.
    Boton vistas = boton(0, QStringLiteral("Vistas"));
    vistas.lista = {boton(ids::PielBlue, QStringLiteral("Blue")), boton(ids::PielVista, QStringLiteral("Vista")),
                    boton(ids::PielSilver, QStringLiteral("Silver")), boton(ids::PielXP, QStringLiteral("XP")),
                    boton(ids::PielSistema, QStringLiteral("Sistema"))};
    return {boton(ids::About, QStringLiteral("&About")), vistas};
}

// Takes the first column of the rows, so the query must select the wanted id first. Repeated ids
// collapse into one.
QSet<int> enteros(const db::Recordset& rs)
{
    QSet<int> set;
    for (int i = 0; i < rs.RecordCount(); ++i)
        set.insert(rs.at(i, 0).toInt());
    return set;
}

// A report's button: its icon, its name, and its id, by which the runner opens this very
// report even when another one has the same name.
Boton botonReporte(const db::Recordset& rs)
{
    Boton b = boton(rs[QStringLiteral("Icono")].toInt(), rs[QStringLiteral("Nombre")].toString(), QStringLiteral("reportes"));
    b.referencia = rs[QStringLiteral("Id")].toLongLong();
    b.dosLineas = true;
    return b;
}

// The user-defined reports, two levels: a report with sub-reports opens their list, by name.
Grupo reportesCreados(db::Conexion& c, int id)
{
    Grupo g;
    g.id = id;
    g.caption = QStringLiteral("Reportes Creados");
    // The sub-reports of all reports in one read, each report's in order of name.
    QHash<qint64, QVector<Boton>> hijos;
    // Hijo holds the id of the parent report, so a row where it is null is a top-level one.
    db::Recordset rs =
        c.query(QStringLiteral("SELECT Id, Nombre, Icono, Hijo FROM reportes WHERE Hijo IS NOT NULL ORDER BY Nombre"));
    for (; !rs.eof(); rs.MoveNext())
        hijos[rs[QStringLiteral("Hijo")].toLongLong()] << botonReporte(rs);
    db::Recordset padres = c.query(QStringLiteral("SELECT Id, Nombre, Icono FROM reportes WHERE Hijo IS NULL ORDER BY Id"));
    for (; !padres.eof(); padres.MoveNext()) {
        Boton b = botonReporte(padres);
        // A report without sub-reports gets an empty list here. With sub-reports 8 and 9 under
        // report 5, the button of 5 lists both and loses its key.
        b.lista = hijos.value(b.referencia);
        if (!b.lista.isEmpty())
            b.clave.clear();
        g.botones << b;
    }
    return g;
}

}  // namespace

// The rows of DetallePerfil name what is withheld, not what is granted: a user type with no rows
// there sees the whole menu.
ui::ContenidoCinta construirCinta(db::Conexion& c, int tipoUsuario)
{
    ui::ContenidoCinta cinta;
    cinta.iconoAplicacion = ids::Aplicacion;
    cinta.menuAplicacion = menuAplicacion();
    cinta.filaSuperior = filaSuperior();

    const QSet<int> entradasRetenidas =
        enteros(c.query(QStringLiteral("SELECT id_Detalle_menu FROM DetallePerfil WHERE Id_Tipo_Usuario = ?"), {tipoUsuario}));
    const QSet<int> subentradasRetenidas =
        enteros(c.query(QStringLiteral("SELECT id_sub FROM DetallePerfil WHERE Id_Tipo_Usuario = ?"), {tipoUsuario}));

    // Runs on across tabs so that group ids never repeat: a first tab with one separator takes 1
    // and 2, and the next tab starts at 3.
    int grupos = 0;
    // The columns of the menu tables are read by position, so their order in the database matters
    // here and below.
    const db::Recordset tabs = c.query(QStringLiteral("SELECT * FROM menue ORDER BY id_menu"));
    for (int t = 0; t < tabs.RecordCount(); ++t) {
        ui::PestanaCinta pestana;
        pestana.id = tabs.at(t, 0).toInt();
        pestana.caption = tabs.at(t, 1).toString();
        // Every tab starts with an open group, so the call to last() below has one to add to.
        pestana.grupos << Grupo{++grupos, QString(), {}};

        const db::Recordset entradas =
            c.query(QStringLiteral("SELECT * FROM detalle_menue WHERE menue = ? ORDER BY menue, clave"), {pestana.id});
        for (int e = 0; e < entradas.RecordCount(); ++e) {
            const int clave = entradas.at(e, 1).toInt();
            const QString nombre = entradas.at(e, 2).toString();
            const db::Recordset subs = c.query(
                QStringLiteral("SELECT * FROM submenu WHERE menue = ? AND clave = ? ORDER BY clave"), {entradas.at(e, 0), clave});
            // A dash without sub-entries is a separator: it adds no button and opens the group for
            // the entries that follow.
            if (subs.empty() && nombre == QLatin1String("-")) {
                pestana.grupos << Grupo{++grupos, QString(), {}};
                continue;
            }
            // The tables store a number one below the button id: a stored 4 gives 5. Sub-entries
            // follow the same rule.
            Boton b = boton(entradas.at(e, 4).toInt() + 1, nombre);
            if (subs.empty()) {
                if (entradasRetenidas.contains(clave))
                    continue;
                b.clave = entradas.at(e, 6).toString();
            } else {
                // An entry with sub-entries keeps an empty key, and the filter is applied to each
                // sub-entry by its own id.
                for (int s = 0; s < subs.RecordCount(); ++s)
                    if (!subentradasRetenidas.contains(subs.at(s, 5).toInt()))
                        b.lista << boton(subs.at(s, 4).toInt() + 1, subs.at(s, 2).toString(), subs.at(s, 6).toString());
            }
            pestana.grupos.last().botones << b;
        }
        // Done after the entries, so the reports come as the last group of the tab and take the
        // next free id.
        if (pestana.caption == kTabConsultas)
            pestana.grupos << reportesCreados(c, ++grupos);
        cinta.pestanas << pestana;
    }
    return cinta;
}

}  // namespace forrax::shell

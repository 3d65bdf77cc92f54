#include "schema/tablas/TablasArranque.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

void agregarTablasArranque(std::vector<Tabla>& lista)
{
    lista.push_back({QStringLiteral("Tipo_de_Usuario"),
                     {entero("id_tipo_usuario"), texto("nombre_tipo")},
                     {QStringLiteral("id_tipo_usuario")}, {}, {}, 0});

    // Read by position: the order is part of the format.
    lista.push_back({QStringLiteral("usuario"),
                     {entero("id_tipo_usuario"), texto("apellido"), texto("nombre"), doble("dni"), texto("direccion"),
                      texto("telefono"), texto("clave"), texto("nick"), siNo("operario"), siNo("defa"), contador("id"),
                      // An operator's password as typed, which the tablets compare with what he
                      // types there; `clave` keeps the login hash. Empty for everyone else.
                      texto("clave_tableta").enPaso(65)},
                     {QStringLiteral("id")},
                     {{QStringLiteral("ix_usuario_nick"), {QStringLiteral("nick")}, false},
                      {QStringLiteral("ix_usuario_dni"), {QStringLiteral("dni")}, false}},
                     {}, 0});

    // One row of company settings, read by position 0 to 44.
    lista.push_back({QStringLiteral("mi_empresa"),
                     {texto("nombre"), texto("direccion"), texto("telefono"), texto("mail"),
                      doble("dias_sin_stock"), doble("dias_stock_muy_bajo"), doble("dias_stock_bajo"), doble("dias_stock_ok"),
                      siNo("fifo"), siNo("alarma_predet"), siNo("mostrar_alarma_stock"), siNo("mostrar_puntaje_op"),
                      siNo("puntaje_horarios"), siNo("puntaje_kilos"), entero("dias_backup"), siNo("mostrar_alarma_grafico"),
                      doble("puntaje_bien"), doble("puntaje_regular1"), doble("puntaje_regular2"), doble("puntaje_mal"),
                      texto("id_cliente"), texto("servidor_remoto"), texto("pass_cliente"),
                      texto("conexion"), siNo("descauto"), doble("minutos"), siNo("Actualiza_Lectura"), siNo("backup"),
                      siNo("NoRepara"), siNo("DesDelpo"), texto("RutaDelpo"), texto("NomArcDelpo"), texto("HoraDelpo"),
                      texto("TipoDelpo"), texto("DelCamp"), texto("DelMil"), texto("alasucgraf"), siNo("no_inc_rod"),
                      siNo("Sinc_Prod_Lac"), siNo("Ala_Stock_Real"), texto("NomBd"), texto("UsBd"), texto("PassBd"),
                      siNo("act_cab_nub"), siNo("act_cab_del"),
                      // The date of the next automatic backup.
                      fecha("proximo_bk").enPaso(63)},
                     {}, {}, {}, 0});

    lista.push_back({QStringLiteral("configuraciones"),
                     {siNo("opcion1"), siNo("mostrar_confirmacion")},
                     {}, {}, {}, 0});

    // `programa` marks a version this program stamped; the older program wrote only
    // `version`, with numbers of its own.
    lista.push_back({QStringLiteral("Version"), {texto("version", 20), texto("programa", 20).enPaso(66)}, {}, {}, {}, 0});

    lista.push_back({QStringLiteral("sucesos"),
                     {contador("id"), fecha("Fecha"), memo("Descripcion")},
                     {QStringLiteral("id")},
                     {{QStringLiteral("ix_sucesos_fecha"), {QStringLiteral("Fecha")}, false}},
                     {}, 0});
}

}  // namespace forrax::schema

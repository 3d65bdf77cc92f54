#pragma once

#include "platform/base/ContenidoCinta.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::shell {

// The ids of the program's own items (application menu, top row, message bar).
namespace ids {
constexpr int SalirDelBackup = 2;
constexpr int Backup = 3;
constexpr int DatosPropios = 5;
constexpr int CambiarPuerto = 36;
constexpr int CambiarFondo = 58;
constexpr int About = 65;
constexpr int PielBlue = 500;
constexpr int PielVista = 501;
constexpr int PielSilver = 502;
constexpr int PielXP = 503;
constexpr int PielSistema = 504;
constexpr int PielArchivo = 505;
constexpr int FondoOriginal = 506;
constexpr int Nada = 507;
constexpr int Tablero = 508;
constexpr int CrearReporte = 509;
constexpr int Mixers = 510;
constexpr int Aplicacion = 506;  // the icon of the application button
// The application menu's "Salir" ends the program; it has an id of its own because
// id 3 makes a backup now (the message bar's button).
constexpr int SalirDelPrograma = 511;
}  // namespace ids

// The tab whose entries the user-defined reports join.
inline const QString kTabConsultas = QStringLiteral("C&onsultas y Listados");

// The ribbon of a user type, from the menu tables: tabs in id order, groups split
// by "-" entries (numbered over the whole ribbon), entries and their lists, less
// what the type's restrictions withhold; the reports under the queries tab; the
// application menu and the top row.
ui::ContenidoCinta construirCinta(db::Conexion& conexion, int tipoUsuario);

}  // namespace forrax::shell

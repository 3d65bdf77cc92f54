#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include "audit/LecturasAuditadas.h"

namespace forrax::audit {

// How the audit grid shows its three views. Kilogram, percent and score cells keep
// their number as the value and show it formatted, so that nothing is ever read back
// from a formatted text.

enum class Vista { Viajes, Cargas, Descargas };

// The items of a trip record and of its child rows.
namespace col_viajes {
inline constexpr int Id = 0;  // the trip id, or the kind of a child row
inline constexpr int Fecha = 1;
inline constexpr int Escenario = 2;
inline constexpr int Turno = 3;
inline constexpr int Receta = 4;
inline constexpr int KgPres = 5;
inline constexpr int KgCarga = 6;
inline constexpr int KgDescarga = 7;
inline constexpr int Diferencia = 8;
inline constexpr int Porcentaje = 9;
inline constexpr int Gps = 10;
inline constexpr int IdMod = 11;
inline constexpr int Estado = 12;
inline constexpr int Puntos = 13;
}  // namespace col_viajes

namespace col_cargas {
inline constexpr int Id = 0;
inline constexpr int Fecha = 1;
inline constexpr int Hora = 2;
inline constexpr int Receta = 3;
inline constexpr int Alimento = 4;
inline constexpr int KgPres = 5;
inline constexpr int KgSug = 6;
inline constexpr int KgReal = 7;
inline constexpr int Diferencia = 8;
inline constexpr int Porcentaje = 9;
inline constexpr int Operario = 10;
inline constexpr int IdMod = 11;
inline constexpr int Estado = 12;
inline constexpr int Puntos = 13;
inline constexpr int Rigurosidad = 14;
}  // namespace col_cargas

namespace col_descargas {
inline constexpr int Id = 0;
inline constexpr int Fecha = 1;
inline constexpr int Hora = 2;
inline constexpr int Categoria = 3;
inline constexpr int Actividad = 4;
inline constexpr int Corral = 5;
inline constexpr int Rodeo = 6;
inline constexpr int Cabezas = 7;
inline constexpr int KgPres = 8;
inline constexpr int KgSug = 9;
inline constexpr int KgReal = 10;
inline constexpr int Diferencia = 11;
inline constexpr int Porcentaje = 12;
inline constexpr int Operario = 13;
inline constexpr int Gps = 14;
inline constexpr int IdMod = 15;
inline constexpr int Estado = 16;
inline constexpr int Puntos = 17;
}  // namespace col_descargas

// The kinds of the trips view's child rows, in their first cell.
inline const QString kTitulos = QStringLiteral("TITULOS");
inline const QString kCarga = QStringLiteral("CARGA");
inline const QString kDescarga = QStringLiteral("DESCARGA");
inline const QString kTotalGrupal = QStringLiteral("TOTAL GRUPAL");

inline constexpr quint32 kColorTitulos = 0xC0C0C0;
inline constexpr quint32 kColorCarga = 0xC0FFC0;
inline constexpr quint32 kColorDescarga = 0x80FFFF;

// Icons of the grid's list besides the states (1 to 3).
inline constexpr int kIconoConPosicion = 7;
inline constexpr int kIconoSinPosicion = 8;

struct ColumnaAuditoria {
    QString caption;
    int ancho = 40;
    bool derecha = false;
    bool visible = true;
    bool redimensionable = true;
    bool editable = false;
};
QVector<ColumnaAuditoria> columnasAuditoria(Vista vista);
// Where "Puntos" shows: right after "Diferencia %".
int posicionPuntos(Vista vista);

// A cell: its value, the text it shows when that differs from the value's, its icon
// and its in-cell button's icon (0 for none).
struct CeldaAuditoria {
    QVariant valor{};
    QString texto{};
    int icono = 0;
    int boton = 0;
};
using FilaAuditoria = QVector<CeldaAuditoria>;

FilaAuditoria filaViaje(const ViajeAuditado& v);
FilaAuditoria filaTitulos();
FilaAuditoria filaCargaDeViaje(const CargaAuditada& c);
FilaAuditoria filaDescargaDeViaje(const DescargaAuditada& d);
FilaAuditoria filaCarga(const CargaAuditada& c);
FilaAuditoria filaDescarga(const DescargaAuditada& d);

// The footer texts of a view, by item.
QMap<int, QString> pieViajes(const QVector<ViajeAuditado>& viajes);
QMap<int, QString> pieCargas(const QVector<CargaAuditada>& cargas);
QMap<int, QString> pieDescargas(const QVector<DescargaAuditada>& descargas);

// The cells of a row that a correction changes, from its new real kilograms: real,
// difference and percent (the flat views show 0 % when nothing was suggested).
struct KgCorregidos {
    CeldaAuditoria real;
    CeldaAuditoria diferencia;
    CeldaAuditoria porcentaje;
};
KgCorregidos kgCorregidos(double real, double sugerido);
CeldaAuditoria celdaPuntos(double puntaje);
CeldaAuditoria celdaKg(double kg);
CeldaAuditoria celdaOrigen(const QString& codigo);

// What a group's rows add up to: their kilograms, and their heads in the unloads view.
struct SumaGrupo {
    double prescriptos = 0;
    double sugeridos = 0;  // loaded kilograms in the trips view
    double reales = 0;     // unloaded kilograms in the trips view
    qint64 cabezas = 0;
    int filas = 0;
};
// The items of a view that the group total sums, and those it copies from the
// group's last row so that the total falls into the group of the rows it totals.
struct ItemsTotal {
    int prescriptos, sugeridos, reales;
    int cabezas = -1;  // none outside the unloads view
    QVector<int> copiados;
    int celdas = 0;  // the total record's number of cells
};
ItemsTotal itemsTotal(Vista vista);
// The item that carries "TOTAL GRUPAL": the trip id's when grouped by anything but
// the trip, else the date's (the trips view keeps it in the trip id's).
int itemEtiqueta(Vista vista, bool porViaje);
// The total record's cells, the copies from the last row `ultima` included.
FilaAuditoria filaTotal(Vista vista, const SumaGrupo& suma, const QVector<QVariant>& ultima, bool porViaje);

}  // namespace forrax::audit

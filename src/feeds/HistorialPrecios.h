#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// Whole days, from the start of `desde` to the end of `hasta`.
struct Periodo {
    QDate desde;
    QDate hasta;
};

// A row of a feed's price history, as the list shows it.
struct FilaPrecio {
    qint64 id_pre = 0;
    QDate fecha;
    QString medida;  // the unit's description
    double precio = 0;
    bool vigente = false;
};

// An entry of the feed chooser.
struct EntradaAlimento {
    qint64 id = 0;
    QString descripcion;
};

// What a correction writes into a price row; with `planillas`, the feed's price in
// the mixer sheets of those days is rewritten too.
struct Correccion {
    QDate fecha;
    double precio = 0;
    std::optional<Periodo> planillas;
};

// The printout's two title lines and its footer.
struct TitulosImpresion {
    QString encabezado1;
    QString encabezado2;
    QString pie;
};

// Every row of `alimentos` (feeds, concentrates, mixes and leftovers) by description.
QVector<EntradaAlimento> alimentosDelHistorial(db::Conexion& conexion);

// The description of a unit of measure, "No Definido" when there is no such unit.
// Failures go up to the window that asked.
QString Buscar_Med(db::Conexion& conexion, const QVariant& idMedida);

// The price rows of a feed, oldest first; within a period when one is given.
QVector<FilaPrecio> preciosDelAlimento(db::Conexion& conexion, qint64 idAlimento, const std::optional<Periodo>& periodo);

// Makes the row the one current price of its feed, clearing every other current row
// of that feed, all or nothing. False, with nothing changed, when the row is gone.
bool establecerVigente(db::Conexion& conexion, qint64 idPre);

// Reads the texts of the correction panel in the program's format, the price box's "."
// the decimal point (the box turns a typed "." into the decimal separator); raises error 13
// when the date or the price is not one.
Correccion leerCorreccion(const QString& fecha, const QString& precio, const std::optional<Periodo>& planillas);

// Rewrites the row's date and price (and the sheets' prices when asked), all or
// nothing; `vigente` stays. False, with nothing changed, when the row is gone.
bool corregirPrecio(db::Conexion& conexion, qint64 idPre, const Correccion& correccion);

// Deletes the rows, all or nothing. A feed whose current row goes is left without one.
void eliminarPrecios(db::Conexion& conexion, const QVector<qint64>& ids);

// The texts of the list's cells.
QString textoPrecio(double precio);
QString textoVigente(bool vigente);

// The price box's text once the user leaves it: a number ("." its decimal point) shows
// three decimals ("0.000"); anything else stays as typed.
QString precioAlSalir(const QString& texto);


TitulosImpresion titulosImpresion(const QString& alimento, const std::optional<Periodo>& periodo, const QDate& hoy,
                                  const QString& usuario);

}  // namespace forrax::feeds

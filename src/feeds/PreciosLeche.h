#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// The milk prices recorded, for the price box's list: "dd/MM/yyyy | $ 25,500", newest first.
QStringList listaPreciosLeche(db::Conexion& conexion);
// The current milk price: the one of the latest day; none when no price was ever set.
std::optional<double> precioLecheActual(db::Conexion& conexion);
// The price part of a list entry (what follows "$").
QString precioDeEntrada(const QString& entrada);

// The price typed in the box, "." its decimal point: an empty box is 0; nullopt when the
// text is not a number.
std::optional<double> precioTecleado(const QString& texto);

// The keys the price box takes: digits, the blank, Backspace and Enter; "." and ","
// become the decimal separator when it is ","; anything else is dropped (0).
int teclaPrecio(int codigo, const QString& separadorDecimal);

}  // namespace forrax::feeds

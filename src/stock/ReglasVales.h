#pragma once

#include <optional>

#include <QString>
#include <QVector>

namespace forrax::stock {

// The purchase number's mask: a delivery note's four and eight digits.
inline constexpr char kMascaraCompra[] = "0000-00000000;_";

// The voucher number as the number box leaves it. Each part loses its blanks, hyphens and
// leading zeros and is padded back with zeros: a purchase gives "0000-00000000" (its first
// four and last eight characters), any other kind the eight digits of its last eight
// characters. A part that is not a number counts as empty.
QString normalizarNumero(const QString& texto, bool compra);

// Why a voucher cannot be saved yet: the message, its title and the box that gets the focus.
struct AvisoVale {
    enum class Foco { Ninguno, Numero, Descripcion };
    QString texto;
    QString titulo;
    Foco foco = Foco::Ninguno;
};
// The checks before a save, in their order; `rotuloNumero` is the caption of the number box.
std::optional<AvisoVale> comprobarVale(int lineas, const QString& numero, const QString& rotuloNumero,
                                       const QString& descripcion);

// Why a typed kilograms or unit price cannot stand: not a number, or less than nothing;
// nullopt when it can (an empty cell can, until the save).
std::optional<QString> rechazoCelda(int item, const QString& texto);

// A feed an outflow leaves with less than nothing in stock, and the stock it leaves.
struct StockRestante {
    QString alimento;
    double kilos = 0;
};
// The question before an outflow that leaves feeds below zero is stored.
QString preguntaStockNegativo(const QVector<StockRestante>& alimentos);

// A line's cells after its kilograms or price changed: both as numbers and their product,
// each "#,##0.00"; what does not read as a number counts as 0. A typed "." is the decimal point.
struct FilaCalculada {
    QString cantidad;
    QString precio;
    QString total;
};
FilaCalculada calcularFila(const QString& cantidad, const QString& precio);
// Whether the line's kilograms, price and their product can be kept: an edit that
// takes any of them out of range is refused.
bool filaEnRango(const QString& cantidad, const QString& precio);

}  // namespace forrax::stock

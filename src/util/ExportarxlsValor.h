#pragma once

#include <QString>
#include <QVariant>

namespace forrax::util {

// The separators of the program's locale that the texts of a grid are written with.
struct SeparadoresNumero {
    QString decimal;  // "," or "."
    QString miles;
    QString moneda;
};

// What a grid item's value becomes in a sheet: a number (double), a date (QDate), a
// time of day (QTime), a boolean, a text (QString), or an empty QVariant for an
// empty cell. A text is a number when it is one in the locale's form (sign, currency
// symbol, thousands in groups of three, decimals), a date when it reads as d/M/yyyy
// or yyyy-MM-dd (a time of day after it is dropped), a time of day when it reads as
// H:mm or H:mm:ss, and stays a text otherwise. A whole number written with leading
// zeros ("007") is a code and stays a text. Error 13 for a value without a text.
QVariant valorExportado(const QVariant& valor, const SeparadoresNumero& separadores);

}  // namespace forrax::util

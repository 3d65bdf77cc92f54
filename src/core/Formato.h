#pragma once

#include <optional>

#include <QDate>
#include <QLocale>
#include <QString>

namespace forrax::core {

// The locale whose separators numbers are shown and read with; set once at start-up.
void fijarLocalePrograma(const QLocale& locale);
const QLocale& localePrograma();
// The decimal separator of that locale ("," or "."), read once at start-up.
QString Separador_Decimal();

// A number as the patterns "#,##0", "#,##0.00" and "#,##0.000" show it: grouped
// thousands, the given decimals, halves rounded away from zero on the decimal value
// the number was written as (2.675 shows "2.68").
QString formatoNumero(double value, int decimals, const QLocale& locale = localePrograma());
// The same for a pattern text; patterns without "," show no grouping ("0.00").
QString Format(double value, const QString& pattern, const QLocale& locale = localePrograma());

// A number typed or shown in the locale's format ("1.234,5" in Spanish); nullopt when it is not one.
std::optional<double> leerNumero(const QString& text, const QLocale& locale = localePrograma());

// How a typed text's lone "." or "," that is not the locale's decimal separator reads.
enum class MarcaTecleada {
    // As the program shows numbers: a mark that groups a whole number's thousands
    // ("1.440" minutes in Spanish, "1,440" in C) groups them; any other is the decimal point.
    SegunFormato,
    // The box turns a typed "." into the decimal separator, so "." is always the decimal
    // point there ("33.333" is 33,333 in Spanish, never 33333).
    PuntoDecimal,
};

// A number typed into a cell or a box, in any locale: "12,5" and "12.5" are both 12.5; a
// text that has the locale's decimal separator already reads in the locale's format
// ("1.234,5" in Spanish, "1,234.5" in C). A whole number's grouping never starts with a
// lone 0, so "0.125" and "0,125" are 0.125 everywhere. nullopt when it is not a number.
std::optional<double> leerNumeroTecleado(const QString& text, MarcaTecleada marca = MarcaTecleada::SegunFormato);
// The whole number nearest to a value, halves going to the even one (2.5 gives 2, 3.5 gives 4).
// A value that is no number or past the 64-bit whole numbers raises AppError 6 (overflow).
qint64 enteroBancario(double value);

// Dates inside the program are shown and typed as "dd/MM/yyyy".
QString formatoFecha(const QDate& date);
std::optional<QDate> leerFecha(const QString& text);

// The closing line of the printed lists: "Impreso el dia jueves 17 de diciembre de 2026
// por el usuario: " and the user's name.
QString impresoPor(const QDate& hoy, const QString& usuario);

}  // namespace forrax::core

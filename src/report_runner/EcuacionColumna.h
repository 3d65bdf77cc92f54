#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::report_runner {

// The arithmetic a user types for a column of a report, "(3)/(2)*100": read once, then
// worked out for each row with that row's values. It can only compute: numbers, column
// values, signs, ^ * / \ Mod + -, parentheses and the functions Abs, Int, Fix, Round, Sqr,
// Exp, Log, Sgn and CDbl, with the rules of the old program's language:
// - "(m)", an opening bracket, the column's number as written (no leading zero) and a closing
//   bracket, is the value of result column m, counted from 0; "(3)" is always column 3, also
//   as a function's brackets: Abs(3) is the absolute value of column 3, Abs(3.0) that of 3.
//   A column's value is one number, whatever its sign: with -2 in column 1, (1)^2 is 4.
// - Numbers are written with "." as the decimal point, "1.5", ".5", "2E3"; "," only
//   separates Round's two values.
// - Precedence, from the tightest: ^ (left to right: 2^3^2 is 64), a sign (-2^2 is -4;
//   2^-1 is 0.5), * and /, \, Mod, + and -.
// - \ and Mod round both values to whole numbers first, halves to the even one (7.5 \ 2 is
//   4, 6.5 Mod 4 is 2); \ drops the fraction of the quotient, Mod takes the sign of the
//   value on its left.
// - Int goes down to a whole number (Int(-2.5) is -3), Fix towards zero (-2), Round to the
//   nearest with halves to the even one (Round(2.5) is 2; Round(x, 2) to two decimals).
// - Names, Mod included, are read without regard to case.
// Every failure raises an AppError whose description names what is wrong and quotes the
// expression; its number is one of the constants below.
class EcuacionColumna {
public:
    // A text that is not such an expression: a sign out of place, a bracket missing, an
    // empty text, a character no calculation has.
    static constexpr int kErrorSintaxis = 1002;
    // A name that is no function of the list ("CreateObject", "x").
    static constexpr int kNombreDesconocido = 500;
    // A function given too few or too many values.
    static constexpr int kCantidadDeValores = 450;
    // A calculation with no result: Sqr of a negative number, Log of one not above 0, a
    // negative number to a fractional power, Round to negative decimals.
    static constexpr int kCalculoInvalido = 5;
    // A number or result too large to hold.
    static constexpr int kDesbordamiento = 6;
    // Dividing by zero, with /, \ or Mod, or 0 to a negative power.
    static constexpr int kDivisionPorCero = 11;
    // A column that is empty or holds no number, or that the row does not have.
    static constexpr int kValorNoNumerico = 13;

    // Reads the expression; raises kErrorSintaxis, kNombreDesconocido, kCantidadDeValores
    // or kDesbordamiento (a number written too large) when it is no expression.
    explicit EcuacionColumna(const QString& texto);

    const QString& texto() const { return texto_; }
    // The columns the expression uses, in increasing order, each once.
    std::vector<int> columnas() const;

    // The value for one row, whose column m holds fila[m] as the engine gave it: a number
    // is taken as it is; a text as the grid shows it or a user typed it (see
    // leerValorColumna); a null or blank value is an empty column.
    double calcular(const QVector<QVariant>& fila) const;
    // The same for values kept as numbers; none is an empty column.
    double calcular(const std::vector<std::optional<double>>& valores) const;

private:
    enum class Clase { Numero, Columna, Negativo, Suma, Resta, Producto, Cociente, CocienteEntero, Resto, Potencia, Funcion };
    // One step of the expression: a number, a column, or an operation on the nodes `a` and
    // `b` (indexes into nodos_; b is -1 for a function of one value).
    struct Nodo {
        Clase clase = Clase::Numero;
        double numero = 0;  // Numero: the value
        int columna = 0;    // Columna: the column; Funcion: the function's place in the list
        int a = -1;
        int b = -1;
    };
    class Lector;

    // The value of column m; raises kValorNoNumerico when there is none.
    using ValorDeColumna = std::function<double(int columna)>;
    double calcular(const ValorDeColumna& valor) const;
    double valor(int nodo, const ValorDeColumna& columna) const;

    QString texto_;
    std::vector<Nodo> nodos_;  // the expression's tree
    int raiz_ = -1;
};

// The number a value of a row holds for an expression: a number the engine gave, as it is
// (never written out and read back, which in a locale of decimal comma would take 1.125
// for 1125); a text through the program's reader of typed numbers ("1.500,25" and
// "1500.25" alike); none for a null or blank value, a day or a text that is no number.
std::optional<double> leerValorColumna(const QVariant& valor);

// An expression column's value on a total row (the footer, a group's total row), from that
// row's numbers by column: 0 when it divides by zero, as such a total always showed; none
// when it cannot be worked out there, such as a column it uses with no total.
std::optional<double> valorEnTotal(const EcuacionColumna& ecuacion, const std::vector<std::optional<double>>& fila);

}  // namespace forrax::report_runner

/*
 * Reads the expression a user typed for a column and works it out over one row's values.
 * Construction does all the reading: Lector splits the text into tokens and goes down the
 * precedence levels, filling nodos_ and handing back the top node for raiz_; after that the object
 * is only evaluated. The calcular overloads differ in where a column's number comes from, and
 * valor() walks the nodes and asks for a column when it meets one. Failures are raised as AppError
 * with a number for their kind, which valorEnTotal uses to choose between 0 and no value.
 */
#include "report_runner/EcuacionColumna.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <QLocale>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/base/TiposNumericos.h"

namespace forrax::report_runner {

namespace {

// The functions a user may type, in the order the evaluation takes them.
enum Funcion { Abs, Int, Fix, Round, Sqr, Exp, Log, Sgn, CDbl };
// Position here must equal the enumerator's value: funcionDe returns an index into this list, and
// valor() casts it back to Funcion. A name added or moved in one needs the same in the other.
constexpr std::array<const char*, 9> kFunciones{"Abs", "Int", "Fix", "Round", "Sqr", "Exp", "Log", "Sgn", "CDbl"};

// Expressions are short (the store keeps 255 characters); the limits only keep a text made
// to exhaust the reader from doing so.
constexpr int kLargoMaximo = 1000;
constexpr int kAnidamientoMaximo = 100;

// The largest whole number a double holds exactly: \ and Mod work on whole numbers.
constexpr double kEnteroMaximo = 9007199254740992.0;

// Failures in this code are raised through here. The number matters as much as the text, since
// callers tell a division by zero from the rest by it.
[[noreturn]] void fallar(int numero, const QString& descripcion)
{
    throw AppError(numero, descripcion);
}

// A column the row does not have, or one it has empty: the expression cannot be worked out.
[[noreturn]] void sinColumna(const QString& expresion, int m)
{
    fallar(EcuacionColumna::kValorNoNumerico,
           QStringLiteral("La expresión \"%1\" usa la columna (%2), que el reporte no tiene.").arg(expresion).arg(m));
}
// Carries the same number as a missing column, so a caller that looks at the number sees both as
// "no usable value".
[[noreturn]] void columnaVacia(const QString& expresion, int m)
{
    fallar(EcuacionColumna::kValorNoNumerico,
           QStringLiteral("La columna (%1) está vacía: la expresión \"%2\" no se puede calcular.").arg(m).arg(expresion));
}

// Writes a value for an error message. Fifteen significant figures leave out the binary remainder:
// 0.1 + 0.2 shows as 0.3, not 0.30000000000000004.
QString numero(double valor)
{
    return core::localePrograma().toString(valor, 'g', 15);
}

// Letter case does not count: "ROUND" and "round" both give 3. An unknown name gives none, and the
// caller words the error because it has the whole expression.
std::optional<int> funcionDe(const QString& nombre)
{
    for (std::size_t f = 0; f < kFunciones.size(); ++f)
        if (nombre.compare(QLatin1String(kFunciones[f]), Qt::CaseInsensitive) == 0)
            return int(f);
    return std::nullopt;
}

}  // namespace

// Reads the text into the expression's nodes: first into tokens, then by precedence, one
// routine per level, from the loosest (+ -) to the tightest (a value).
class EcuacionColumna::Lector {
public:
    // Needs the expression's text already in place, since the tokens are read from it at once; the
    // nodes are added later, by leer().
    Lector(EcuacionColumna& e)
        : e_(e)
    {
        leerFichas();
    }

    int leer()
    {
        if (fichas_.front().tipo == Tipo::Fin)
            fallar(kErrorSintaxis, QStringLiteral("La expresión está vacía."));
        // suma() stops at the first token it cannot use, so anything but the end here is left
        // over: in "1 2" the 2 is refused.
        const int raiz = suma();
        if (actual().tipo != Tipo::Fin)
            sobra();
        return raiz;
    }

private:
    // Nombre covers both the functions and the operator Mod; es() and valor() tell them apart.
    enum class Tipo { Numero, Columna, Nombre, Signo, Fin };
    struct Ficha {
        Tipo tipo = Tipo::Fin;
        QString texto;
        int posicion = 0;  // from 1, as the user counts
        double numero = 0;
        int columna = 0;
    };

    [[noreturn]] void malformada(const QString& motivo) const
    {
        fallar(kErrorSintaxis, QStringLiteral("La expresión \"%1\" no es un cálculo: %2.").arg(e_.texto_, motivo));
    }
    [[noreturn]] void sobra() const
    {
        // A closing bracket gets its own wording, as in "(1)+2)", where the last one has no
        // partner.
        if (actual().texto == QLatin1String(")"))
            malformada(QStringLiteral("sobra el paréntesis de la posición %1").arg(actual().posicion));
        malformada(QStringLiteral("sobra \"%1\" en la posición %2").arg(actual().texto).arg(actual().posicion));
    }
    [[noreturn]] void faltaValor() const
    {
        if (actual().tipo == Tipo::Fin)
            malformada(QStringLiteral("falta un valor al final"));
        malformada(QStringLiteral("falta un valor en la posición %1, antes de \"%2\"").arg(actual().posicion).arg(actual().texto));
    }

    bool digito(qsizetype i) const
    {
        const QString& t = e_.texto_;
        // isDigit also accepts the digits of other scripts, so the code must be below 128 as well;
        // a number can then only start with 0 to 9.
        return i < t.size() && t[i].isDigit() && t[i].unicode() < 128;
    }
    qsizetype finDeCifras(qsizetype i) const
    {
        while (digito(i))
            ++i;
        return i;
    }

    // A number as code writes it: "12", "1.5", ".5", "2.", "2E3", "25e-1".
    qsizetype leerNumero(qsizetype i, Ficha& f) const
    {
        const QString& t = e_.texto_;
        qsizetype fin = finDeCifras(i);
        if (fin < t.size() && t[fin] == QLatin1Char('.'))
            fin = finDeCifras(fin + 1);
        // The exponent belongs to the number only when a digit follows it. In "2E" the number ends
        // at 2 and "E" is read as a name, which is then refused as left over.
        if (fin < t.size() && t[fin].toLower() == QLatin1Char('e')) {
            const qsizetype signo = fin + 1 < t.size() && (t[fin + 1] == QLatin1Char('+') || t[fin + 1] == QLatin1Char('-')) ? 1 : 0;
            if (digito(fin + 1 + signo))
                fin = finDeCifras(fin + 1 + signo);
        }
        f.tipo = Tipo::Numero;
        f.texto = t.mid(i, fin - i);
        bool ok = false;
        // The C locale fixes "." as the decimal sign whatever the program's language, which leaves
        // "," free to separate a function's values: Round(1,5) is 1 rounded to 5 decimals. A
        // number such as 1e400 has no finite double and is refused.
        f.numero = QLocale::c().toDouble(f.texto, &ok);
        if (!ok || !std::isfinite(f.numero))
            fallar(kDesbordamiento, QStringLiteral("La expresión \"%1\" tiene un número demasiado grande: %2.").arg(t, f.texto));
        return fin;
    }

    // "(m)" exactly as written for column m is that column; "(03)" and "( 3 )" are a number
    // in brackets, whose "(" this leaves as a sign.
    std::optional<qsizetype> leerColumna(qsizetype i, Ficha& f) const
    {
        const QString& t = e_.texto_;
        const qsizetype cierre = finDeCifras(i + 1);
        const QString cifras = t.mid(i + 1, cierre - i - 1);
        // "(12)" passes as column 12 and "(0)" as column 0. "(3.5)" fails because the digits stop
        // at the point instead of at the bracket, and "(3+1)" fails the same way.
        if (cifras.isEmpty() || cierre >= t.size() || t[cierre] != QLatin1Char(')') || (cifras.size() > 1 && cifras[0] == QLatin1Char('0')))
            return std::nullopt;
        f.tipo = Tipo::Columna;
        f.texto = t.mid(i, cierre + 1 - i);
        bool ok = false;
        f.columna = cifras.toInt(&ok);
        if (!ok)
            f.columna = INT_MAX;  // no report has it: its value is missing
        return cierre + 1;
    }

    void leerFichas()
    {
        const QString& t = e_.texto_;
        // Checked before any token is read. The length also bounds how deep valor() recurses: a
        // chain such as "1+1+1..." makes a tree that leans left by one level for each operator,
        // about 500 at most.
        if (t.size() > kLargoMaximo)
            fallar(kErrorSintaxis, QStringLiteral("La expresión tiene más de %1 caracteres.").arg(kLargoMaximo));
        for (qsizetype i = 0; i < t.size();) {
            const QChar c = t[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Ficha f;
            f.posicion = int(i) + 1;
            qsizetype fin = i + 1;
            // A point starts a number only before a digit; one standing alone falls to the last
            // branch and is refused.
            if (digito(i) || (c == QLatin1Char('.') && digito(i + 1))) {
                fin = leerNumero(i, f);
            } else if (const std::optional<qsizetype> columna = c == QLatin1Char('(') ? leerColumna(i, f) : std::nullopt) {
                fin = *columna;
            } else if (c.isLetter()) {
                // Digits join the name, so Mod needs a blank before a number: "7 Mod 3" is a
                // remainder, while in "7 Mod3" the word "Mod3" is left over.
                while (fin < t.size() && (t[fin].isLetterOrNumber() || t[fin] == QLatin1Char('_')))
                    ++fin;
                f.tipo = Tipo::Nombre;
                f.texto = t.mid(i, fin - i);
            } else if (QStringLiteral("+-*/\\^(),").contains(c)) {
                f.tipo = Tipo::Signo;
                f.texto = c;
            } else {
                malformada(QStringLiteral("\"%1\", en la posición %2, no es parte de un cálculo").arg(c).arg(f.posicion));
            }
            fichas_.push_back(f);
            i = fin;
        }
        // The closing Fin token lets actual() go without a bounds check: no routine steps past it.
        // Its position is one beyond the text, and an empty text still has this one token for
        // leer() to look at.
        Ficha fin;
        fin.posicion = int(t.size()) + 1;
        fichas_.push_back(fin);
    }

    const Ficha& actual() const { return fichas_[siguiente_]; }
    // Whether the next token is that sign, or Mod in any case.
    bool es(const char* signo) const
    {
        // The type is compared first so that only signs and names can match; a column's text,
        // "(3)", is never taken for a bracket.
        return (actual().tipo == Tipo::Signo || actual().tipo == Tipo::Nombre) &&
               actual().texto.compare(QLatin1String(signo), Qt::CaseInsensitive) == 0;
    }

    // Returns an index, not a pointer, because nodos_ may move its elements as it grows. An
    // operand left at -1 is absent. Operands are added before the node that uses them.
    int nodo(Clase clase, int a = -1, int b = -1)
    {
        Nodo n;
        n.clase = clase;
        n.a = a;
        n.b = b;
        e_.nodos_.push_back(n);
        return int(e_.nodos_.size()) - 1;
    }

    // Each nested level (a sign, a bracket, a function) goes one deeper.
    struct Nivel {
        // Holds one level for as long as the object lives, so leaving the routine gives it back.
        // Past the limit the constructor raises and its destructor does not run, which leaves the
        // count too high; that does not matter, since the reading ends there.
        explicit Nivel(Lector& l)
            : l_(l)
        {
            if (++l_.profundidad_ > kAnidamientoMaximo)
                l_.malformada(QStringLiteral("tiene más de %1 niveles de paréntesis o signos").arg(kAnidamientoMaximo));
        }
        ~Nivel() { --l_.profundidad_; }
        Lector& l_;
    };

    // One level of operators of the same precedence, taken left to right over the tighter
    // level `operando`.
    template <typename Operando>
    int izquierdaADerecha(std::initializer_list<std::pair<const char*, Clase>> operadores, Operando operando)
    {
        // Each result becomes the left operand of the next operator: 8-3-2 builds (8-3)-2 = 3. The
        // tighter level is read in full before the next operator is looked for.
        int izquierda = operando();
        for (;;) {
            const auto o = std::find_if(operadores.begin(), operadores.end(), [this](const auto& op) { return es(op.first); });
            if (o == operadores.end())
                return izquierda;
            ++siguiente_;
            izquierda = nodo(o->second, izquierda, operando());
        }
    }
    int suma()
    {
        return izquierdaADerecha({{"+", Clase::Suma}, {"-", Clase::Resta}}, [this] { return resto(); });
    }
    // Mod binds tighter than + and - but looser than \, * and /: 10 Mod 3 * 2 is 10 Mod 6 = 4.
    int resto()
    {
        return izquierdaADerecha({{"Mod", Clase::Resto}}, [this] { return cocienteEntero(); });
    }
    int cocienteEntero()
    {
        return izquierdaADerecha({{"\\", Clase::CocienteEntero}}, [this] { return producto(); });
    }
    int producto()
    {
        return izquierdaADerecha({{"*", Clase::Producto}, {"/", Clase::Cociente}}, [this] { return signo(); });
    }
    // A sign applies to all that follows up to the next * / \ Mod + -: -2^2 is -(2^2).
    int signo()
    {
        if (!es("-") && !es("+"))
            return potencia();
        // Calling signo() again allows several signs in a row: "--2" is 2. Each one takes a
        // nesting level.
        return conSigno([this] { return signo(); });
    }
    int potencia()
    {
        int base = valor();
        // Powers also group to the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512.
        while (es("^")) {
            ++siguiente_;
            base = nodo(Clase::Potencia, base, exponente());
        }
        return base;
    }
    // After ^ a sign takes only the value next to it: 2^-3^2 is (2^-3)^2.
    int exponente()
    {
        if (!es("-") && !es("+"))
            return valor();
        return conSigno([this] { return exponente(); });
    }
    template <typename Operando>
    int conSigno(Operando operando)
    {
        // The sign must be read before stepping over it. A plus adds no node: the operand's own
        // index is returned.
        const bool negativo = es("-");
        ++siguiente_;
        const Nivel nivel(*this);
        const int operado = operando();
        return negativo ? nodo(Clase::Negativo, operado) : operado;
    }

    int valor()
    {
        // A copy of the token, so it stays the one being read after siguiente_ moves on.
        const Ficha f = actual();
        switch (f.tipo) {
        case Tipo::Numero: {
            ++siguiente_;
            const int n = nodo(Clase::Numero);
            e_.nodos_[n].numero = f.numero;
            return n;
        }
        case Tipo::Columna:
            ++siguiente_;
            return columna(f.columna);
        case Tipo::Nombre:
            // Mod in a value's place means its left operand is missing; without this test
            // funcion() would report it as an unknown name.
            if (es("Mod"))
                faltaValor();
            return funcion();
        case Tipo::Signo:
            if (f.texto == QLatin1String("(")) {
                ++siguiente_;
                const Nivel nivel(*this);
                const int dentro = suma();
                cerrar();
                return dentro;
            }
            faltaValor();
        case Tipo::Fin:
            break;
        }
        faltaValor();
    }
    int columna(int m)
    {
        const int n = nodo(Clase::Columna);
        e_.nodos_[n].columna = m;
        return n;
    }
    void cerrar()
    {
        // When the next token is neither ")" nor the end, that token is what is left over: in
        // "(1,2)" the comma is refused, since only funcion() accepts one.
        if (es(")")) {
            ++siguiente_;
            return;
        }
        if (actual().tipo == Tipo::Fin)
            malformada(QStringLiteral("falta cerrar un paréntesis"));
        sobra();
    }

    // A function and its values in brackets; Abs(3) takes column 3.
    int funcion()
    {
        const Ficha nombre = actual();
        const std::optional<int> f = funcionDe(nombre.texto);
        if (!f)
            fallar(kNombreDesconocido, QStringLiteral("La expresión \"%1\" usa \"%2\", que no es ninguna de las funciones de cálculo: "
                                                      "Abs, Int, Fix, Round, Sqr, Exp, Log, Sgn y CDbl.")
                                           .arg(e_.texto_, nombre.texto));
        ++siguiente_;
        std::vector<int> valores;
        // In "Abs(3)" the brackets were already taken into the column token, so no "(" is left to
        // match. To give the number 3 itself, write Abs(3.0) or Abs(03).
        if (actual().tipo == Tipo::Columna) {
            valores.push_back(columna(actual().columna));
            ++siguiente_;
        } else if (es("(")) {
            ++siguiente_;
            const Nivel nivel(*this);
            valores.push_back(suma());
            while (es(",")) {
                ++siguiente_;
                valores.push_back(suma());
            }
            cerrar();
        } else {
            malformada(QStringLiteral("a %1, en la posición %2, le falta su paréntesis con el valor").arg(nombre.texto).arg(nombre.posicion));
        }
        // Checked after all the values are read, so the message concerns the count and not the
        // first extra comma. At least one value is certain here: "Abs()" has already failed for
        // want of a value.
        const std::size_t maximo = *f == Round ? 2 : 1;
        if (valores.size() > maximo)
            fallar(kCantidadDeValores, QStringLiteral("En la expresión \"%1\", %2 lleva %3.")
                                           .arg(e_.texto_, QLatin1String(kFunciones[*f]),
                                                maximo == 2 ? QStringLiteral("uno o dos valores") : QStringLiteral("un solo valor")));
        const int n = nodo(Clase::Funcion, valores[0], valores.size() > 1 ? valores[1] : -1);
        // For a function node this field holds the function's index instead of a column number;
        // columnas() goes by the class, so it does not mistake one for the other.
        e_.nodos_[n].columna = *f;
        return n;
    }

    EcuacionColumna& e_;
    std::vector<Ficha> fichas_;
    std::size_t siguiente_ = 0;
    int profundidad_ = 0;
};

EcuacionColumna::EcuacionColumna(const QString& texto)
    : texto_(texto)
{
    // Runs in the body because Lector fills nodos_, which must be constructed by then. If the text
    // is refused the constructor raises, so an object that exists holds a complete expression.
    raiz_ = Lector(*this).leer();
}

std::vector<int> EcuacionColumna::columnas() const
{
    std::vector<int> lista;
    for (const Nodo& n : nodos_)
        if (n.clase == Clase::Columna)
            lista.push_back(n.columna);
    // Sorted first because unique only drops neighbours that are equal: (3)+(1)*(3) gives 1, 3.
    std::sort(lista.begin(), lista.end());
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    return lista;
}

double EcuacionColumna::calcular(const QVector<QVariant>& fila) const
{
    return calcular([&](int m) {
        // Columns count from 0 as positions in the row. No test for a negative is needed, as the
        // number comes from digits alone.
        if (m >= fila.size())
            sinColumna(texto_, m);
        const QVariant& valor = fila[m];
        // Null is tested before the value is read as a number: a null variant of a numeric type
        // would convert to 0 and be worked with as if it were one.
        const QString texto = valor.isNull() ? QString() : valor.toString();
        if (texto.trimmed().isEmpty())
            columnaVacia(texto_, m);
        const std::optional<double> v = leerValorColumna(valor);
        if (!v || !std::isfinite(*v))
            fallar(kValorNoNumerico, QStringLiteral("La columna (%1) tiene \"%2\", que no es un número: la expresión \"%3\" no se puede "
                                                    "calcular.")
                                         .arg(m)
                                         .arg(texto, texto_));
        return *v;
    });
}

// The same rules for numbers already read: an absent entry is an empty column, and a position past
// the end is a column that does not exist.
double EcuacionColumna::calcular(const std::vector<std::optional<double>>& valores) const
{
    return calcular([&](int m) {
        if (std::size_t(m) >= valores.size())
            sinColumna(texto_, m);
        const std::optional<double>& v = valores[std::size_t(m)];
        if (!v)
            columnaVacia(texto_, m);
        if (!std::isfinite(*v))
            fallar(kValorNoNumerico, QStringLiteral("La columna (%1) no tiene un número: la expresión \"%2\" no se puede calcular.").arg(m).arg(texto_));
        return *v;
    });
}

double EcuacionColumna::calcular(const ValorDeColumna& columna) const
{
    const double resultado = valor(raiz_, columna);
    // Negative zero compares equal to 0, so 0*-5, which gives -0.0, leaves here as plain 0.
    return resultado == 0 ? 0.0 : resultado;  // never "-0,00"
}

double EcuacionColumna::valor(int i, const ValorDeColumna& columna) const
{
    const Nodo& n = nodos_[std::size_t(i)];
    const auto invalido = [this](const QString& motivo) {
        fallar(kCalculoInvalido, QStringLiteral("La expresión \"%1\" pide %2.").arg(texto_, motivo));
    };
    const auto porCero = [this] { fallar(kDivisionPorCero, QStringLiteral("La expresión \"%1\" divide por cero.").arg(texto_)); };
    const auto finito = [this](double r) {
        if (!std::isfinite(r))
            fallar(kDesbordamiento, QStringLiteral("El resultado de la expresión \"%1\" es demasiado grande.").arg(texto_));
        return r;
    };
    // \ and Mod take whole numbers, halves going to the even one.
    const auto entero = [&](double v) {
        const double r = std::nearbyint(v);
        // The limit must be tested before the cast, because converting a double outside qint64's
        // range is undefined.
        if (std::fabs(r) > kEnteroMaximo)
            fallar(kDesbordamiento, QStringLiteral("La expresión \"%1\" lleva a \\ o Mod un número demasiado grande: %2.").arg(texto_, numero(v)));
        return qint64(r);
    };

    switch (n.clase) {
    case Clase::Numero:
        return n.numero;
    case Clase::Columna:
        return columna(n.columna);
    case Clase::Negativo:
        return -valor(n.a, columna);
    case Clase::Funcion:
        break;
    default: {
        // Both operands are worked out before the operator is applied, left first, so with two
        // faulty operands the left one's error is the one raised.
        const double a = valor(n.a, columna);
        const double b = valor(n.b, columna);
        switch (n.clase) {
        case Clase::Suma:
            return finito(a + b);
        case Clase::Resta:
            return finito(a - b);
        case Clase::Producto:
            return finito(a * b);
        case Clase::Cociente:
            // Tested before dividing: the infinity or NaN would otherwise be caught by finito and
            // told as a result too large, and valorEnTotal would no longer recognise a division by
            // zero.
            if (b == 0)
                porCero();
            return finito(a / b);
        case Clase::CocienteEntero:
        case Clase::Resto: {
            const qint64 dividendo = entero(a);
            const qint64 divisor = entero(b);
            if (divisor == 0)
                porCero();
            return double(n.clase == Clase::Resto ? dividendo % divisor : dividendo / divisor);
        }
        case Clase::Potencia:
            // Zero to a negative power is 1 divided by zero, so it carries that error's number.
            if (a == 0 && b < 0)
                porCero();
            // std::pow gives NaN here, which finito would call too large. (-2)^3 passes and gives
            // -8; (-8)^0.5 is refused.
            if (a < 0 && b != std::trunc(b))
                invalido(QStringLiteral("elevar %1, un número negativo, a %2, que no es entero").arg(numero(a), numero(b)));
            return finito(std::pow(a, b));
        default:
            break;
        }
        return 0;
    }
    }

    const double x = valor(n.a, columna);
    switch (Funcion(n.columna)) {
    case Abs:
        return std::fabs(x);
    // Goes down, unlike Fix, which cuts towards zero: Int(-2.5) is -3 and Fix(-2.5) is -2.
    case Int:
        return std::floor(x);
    case Fix:
        return std::trunc(x);
    case Round: {
        // No second value: rounds to a whole number, a half going to the even one, so Round(2.5)
        // is 2 and Round(3.5) is 4.
        if (n.b < 0)
            return std::nearbyint(x);
        const double decimales = std::nearbyint(valor(n.b, columna));
        if (decimales < 0)
            invalido(QStringLiteral("redondear a %1 decimales").arg(numero(decimales)));
        // A double holds some 15 to 17 significant figures, so with this many decimals the value
        // is returned unrounded.
        if (decimales > 15)
            return x;
        // The scaled value as written to 15 figures drops the binary remainder of the product
        // (2.675 * 100 gives 267.49999999999997), so a half is a half as the user wrote it.
        const double escala = std::pow(10.0, decimales);
        const double escrito = QString::number(x * escala, 'g', 15).toDouble();
        // For 2.675 to 2 decimals, escrito is 267.5, which goes to the even 268 and gives 2.68.
        // When the scaling overflows, as with 1e300 and 10 decimals, the value is returned as it
        // came.
        return std::isfinite(escrito) ? std::nearbyint(escrito) / escala : x;
    }
    case Sqr:
        if (x < 0)
            invalido(QStringLiteral("la raíz cuadrada de %1, un número negativo").arg(numero(x)));
        return std::sqrt(x);
    case Exp:
        return finito(std::exp(x));
    // Natural logarithm. Zero is refused with the negatives because its logarithm is minus
    // infinity.
    case Log:
        if (x <= 0)
            invalido(QStringLiteral("el logaritmo de %1, que no es mayor que 0").arg(numero(x)));
        return std::log(x);
    case Sgn:
        // Each comparison counts as 1 or 0: -4 gives 0 - 1 = -1, and 0 gives 0.
        return double((x > 0) - (x < 0));
    // Values are doubles throughout the evaluation, so there is nothing to convert.
    case CDbl:
        return x;
    }
    return x;
}

std::optional<double> leerValorColumna(const QVariant& valor)
{
    if (esTipoNumerico(valor.metaType().id()))
        return valor.toDouble();
    if (valor.metaType().id() != QMetaType::QString)
        return std::nullopt;
    const QString texto = valor.toString();
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return core::leerNumeroTecleado(texto);
}

std::optional<double> valorEnTotal(const EcuacionColumna& ecuacion, const std::vector<std::optional<double>>& fila)
{
    try {
        return ecuacion.calcular(fila);
    } catch (const AppError& e) {
        // In a total, a division by zero shows as 0, for instance a ratio whose divisor column
        // adds up to 0. The other failures, such as an empty column or an overflow, leave the
        // total without a value.
        if (e.number() == EcuacionColumna::kDivisionPorCero)
            return 0.0;
        return std::nullopt;
    }
}

}  // namespace forrax::report_runner

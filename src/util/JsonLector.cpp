/*
 * Parses JSON text into JsonValor trees in one forward pass, by recursive descent. leer enters
 * through Leer_Anidado, which counts the depth and hands over to the object or array loop; these
 * call Leer_Valor, which picks a reader by the first character and may come back to Leer_Anidado.
 * The readers share the position pos_, so each one relies on the previous one having left it in
 * the right place. Failures inside a value travel as AppError to the nearest enclosing container,
 * which writes the error line and returns what it has gathered, while the outer containers go on.
 * Nothing resets the position, so a reader serves for one call of leer.
 */
#include "util/JsonLector.h"

#include <charconv>
#include <string>

#include "platform/base/AppError.h"
#include "util/JsonLista.h"
#include "util/JsonObjeto.h"
#include "util/cStringBuilder.h"

namespace forrax::util {

namespace {

// Nesting deeper than any reply of a peer; far below what would exhaust the stack.
constexpr int kProfundidadMaxima = 512;
// Names repeat in every row of a reply; past this many different ones they are not kept.
constexpr qsizetype kNombresCompartidos = 4096;

// Thrown while a value is being read; the container that asked for the value catches it and turns
// it into an error line.
[[noreturn]] void tiposNoCoinciden()
{
    throw AppError(13, QStringLiteral("No coinciden los tipos"));
}

bool esDigito(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool esDeNumero(char16_t c)
{
    return esDigito(c) || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
}

// Gives -1 for a character that is no hexadecimal digit, which Leer_Cadena checks before using the
// result.
int valorHex(char16_t c)
{
    if (esDigito(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A JSON number read with "." as the decimal mark whatever the locale: an
// optional sign, digits with an optional fraction, an optional exponent.
// Raises error 13 for anything else (the empty token too) and error 6 when the
// value is beyond a double; a value too small for one reads as zero.
double convertirNumero(QStringView token)
{
    const qsizetype n = token.size();
    qsizetype i = 0;
    const bool negativo = i < n && token[i] == u'-';
    if (i < n && (token[i] == u'+' || token[i] == u'-'))
        ++i;
    // ceros and cerosDecimales count only the zeros before the first significant digit; they serve
    // to place that digit if the conversion goes out of range. In "0.00012" they end as 1 and 3.
    qsizetype enteros = 0, ceros = 0, decimales = 0, cerosDecimales = 0;
    bool significativo = false;
    for (; i < n && esDigito(token[i].unicode()); ++i, ++enteros) {
        if (token[i] != u'0')
            significativo = true;
        else if (!significativo)
            ++ceros;
    }
    if (i < n && token[i] == u'.') {
        for (++i; i < n && esDigito(token[i].unicode()); ++i, ++decimales) {
            if (token[i] != u'0')
                significativo = true;
            else if (!significativo)
                ++cerosDecimales;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, while "-", "." and the
    // empty token fail. From here on the token is known not to be empty.
    if (enteros + decimales == 0)
        tiposNoCoinciden();
    long long exponente = 0;
    if (i < n && (token[i] == u'e' || token[i] == u'E')) {
        ++i;
        const bool menos = i < n && token[i] == u'-';
        if (i < n && (token[i] == u'+' || token[i] == u'-'))
            ++i;
        qsizetype cifras = 0;
        for (; i < n && esDigito(token[i].unicode()); ++i, ++cifras) {
            // Further digits are consumed but no longer added once the exponent reaches
            // 1000000000, so a very long one cannot overflow the long long and still counts as
            // huge.
            if (exponente < 1000000000)
                exponente = exponente * 10 + (token[i].unicode() - u'0');
        }
        if (cifras == 0)
            tiposNoCoinciden();
        if (menos)
            exponente = -exponente;
    }
    // Characters left over mean a token such as "1-2" or "1.2.3", which the scan in Leer_Numero
    // takes as one piece.
    if (i != n)
        tiposNoCoinciden();

    std::string ascii;
    ascii.reserve(std::size_t(n));
    // from_chars does not accept a leading "+", so it is left out. The checks above leave only
    // ASCII characters, so narrowing to char loses nothing.
    for (qsizetype k = token[0] == u'+' ? 1 : 0; k < n; ++k)
        ascii.push_back(char(token[k].unicode()));
    double valor = 0;
    const auto [fin, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), valor);
    if (error == std::errc::result_out_of_range) {
        // The decimal exponent of the first significant digit tells which way it failed.
        const long long magnitud = enteros - ceros > 0 ? exponente + (enteros - ceros - 1)
                                                       : exponente - (cerosDecimales + 1);
        if (magnitud >= 0)
            throw AppError(6, QStringLiteral("Desbordamiento"));
        return negativo ? -0.0 : 0.0;
    }
    if (error != std::errc() || fin != ascii.data() + ascii.size())
        tiposNoCoinciden();
    return valor;
}

}  // namespace

// The text is viewed, not copied, and the error text is held by reference: both must outlive the
// reader.
JsonLector::JsonLector(QStringView texto, QString& errores)
    : texto_(texto), d_(texto.utf16()), n_(texto.size()), errores_(errores)
{
}

JsonValor JsonLector::leer()
{
    Saltar_Espacios();
    if (en(u'{') || en(u'['))
        return Leer_Anidado();
    errores_ = QStringLiteral("Invalid JSON");
    return {};
}

JsonValor JsonLector::Leer_Anidado()
{
    // With 512 containers open the next one throws before the counter is raised. The containers
    // catch the AppErrors of their values themselves, so each increment is matched by its
    // decrement.
    if (profundidad_ >= kProfundidadMaxima) {
        detenido_ = true;
        throw AppError(28, QStringLiteral("Espacio de pila insuficiente"));
    }
    ++profundidad_;
    JsonValor valor = en(u'{') ? Leer_Objeto() : Leer_Arreglo();
    --profundidad_;
    return valor;
}

JsonValor JsonLector::Leer_Objeto()
{
    JsonObjeto objeto;
    ++pos_;  // the "{" that brought the reading here
    for (;;) {
        Saltar_Espacios();
        if (en(u'}')) {
            ++pos_;
            break;
        }
        // The comma is optional: without one, the next member is read straight away.
        if (en(u',')) {
            // After a comma the next member is read without looking for "}" first.
            ++pos_;
            Saltar_Espacios();
        } else if (fin()) {
            // The position stays at the end of the text, so each container still open adds its own
            // line: "[[" gives two.
            anotar(QStringLiteral("Missing '}': ") + texto_.right(20).toString());
            break;
        }
        const QString clave = Leer_Clave();
        bool malformado = false;
        try {
            // The value is read in full before Add can refuse the name. A refusal ends this object
            // through the catch below, with the earlier members kept.
            if (!objeto.Add(clave, Leer_Valor(malformado)))
                throw AppError(457, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
        } catch (const AppError& e) {
            anotar(e.description() + QStringLiteral(": ") + clave);
            break;
        }
        // The line has already been written by whoever set the flag, and the value returned with
        // it has been added.
        if (malformado || detenido_)
            break;
    }
    return JsonValor(std::move(objeto));
}

JsonValor JsonLector::Leer_Arreglo()
{
    JsonLista lista;
    ++pos_;  // the "["
    for (;;) {
        Saltar_Espacios();
        if (en(u']')) {
            ++pos_;
            break;
        }
        if (en(u',')) {
            ++pos_;
            Saltar_Espacios();
        } else if (fin()) {
            anotar(QStringLiteral("Missing ']': ") + texto_.right(20).toString());
            break;
        }
        bool malformado = false;
        try {
            lista.Add(Leer_Valor(malformado));
        } catch (const AppError& e) {
            // The value that failed is not added. The excerpt starts where its reader stopped,
            // which for a bad number is after the token.
            anotar(e.description() + QStringLiteral(": ") + texto_.mid(pos_, 20).toString());
            break;
        }
        // A malformed true, false or null leaves the position on itself, so another turn would
        // read the same value again without end.
        if (malformado || detenido_)
            break;
    }
    return JsonValor(std::move(lista));
}

JsonValor JsonLector::Leer_Valor(bool& malformado)
{
    Saltar_Espacios();
    // Checked before indexing d_; at the end of the text Leer_Numero gives the empty value.
    if (fin())
        return Leer_Numero();
    switch (d_[pos_]) {
    case u'{':
    case u'[':
        return Leer_Anidado();
    case u'"':
    case u'\'':
        return JsonValor(Leer_Cadena());
    case u't':
    case u'f':
        return Leer_Booleano(malformado);
    case u'n':
        return Leer_Nulo(malformado);
    default:
        // An unknown character also lands here: no character is taken, and the empty token raises
        // error 13.
        return Leer_Numero();
    }
}

QString JsonLector::Leer_Cadena()
{
    const char16_t comilla = d_[pos_];
    ++pos_;
    cStringBuilder cadena;
    while (pos_ < n_) {
        // Runs of ordinary characters go into the builder in one piece.
        qsizetype corrida = pos_;
        // Only the quote that opened the string ends it; the other kind is ordinary text.
        while (corrida < n_ && d_[corrida] != comilla && d_[corrida] != u'\\')
            ++corrida;
        if (corrida > pos_) {
            cadena.Append(texto_.sliced(pos_, corrida - pos_));
            pos_ = corrida;
        }
        if (pos_ >= n_)
            break;
        if (d_[pos_] == comilla) {
            ++pos_;
            return cadena.toString();
        }
        ++pos_;  // the backslash
        if (pos_ >= n_)
            break;
        const char16_t c = d_[pos_];
        switch (c) {
        case u'"':
        case u'\\':
        case u'/':
        case u'\'':
            cadena.Append(QStringView(&c, 1));
            ++pos_;
            break;
        case u'b':
        case u'f':
        case u'n':
        case u'r':
        case u't': {
            const char16_t control = c == u'b' ? u'\b' : c == u'f' ? u'\f' : c == u'n' ? u'\n' : c == u'r' ? u'\r' : u'\t';
            cadena.Append(QStringView(&control, 1));
            ++pos_;
            break;
        }
        case u'u': {
            ++pos_;
            if (n_ - pos_ < 4)
                tiposNoCoinciden();
            int codigo = 0;
            for (qsizetype k = 0; k < 4; ++k) {
                const int cifra = valorHex(d_[pos_ + k]);
                if (cifra < 0)
                    tiposNoCoinciden();
                // For the digits 00e1 the code goes 0, 0, 14 and 14 * 16 + 1 = 225. Each escape
                // yields one UTF-16 unit, so a surrogate pair written as two escapes joins up in
                // the result.
                codigo = codigo * 16 + cifra;
            }
            const char16_t unidad = char16_t(codigo);
            cadena.Append(QStringView(&unidad, 1));
            pos_ += 4;
            break;
        }
        default:
            // The backslash is dropped; the character is read as an ordinary one.
            break;
        }
    }
    // No line is written here: the container finds the end of the text next and reports its
    // missing bracket.
    return cadena.toString();  // the text ended before the closing quote
}

JsonValor JsonLector::Leer_Numero()
{
    const qsizetype inicio = pos_;
    // Takes any mix of digits, signs, points and exponent letters; convertirNumero decides whether
    // it is a number.
    while (pos_ < n_ && esDeNumero(d_[pos_]))
        ++pos_;
    if (fin())
        return {};  // cut off by the end of the text: nothing to convert
    return JsonValor(convertirNumero(texto_.sliced(inicio, pos_ - inicio)));
}

JsonValor JsonLector::Leer_Booleano(bool& malformado)
{
    // Only the start is compared, with case: whatever follows the word is left for the container
    // to read as the next item.
    if (siguen(u"true")) {
        pos_ += 4;
        return JsonValor(true);
    }
    if (siguen(u"false")) {
        pos_ += 5;
        return JsonValor(false);
    }
    anotar(QStringLiteral("Invalid Boolean at position ") + posicion() + QStringLiteral(" : ") + resto());
    malformado = true;
    return JsonValor(false);
}

JsonValor JsonLector::Leer_Nulo(bool& malformado)
{
    if (siguen(u"null")) {
        pos_ += 4;
        return JsonValor::nulo();
    }
    anotar(QStringLiteral("Invalid null value at position ") + posicion() + QStringLiteral(" : ") + resto());
    malformado = true;
    // The empty value, unlike the explicit null returned for a well-formed one.
    return {};
}

QString JsonLector::Leer_Clave()
{
    // Most names are one run of the text, looked up without a copy; a name that
    // white space cuts into pieces is put together first.
    QStringView unica;
    QString piezas;
    bool variasPiezas = false;
    bool dobles = false, simples = false;
    qsizetype corrida = pos_;  // start of the characters not yet taken into the name
    // Closes the pending run. The first piece stays a view; a second one moves the name into
    // piezas, so "a b" in quotes becomes "ab".
    auto tomar = [&] {
        if (pos_ <= corrida)
            return;
        const QStringView pieza = texto_.sliced(corrida, pos_ - corrida);
        if (unica.isEmpty() && !variasPiezas) {
            unica = pieza;
            return;
        }
        if (!variasPiezas) {
            piezas = unica.toString();
            variasPiezas = true;
        }
        piezas.append(pieza);
    };
    auto clave = [&] { return compartido(variasPiezas ? QStringView(piezas) : unica); };
    while (pos_ < n_) {
        const char16_t c = d_[pos_];
        if (c == u'"' || c == u'\'') {
            tomar();
            ++pos_;
            corrida = pos_;
            bool& abierta = c == u'"' ? dobles : simples;
            abierta = !abierta;
            if (!abierta) {
                Saltar_Espacios();
                // The run restarts after the skipped space and comments, which would otherwise
                // enter the name.
                corrida = pos_;
                if (!en(u':')) {
                    const QString nombre = clave();
                    anotar(QStringLiteral("Invalid Key at position ") + posicion() + QStringLiteral(" : ") + nombre);
                    // The position is on the character found instead of the colon, and the object
                    // goes on to read a value there: {"a" 1} writes a line and still stores 1
                    // under a.
                    return nombre;
                }
            }
        } else if (c == u':') {
            // Inside quotes a colon does not end the name, so "a:b" stays whole.
            if (!dobles && !simples) {
                tomar();
                ++pos_;
                return clave();
            }
            ++pos_;  // part of a quoted name
        } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
            // White space never enters a name, not even inside quotes.
            tomar();
            ++pos_;
            corrida = pos_;
        } else {
            ++pos_;
        }
    }
    tomar();
    return clave();
}

QString JsonLector::compartido(QStringView nombre)
{
    if (nombre.isEmpty())
        return {};
    // Looking up by view means a name already kept costs no new string.
    const auto visto = nombres_.constFind(nombre);
    if (visto != nombres_.cend())
        return *visto;
    QString copia = nombre.toString();
    if (nombres_.size() < kNombresCompartidos)
        nombres_.insert(QStringView(copia), copia);  // the view points into the kept copy
    return copia;
}

void JsonLector::Saltar_Espacios()
{
    while (pos_ < n_) {
        const char16_t c = d_[pos_];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'(' || c == u')' || c == u'*') {
            ++pos_;  // a lone "*" between tokens is skipped too
        } else if (c == u'/') {
            const char16_t siguiente = pos_ + 1 < n_ ? d_[pos_ + 1] : u'\0';
            if (siguiente == u'/') {
                pos_ += 2;
                while (pos_ < n_ && d_[pos_] != u'\r' && d_[pos_] != u'\n')
                    ++pos_;
            } else if (siguiente == u'*') {
                const qsizetype cierre = texto_.indexOf(u"*/", pos_ + 2);
                pos_ = cierre < 0 ? n_ : cierre + 2;
            } else {
                ++pos_;  // a lone "/"
            }
        } else {
            return;
        }
    }
}

bool JsonLector::siguen(QStringView palabra) const
{
    return texto_.sliced(pos_).startsWith(palabra);
}

}  // namespace forrax::util

#include "report_runner/FiltrosReporte.h"

#include <algorithm>
#include <QLocale>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "report_designer/FinesDeLinea.h"

namespace forrax::report_runner {

namespace {

const QString kTexto = QStringLiteral("Texto");
const QString kNumerico = QStringLiteral("Numerico");
const QString kFecha = QStringLiteral("Fecha");
const QString kColumna = QStringLiteral("columna");
const QString kDiferencia = QStringLiteral("datediff");
// The dates inside #…# are written year first, which the translation reads whatever the locale.
const QString kFechaAccess = QStringLiteral("yyyy-MM-dd");
const QString kFechaHoraAccess = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// ---------------------------------------------------------------- cutting the texts

TextoReporte textoDe(const QString& sql)
{
    if (sql.isEmpty())
        return {};
    return {{sql}};
}

// Joins neighbouring pieces of the author's text, so that a quote doubled inside a text
// is always seen with its pair.
void unir(TextoReporte& texto)
{
    TextoReporte out;
    for (Trozo& t : texto) {
        if (t.hueco == Hueco::Ninguno && t.texto.isEmpty())
            continue;
        if (t.hueco == Hueco::Ninguno && !out.empty() && out.back().hueco == Hueco::Ninguno)
            out.back().texto += t.texto;
        else
            out.push_back(std::move(t));
    }
    texto = std::move(out);
}

// Every occurrence of `buscado` in the author's text takes `en` in its place; their line
// ends may have been written differently, as each text came from another box or file.
void reemplazar(TextoReporte& texto, const QString& buscado, const TextoReporte& en)
{
    if (buscado.isEmpty())
        return;
    TextoReporte out;
    for (const Trozo& t : texto) {
        if (t.hueco != Hueco::Ninguno) {
            out.push_back(t);
            continue;
        }
        qsizetype desde = 0;
        for (const report_designer::Tramo& m : report_designer::TextoConFines(t.texto).ocurrencias(buscado)) {
            out.push_back({t.texto.mid(desde, m.desde - desde)});
            out.insert(out.end(), en.begin(), en.end());
            desde = m.hasta;
        }
        out.push_back({t.texto.mid(desde)});
    }
    texto = std::move(out);
    unir(texto);
}

// Where a comparison ends: the first of "<>", ">", "<", "=" found (in this order), with a
// ">=" or "<=" kept whole; none when the condition has none.
std::optional<qsizetype> finDeComparacion(const QString& condicion)
{
    for (const char* op : {"<>", ">", "<", "="}) {
        const qsizetype at = condicion.indexOf(QLatin1String(op));
        if (at < 0)
            continue;
        qsizetype fin = at + qsizetype(qstrlen(op));
        if (fin < condicion.size() && qstrlen(op) == 1 && op[0] != '=' && condicion[fin] == QLatin1Char('='))
            ++fin;
        return fin;
    }
    return std::nullopt;
}

// The first of the given characters in the condition.
qsizetype primero(const QString& condicion, const QString& caracteres)
{
    qsizetype mejor = -1;
    for (const QChar c : caracteres) {
        const qsizetype at = condicion.indexOf(c);
        if (at >= 0 && (mejor < 0 || at < mejor))
            mejor = at;
    }
    return mejor;
}

std::optional<TextoReporte> valorNumerico(const QString& condicion, int fila)
{
    const std::optional<qsizetype> fin = finDeComparacion(condicion);
    if (!fin)
        return std::nullopt;
    return TextoReporte{{condicion.left(*fin)}, {{}, Hueco::Filtro, fila}};
}

// Without quotes a text's value stands after the comparison, as a number's does.
std::optional<TextoReporte> valorDeTexto(const QString& condicion, int fila)
{
    const qsizetype comilla = primero(condicion, QStringLiteral("'\""));
    if (comilla >= 0)
        return TextoReporte{{condicion.left(comilla + 1)}, {{}, Hueco::Filtro, fila}, {condicion.mid(comilla, 1)}};
    return valorNumerico(condicion, fila);
}

std::optional<TextoReporte> rangoDeFechas(const QString& condicion)
{
    const qsizetype at = primero(condicion, QStringLiteral("#'"));
    if (at < 0)
        return std::nullopt;
    const QString d = condicion.mid(at, 1);
    TextoReporte t{{condicion.left(at + 1)}, {{}, Hueco::Desde}, {d}};
    if (condicion.contains(QLatin1String("between"), Qt::CaseInsensitive))
        t.insert(t.end(), {{QStringLiteral(" and ") + d}, {{}, Hueco::Hasta}, {d}});
    return t;
}

// The day count of the text's first datediff: from "datediff" to the date delimiter that
// closes its last argument ("#)" or "')"); every occurrence of that piece takes the range.
void diasDelRango(TextoReporte& texto)
{
    const auto primerTrozo = std::find_if(texto.begin(), texto.end(), [](const Trozo& t) {
        return t.hueco == Hueco::Ninguno && t.texto.contains(kDiferencia);
    });
    if (primerTrozo == texto.end())
        return;
    const QString s = primerTrozo->texto;
    const qsizetype inicio = s.indexOf(kDiferencia);
    const qsizetype numeral = s.indexOf(QLatin1String("#)"), inicio);
    const qsizetype comilla = s.indexOf(QLatin1String("')"), inicio);
    const qsizetype fin = numeral < 0 ? comilla : comilla < 0 ? numeral : std::min(numeral, comilla);
    if (fin < 0)
        return;  // a day count over columns is left as written
    const QString d = s.mid(fin, 1);
    reemplazar(texto, s.mid(inicio, fin - inicio),
               {{QStringLiteral("datediff('d', ") + d}, {{}, Hueco::Desde}, {d + QStringLiteral(", ") + d}, {{}, Hueco::Hasta}});
}

bool parteDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// "columna" and a number, as a word of its own, takes the value of that column of the row.
void columnasDeLaFila(TextoReporte& texto)
{
    TextoReporte out;
    for (const Trozo& t : texto) {
        if (t.hueco != Hueco::Ninguno) {
            out.push_back(t);
            continue;
        }
        const QString& s = t.texto;
        qsizetype desde = 0;
        for (qsizetype at = s.indexOf(kColumna); at >= 0; at = s.indexOf(kColumna, at + 1)) {
            qsizetype fin = at + kColumna.size();
            while (fin < s.size() && s[fin].isDigit())
                ++fin;
            const bool palabra = (at == 0 || !parteDeNombre(s[at - 1])) && (fin == s.size() || !parteDeNombre(s[fin]));
            if (fin == at + kColumna.size() || !palabra)
                continue;
            out.push_back({s.mid(desde, at - desde)});
            out.push_back({{}, Hueco::Columna, s.mid(at + kColumna.size(), fin - at - kColumna.size()).toInt()});
            desde = fin;
            at = fin - 1;
        }
        out.push_back({s.mid(desde)});
    }
    texto = std::move(out);
    unir(texto);
}

// ---------------------------------------------------------------- putting the values in

// Where a gap of the text stands, as the old program's SQL reads it.
enum class Lugar { Fuera, Texto, Fecha, Nombre, Comentario };

struct Estado {
    Estado(Lugar l = Lugar::Fuera, QChar c = {}, bool p = false)
        : lugar(l), cierre(c), patron(p)
    {
    }
    Lugar lugar = Lugar::Fuera;
    QChar cierre;  // the quote of a text or a name; '\n' or '*' for a comment
    bool patron = false;  // a text that follows LIKE: a pattern
    QString palabra;      // outside: the word just before, to know a pattern's text
    bool enPalabra = false;
};

// Outside, right after the word LIKE: what comes is a pattern.
bool trasLike(const Estado& e)
{
    return e.lugar == Lugar::Fuera && e.palabra.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0;
}

void leer(Estado& e, const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar sig = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (e.lugar) {
        case Lugar::Fuera:
            if (parteDeNombre(c)) {
                if (!e.enPalabra)
                    e.palabra.clear();
                e.palabra += c;
                e.enPalabra = true;
                break;
            }
            e.enPalabra = false;
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                e = {Lugar::Texto, c, trasLike(e)};
            else if (c == QLatin1Char('['))
                e = {Lugar::Nombre, QLatin1Char(']')};
            else if (c == QLatin1Char('`'))
                e = {Lugar::Nombre, c};
            else if (c == QLatin1Char('#'))
                e = {Lugar::Fecha, c};
            else if (c == QLatin1Char('-') && sig == QLatin1Char('-'))
                e = {Lugar::Comentario, QLatin1Char('\n')};
            else if (c == QLatin1Char('/') && sig == QLatin1Char('*')) {
                e = {Lugar::Comentario, QLatin1Char('*')};
                ++i;
            } else if (!c.isSpace())
                e.palabra.clear();  // only the word right before a text makes it a pattern
            break;
        case Lugar::Texto:
        case Lugar::Nombre:
            if (c != e.cierre)
                break;
            if (sig == c && c != QLatin1Char(']'))
                ++i;
            else
                e = {};
            break;
        case Lugar::Fecha:
            if (c == QLatin1Char('#'))
                e = {};
            break;
        case Lugar::Comentario:
            if (e.cierre == QLatin1Char('\n') ? c == e.cierre : (c == QLatin1Char('*') && sig == QLatin1Char('/'))) {
                if (c == QLatin1Char('*'))
                    ++i;
                e = {};
            }
            break;
        }
    }
}

[[noreturn]] void rehusar(const QString& valor)
{
    throw AppError(kFiltroNoNumerico,
                   QStringLiteral("El valor \"%1\" no puede ir en ese lugar de la consulta del reporte").arg(valor));
}

// A value in a LIKE pattern stands for itself: its "[" and "#", which a pattern reads as a
// class of characters and a digit, go in brackets, the old engine's way of writing a mark
// as itself. "*" and "?" keep their meaning, as the user may type them to match.
QString comoEnPatron(const QString& valor)
{
    QString out;
    for (const QChar c : valor)
        out += c == QLatin1Char('[') || c == QLatin1Char('#') ? QLatin1Char('[') + c + QLatin1Char(']') : QString(c);
    return out;
}

// A value as text inside the quote or the brackets it stands in, or between #.
QString dentro(const QString& valor, const Estado& e)
{
    switch (e.lugar) {
    case Lugar::Texto: {
        QString v = valor;
        if (e.patron)
            v = comoEnPatron(v);
        return v.replace(e.cierre, QString(2, e.cierre));
    }
    case Lugar::Fecha:
        if (valor.contains(QLatin1Char('#')))
            rehusar(valor);
        return valor;
    case Lugar::Nombre:
        if (valor.contains(e.cierre) || valor.contains(QLatin1Char('\n')))
            rehusar(valor);
        return valor;
    case Lugar::Comentario:
        return {};
    case Lugar::Fuera:
        break;
    }
    return valor;
}

// A value standing on its own: blanks around it keep it apart from the author's text.
QString suelto(const QString& literal)
{
    return QLatin1Char(' ') + literal + QLatin1Char(' ');
}

// A number or a day where its gap stands: on its own with blanks around it (a day between
// `delimitador`), else inside the text, name or date around the gap.
QString enSuLugar(const QString& valor, const Estado& e, QChar delimitador = {})
{
    if (e.lugar != Lugar::Fuera)
        return dentro(valor, e);
    return suelto(delimitador.isNull() ? valor : delimitador + valor + delimitador);
}

QString textoSuelto(const QString& valor, bool patron)
{
    return suelto(QLatin1Char('\'') + dentro(valor, {Lugar::Texto, QLatin1Char('\''), patron}) + QLatin1Char('\''));
}

QString comoTexto(const QString& valor, const Estado& e)
{
    return e.lugar == Lugar::Fuera ? textoSuelto(valor, trasLike(e)) : dentro(valor, e);
}

QString numero(double valor)
{
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

QString fecha(const QDate& dia, const Estado& e, const db::Dialect& dialect)
{
    if (e.lugar == Lugar::Texto)
        return dia.toString(dialect.Formato_Fecha_SQL);
    return enSuLugar(dia.toString(kFechaAccess), e, QLatin1Char('#'));
}

bool nadaElegido(const QString& valor)
{
    return valor.isEmpty() || valor == kSeleccione;
}

// A numeric filter's value: read as numbers are typed in the program.
std::optional<double> numeroDeFiltro(const QString& valor)
{
    return core::leerNumeroTecleado(valor.trimmed());
}

QString valorDeFiltro(const ConsultaPreparada& c, const ValoresElegidos& v, int fila, const Estado& e)
{
    const FiltroDeReporte& filtro = c.filtros.at(std::size_t(fila));
    const QString valor = v.filtros.value(fila);
    if (filtro.tipo == TipoFiltro::Texto)
        return comoTexto(nadaElegido(valor) ? QStringLiteral("%") : valor, e);
    if (nadaElegido(valor))
        return enSuLugar(QStringLiteral("0"), e);
    const std::optional<double> n = numeroDeFiltro(valor);
    if (!n)
        throw AppError(kFiltroNoNumerico,
                       QStringLiteral("El filtro %1 lleva un número: \"%2\" no lo es").arg(filtro.nombre, valor));
    return enSuLugar(numero(*n), e);
}

// A value of a result row as a literal of its kind.
QString valorDeColumna(const QVector<QVariant>& fila, int n, const Estado& e)
{
    if (n < 0 || n >= fila.size())
        throw AppError(AppError::kItemNotFound,
                       QStringLiteral("La consulta de detalle nombra la columna %1, que el reporte no tiene").arg(n));
    const QVariant& v = fila[n];
    if (v.isNull())
        return e.lugar == Lugar::Fuera ? suelto(QStringLiteral("Null")) : QString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return enSuLugar(QString::number(v.toLongLong()), e);
    case QMetaType::Double:
    case QMetaType::Float:
        return enSuLugar(numero(v.toDouble()), e);
    case QMetaType::QDate:
        return enSuLugar(v.toDate().toString(kFechaAccess), e, QLatin1Char('#'));
    case QMetaType::QDateTime:
        return enSuLugar(v.toDateTime().toString(kFechaHoraAccess), e, QLatin1Char('#'));
    default:
        return comoTexto(v.toString(), e);
    }
}

// The text with the values in; `fila` is the row a drill-down is for (empty for the query).
QString conValores(const TextoReporte& texto, const ConsultaPreparada& c, const ValoresElegidos& v,
                   const QVector<QVariant>& fila, const db::Dialect& dialect)
{
    QString out;
    Estado e;
    for (const Trozo& t : texto) {
        switch (t.hueco) {
        case Hueco::Ninguno:
            out += t.texto;
            leer(e, t.texto);
            break;
        case Hueco::Filtro:
            out += valorDeFiltro(c, v, t.numero, e);
            break;
        case Hueco::Desde:
            out += fecha(v.desde, e, dialect);
            break;
        case Hueco::Hasta:
            out += fecha(v.hasta, e, dialect);
            break;
        case Hueco::Columna:
            out += valorDeColumna(fila, t.numero, e);
            break;
        }
    }
    return out;
}

}  // namespace

ConsultaPreparada prepararConsulta(const report_designer::OpcionReporte& opcion)
{
    ConsultaPreparada c;
    c.sql = textoDe(opcion.sql);
    c.subSql = textoDe(opcion.subSql);
    for (int n = 0; n < kFilasDeFiltro; ++n) {
        const report_designer::FiltroOpcion& f = opcion.filtros[std::size_t(n)];
        const int fila = int(c.filtros.size());
        std::optional<TextoReporte> en;
        if (f.tipo == kTexto || f.tipo == kNumerico) {
            const bool texto = f.tipo == kTexto;
            c.filtros.push_back({f.nombre, texto ? TipoFiltro::Texto : TipoFiltro::Numerico, f.sql});
            en = texto ? valorDeTexto(f.reemplazo, fila) : valorNumerico(f.reemplazo, fila);
        } else if (f.tipo == kFecha) {
            c.fechas = f.nombre;
            en = rangoDeFechas(f.reemplazo);
        }
        if (en) {
            reemplazar(c.sql, f.reemplazo, *en);
            reemplazar(c.subSql, f.reemplazo, *en);
        }
    }
    diasDelRango(c.sql);
    diasDelRango(c.subSql);
    columnasDeLaFila(c.subSql);
    return c;
}

std::optional<int> filtroNoNumerico(const ConsultaPreparada& consulta, const ValoresElegidos& valores)
{
    for (int fila = 0; fila < int(consulta.filtros.size()); ++fila) {
        const QString valor = valores.filtros.value(fila);
        if (consulta.filtros[std::size_t(fila)].tipo == TipoFiltro::Numerico && !nadaElegido(valor) && !numeroDeFiltro(valor))
            return fila;
    }
    return std::nullopt;
}

QString textoConsulta(const ConsultaPreparada& consulta, const ValoresElegidos& valores, const db::Dialect& dialect)
{
    return conValores(consulta.sql, consulta, valores, {}, dialect);
}

QString textoDetalle(const ConsultaPreparada& consulta, const ValoresElegidos& valores, const QVector<QVariant>& fila,
                     const db::Dialect& dialect)
{
    return conValores(consulta.subSql, consulta, valores, fila, dialect);
}

}  // namespace forrax::report_runner

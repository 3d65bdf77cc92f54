#include "production/LectorCsv.h"

#include <QRegularExpression>

#include "core/Formato.h"

namespace forrax::production {

namespace {

// The most a long integer column holds.
constexpr double kMayorCantidad = 2147483647;
// The fields a DelPro line has at most.
constexpr int kCamposDelPro = 6;

int camposNecesarios(const FormatoExportacion& formato)
{
    return formato.programa == ProgramaRodeo::DelPro && formato.leerFosa ? kCamposDelPro : 4;
}

// The field with its one decimal mark turned into the locale's separator, read by the
// program's number reader; `separador` is taken once for a whole file.
std::optional<double> numeroConSeparador(QStringView campo, const QString& delimDecimal, QChar separador)
{
    const auto esMarca = [&](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('.')
            || (delimDecimal.size() == 1 && c == delimDecimal.front());
    };
    QString texto = campo.toString();
    int marcas = 0;
    for (QChar& c : texto) {
        if (esMarca(c)) {
            c = separador;
            ++marcas;
        }
    }
    if (marcas > 1)
        return std::nullopt;
    return core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
}

FallaLinea fallaNumero(int linea, QStringView campo, const QString& nombre, const QString& motivo)
{
    return { linea, QStringLiteral("tiene \"%1\" en %2, que %3").arg(campo.toString(), nombre, motivo) };
}

// A number of the line that can be stored; `factor` multiplies it first (DairyComp's
// litres per head by the heads).
double numero(QStringView campo, const QString& nombre, int linea, const FormatoExportacion& formato, QChar separador,
    double factor = 1)
{
    const std::optional<double> valor = numeroConSeparador(campo, formato.delimDecimal, separador);
    if (!valor)
        throw fallaNumero(linea, campo, nombre, QStringLiteral("no es un numero"));
    if (const std::optional<QString> motivo = cantidadInvalida(*valor * factor))
        throw fallaNumero(linea, campo, nombre, *motivo);
    return *valor * factor;
}

// The line's fields at the delimiter, a delimiter between double quotes kept in its
// field, each without its double quotes and blanks.
QStringList campos(const QString& linea, QChar delimitador, int numeroLinea)
{
    QStringList lista;
    QString campo;
    bool entreComillas = false;
    for (const QChar c : linea) {
        if (c == QLatin1Char('"')) {
            entreComillas = !entreComillas;
        } else if (c == delimitador && !entreComillas) {
            lista << campo;
            campo.clear();
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\r')) {
            campo.append(c);
        }
    }
    if (entreComillas)
        throw FallaLinea { numeroLinea, QStringLiteral("tiene comillas sin cerrar") };
    lista << campo;
    return lista;
}

// Whether the data ends before this line, once quotes and blanks are gone.
bool finDeDatos(const QString& linea, ProgramaRodeo programa)
{
    QString limpia = linea;
    limpia.remove(QLatin1Char('"')).remove(QLatin1Char(' ')).remove(QLatin1Char('\r'));
    return limpia.isEmpty() || (programa == ProgramaRodeo::DairyComp && limpia.contains(QLatin1Char('=')));
}

} // namespace

std::optional<QString> cantidadInvalida(double valor)
{
    if (valor < 0)
        return QStringLiteral("es negativo");
    if (!(valor <= kMayorCantidad))
        return QStringLiteral("esta fuera de rango");
    return std::nullopt;
}

std::optional<double> leerNumeroExportacion(const QString& campo, const QString& delimDecimal)
{
    return numeroConSeparador(campo, delimDecimal, core::Separador_Decimal().front());
}

QVector<FilaExportacion> leerExportacion(const QStringList& lineas, const FormatoExportacion& formato)
{
    QVector<FilaExportacion> filas;
    const QChar separador = core::Separador_Decimal().front();
    const int necesarios = camposNecesarios(formato);
    const bool delPro = formato.programa == ProgramaRodeo::DelPro;
    for (int i = 1; i < lineas.size(); ++i) {
        if (finDeDatos(lineas.at(i), formato.programa))
            break;
        const int n = i + 1;
        QStringList c = campos(lineas.at(i), formato.delimCampo, n);
        if (delPro && c.first().isEmpty())
            break;
        // A delimiter that ends the line opens no field.
        if (delPro && c.size() > kCamposDelPro && c.last().isEmpty())
            c.removeLast();
        if (c.size() < necesarios)
            throw FallaLinea { n, QStringLiteral("tiene %1 campos y se esperaban %2").arg(c.size()).arg(necesarios) };
        if (delPro && c.size() > kCamposDelPro)
            throw FallaLinea { n,
                QStringLiteral("tiene %1 campos y se admiten hasta %2").arg(c.size()).arg(kCamposDelPro) };
        FilaExportacion fila { n, c.at(0), numero(c.at(2), QStringLiteral("las cabezas"), n, formato, separador) };
        if (delPro && fila.cabezas == 0)
            continue;
        fila.litros = numero(c.at(3), QStringLiteral("los litros"), n, formato, separador, delPro ? 1 : fila.cabezas);
        if (delPro && formato.leerFosa)
            fila.kgFosa = numero(c.at(5), QStringLiteral("los kilos de fosa"), n, formato, separador);
        filas.append(fila);
    }
    return filas;
}

std::optional<QDate> fechaDeNombre(const QString& nombreArchivo)
{
    static const QRegularExpression fecha(QStringLiteral("_(\\d{8})"));
    std::optional<QDate> ultima;
    for (auto it = fecha.globalMatch(nombreArchivo); it.hasNext();) {
        const QDate dia = QDate::fromString(it.next().captured(1), QStringLiteral("yyyyMMdd"));
        if (dia.isValid())
            ultima = dia;
    }
    return ultima;
}

} // namespace forrax::production

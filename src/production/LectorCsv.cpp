#include "production/LectorCsv.h"

#include <QRegularExpression>

#include "core/Formato.h"

namespace forrax::production {

namespace {

int camposNecesarios(ProgramaRodeo programa)
{
    return programa == ProgramaRodeo::DairyComp ? 4 : 6;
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

double numero(QStringView campo, const QString& nombre, int linea, const FormatoExportacion& formato, QChar separador)
{
    const std::optional<double> valor = numeroConSeparador(campo, formato.delimDecimal, separador);
    if (!valor)
        throw FallaLinea { linea,
            QStringLiteral("tiene \"%1\" en %2, que no es un numero").arg(campo.toString(), nombre) };
    return *valor;
}

// The line without its double quotes and blanks.
QString limpia(const QString& linea)
{
    QString limpia;
    limpia.reserve(linea.size());
    for (const QChar c : linea)
        if (c != QLatin1Char('"') && c != QLatin1Char(' ') && c != QLatin1Char('\r'))
            limpia.append(c);
    return limpia;
}

// Whether the data ends before this line, once quotes and blanks are gone.
bool finDeDatos(const QString& linea, ProgramaRodeo programa)
{
    return linea.isEmpty() || (programa == ProgramaRodeo::DairyComp && linea.contains(QLatin1Char('=')));
}

} // namespace

std::optional<double> leerNumeroExportacion(const QString& campo, const QString& delimDecimal)
{
    return numeroConSeparador(campo, delimDecimal, core::Separador_Decimal().front());
}

QVector<FilaExportacion> leerExportacion(const QStringList& lineas, const FormatoExportacion& formato)
{
    QVector<FilaExportacion> filas;
    const QChar separador = core::Separador_Decimal().front();
    const int necesarios = camposNecesarios(formato.programa);
    for (int i = 1; i < lineas.size(); ++i) {
        const QString linea = limpia(lineas.at(i));
        if (finDeDatos(linea, formato.programa))
            break;
        const int n = i + 1;
        const QList<QStringView> campos = QStringView(linea).split(formato.delimCampo);
        if (formato.programa == ProgramaRodeo::DelPro && campos.first().isEmpty())
            break;
        if (campos.size() < necesarios)
            throw FallaLinea { n,
                QStringLiteral("tiene %1 campos y se esperaban %2").arg(campos.size()).arg(necesarios) };
        FilaExportacion fila { n, campos.at(0).toString(),
            numero(campos.at(2), QStringLiteral("las cabezas"), n, formato, separador),
            numero(campos.at(3), QStringLiteral("los litros"), n, formato, separador), 0 };
        if (formato.programa == ProgramaRodeo::DairyComp) {
            fila.litros *= fila.cabezas;
        } else {
            if (fila.cabezas == 0)
                continue;
            fila.kgFosa = numero(campos.at(5), QStringLiteral("los kilos de fosa"), n, formato, separador);
        }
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

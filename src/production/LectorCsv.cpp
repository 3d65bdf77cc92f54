#include "production/LectorCsv.h"

#include <QRegularExpression>

#include "core/Formato.h"

namespace forrax::production {

namespace {

int camposNecesarios(ProgramaRodeo programa)
{
    return programa == ProgramaRodeo::DairyComp ? 4 : 6;
}

double numero(const QString& campo, const QString& nombre, int linea, const FormatoExportacion& formato)
{
    const std::optional<double> valor = leerNumeroExportacion(campo, formato.delimDecimal);
    if (!valor)
        throw FallaLinea{linea, QStringLiteral("tiene \"%1\" en %2, que no es un numero").arg(campo, nombre)};
    return *valor;
}

// Whether the data ends before this line, once quotes and blanks are gone.
bool finDeDatos(const QString& linea, ProgramaRodeo programa)
{
    return linea.isEmpty() || (programa == ProgramaRodeo::DairyComp && linea.contains(QLatin1Char('=')));
}

}  // namespace

std::optional<double> leerNumeroExportacion(const QString& campo, const QString& delimDecimal)
{
    const auto esMarca = [&](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('.') || (delimDecimal.size() == 1 && c == delimDecimal.front());
    };
    // The locale's own decimal separator reads the same everywhere.
    const QChar separador = core::Separador_Decimal().front();
    QString texto = campo;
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

QVector<FilaExportacion> leerExportacion(const QStringList& lineas, const FormatoExportacion& formato)
{
    QVector<FilaExportacion> filas;
    const int necesarios = camposNecesarios(formato.programa);
    for (int i = 1; i < lineas.size(); ++i) {
        QString linea = lineas.at(i);
        linea.remove(QLatin1Char('"')).remove(QLatin1Char(' ')).remove(QLatin1Char('\r'));
        if (finDeDatos(linea, formato.programa))
            break;
        const int n = i + 1;
        const QStringList campos = linea.split(formato.delimCampo);
        if (formato.programa == ProgramaRodeo::DelPro && campos.first().isEmpty())
            break;
        if (campos.size() < necesarios)
            throw FallaLinea{n, QStringLiteral("tiene %1 campos y se esperaban %2").arg(campos.size()).arg(necesarios)};
        FilaExportacion fila{n, campos.at(0), numero(campos.at(2), QStringLiteral("las cabezas"), n, formato),
                             numero(campos.at(3), QStringLiteral("los litros"), n, formato), 0};
        if (formato.programa == ProgramaRodeo::DairyComp) {
            fila.litros *= fila.cabezas;
        } else {
            if (fila.cabezas == 0)
                continue;
            fila.kgFosa = numero(campos.at(5), QStringLiteral("los kilos de fosa"), n, formato);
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

}  // namespace forrax::production

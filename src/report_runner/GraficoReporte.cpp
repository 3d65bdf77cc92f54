#include "report_runner/GraficoReporte.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <QDateTime>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/base/TiposNumericos.h"
#include "report_runner/EcuacionColumna.h"
#include "reports/ConsultaLibre.h"

namespace forrax::report_runner {

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// How a place is named: a day as the grid shows it, anything else as its text.
QString etiqueta(const QVariant& v)
{
    const int tipo = v.metaType().id();
    return tipo == QMetaType::QDate || tipo == QMetaType::QDateTime ? reports::textoDeValor(v) : texto(v);
}

// Where a group goes among the grid's groups, which sort empty first, then numbers and
// days by value, then texts; two values share a place when they share a group.
using OrdenGrupo = std::tuple<int, double, QString>;
OrdenGrupo ordenGrupo(const QVariant& v)
{
    const int tipo = v.metaType().id();
    if (v.isNull())
        return {0, 0.0, {}};
    if (esTipoNumerico(tipo))
        return {1, v.toDouble(), {}};
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {  // a day counts from 30/12/1899
        const QDateTime momento = v.toDateTime();
        const double diaCero = double(QDate(1899, 12, 30).daysTo(momento.date()));
        return {1, diaCero + momento.time().msecsSinceStartOfDay() / 86400000.0, QStringLiteral("d")};
    }
    return {2, 0.0, v.toString()};
}

// A place's value from its rows' values of one column.
double valorDe(const std::vector<const QVector<QVariant>*>& filas, int columna, bool promedio)
{
    double suma = 0;
    int cantidad = 0;
    for (const QVector<QVariant>* f : filas) {
        const QVariant v = f->value(columna);
        const std::optional<double> n = esTipoNumerico(v.metaType().id()) ? v.toDouble() : core::leerNumero(texto(v));
        if (n) {
            suma += *n;
            ++cantidad;
        }
    }
    return promedio && cantidad > 0 ? suma / cantidad : suma;
}

// A place's numbers by column as its group's total row has them: summed and averaged columns
// added up, then each expression column worked out over them in column order; none
// elsewhere.
std::vector<std::optional<double>> totalesDelLugar(const std::vector<ColumnaReporte>& columnas,
                                                   const std::vector<const QVector<QVariant>*>& filas)
{
    std::vector<std::optional<double>> totales(columnas.size());
    for (size_t c = 0; c < columnas.size(); ++c) {
        const TipoColumna tipo = columnas[c].tipo;
        if (tipo == TipoColumna::Suma || tipo == TipoColumna::Promedio) {
            totales[c] = valorDe(filas, int(c), tipo == TipoColumna::Promedio);
        } else if (tipo == TipoColumna::Ecuacion) {
            try {
                totales[c] = valorEnTotal(EcuacionColumna(columnas[c].ecuacion), totales);
            } catch (const AppError&) {
                // An expression that is none has no total.
            }
        }
    }
    return totales;
}

}  // namespace

DatosGrafico datosGrafico(const std::vector<ColumnaReporte>& columnas, const QVector<QVector<QVariant>>& filas,
                          std::optional<int> agrupada, const std::vector<int>& series, const QDate& desde,
                          const QDate& hasta)
{
    const int categoria = agrupada.value_or(0);
    DatosGrafico out;
    std::vector<std::vector<const QVector<QVariant>*>> lugares;
    const bool porDia = categoria < int(columnas.size()) &&
                        columnas[size_t(categoria)].titulo.contains(QStringLiteral("fecha"), Qt::CaseInsensitive);
    if (porDia) {
        for (QDate d = desde; d.isValid() && d <= hasta; d = d.addDays(1)) {
            out.dias.push_back(d);
            out.etiquetas << core::formatoFecha(d);
            lugares.emplace_back();
        }
        for (const QVector<QVariant>& f : filas) {
            const QDate suDia = diaDeValor(f.value(categoria));
            const qint64 i = desde.daysTo(suDia);
            if (suDia.isValid() && i >= 0 && i < qint64(lugares.size()))
                lugares[size_t(i)].push_back(&f);
        }
    } else if (agrupada) {
        std::map<OrdenGrupo, std::vector<const QVector<QVariant>*>> grupos;
        for (const QVector<QVariant>& f : filas)
            grupos[ordenGrupo(f.value(categoria))].push_back(&f);
        for (auto& [orden, suyas] : grupos) {
            out.etiquetas << etiqueta(suyas.front()->value(categoria));
            lugares.push_back(std::move(suyas));
        }
    } else {
        for (const QVector<QVariant>& f : filas) {
            const QString t = etiqueta(f.value(categoria));
            if (out.etiquetas.isEmpty() || out.etiquetas.last() != t) {
                out.etiquetas << t;
                lugares.emplace_back();
            }
            lugares.back().push_back(&f);
        }
    }
    for (const int c : series) {
        const TipoColumna tipo = c < int(columnas.size()) ? columnas[size_t(c)].tipo : TipoColumna::Simple;
        QVector<double> valores;
        for (const auto& suyas : lugares)
            valores << (tipo == TipoColumna::Ecuacion ? totalesDelLugar(columnas, suyas)[size_t(c)].value_or(0)
                                                      : valorDe(suyas, c, tipo == TipoColumna::Promedio));
        out.valores.push_back(valores);
    }
    return out;
}

}  // namespace forrax::report_runner

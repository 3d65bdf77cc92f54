#include "report_runner/GraficoReporte.h"

#include <algorithm>
#include <map>

#include "core/Formato.h"

namespace forrax::report_runner {

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QDate dia(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    const QString t = texto(v);
    return core::leerFecha(t).value_or(QDate::fromString(t.left(10), Qt::ISODate));
}

// A place's value from its rows' values of one column.
double valorDe(const std::vector<const QVector<QVariant>*>& filas, int columna, bool promedio)
{
    double suma = 0;
    int cantidad = 0;
    for (const QVector<QVariant>* f : filas) {
        const QVariant v = f->value(columna);
        std::optional<double> n = v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Int ||
                                          v.metaType().id() == QMetaType::LongLong
                                      ? std::optional<double>(v.toDouble())
                                      : core::leerNumero(texto(v));
        if (n) {
            suma += *n;
            ++cantidad;
        }
    }
    return promedio && cantidad > 0 ? suma / cantidad : suma;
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
            const qint64 i = desde.daysTo(dia(f.value(categoria)));
            if (dia(f.value(categoria)).isValid() && i >= 0 && i < qint64(lugares.size()))
                lugares[size_t(i)].push_back(&f);
        }
    } else if (agrupada) {
        std::map<QString, std::vector<const QVector<QVariant>*>> grupos;
        for (const QVector<QVariant>& f : filas)
            grupos[texto(f.value(categoria))].push_back(&f);
        for (auto& [etiqueta, suyas] : grupos) {
            out.etiquetas << etiqueta;
            lugares.push_back(std::move(suyas));
        }
    } else {
        for (const QVector<QVariant>& f : filas) {
            const QString t = texto(f.value(categoria));
            if (out.etiquetas.isEmpty() || out.etiquetas.last() != t) {
                out.etiquetas << t;
                lugares.emplace_back();
            }
            lugares.back().push_back(&f);
        }
    }
    for (const int c : series) {
        const bool promedio = c < int(columnas.size()) && columnas[size_t(c)].tipo == TipoColumna::Promedio;
        QVector<double> valores;
        for (const auto& suyas : lugares)
            valores << valorDe(suyas, c, promedio);
        out.valores.push_back(valores);
    }
    return out;
}

}  // namespace forrax::report_runner

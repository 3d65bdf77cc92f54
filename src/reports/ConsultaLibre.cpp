#include "reports/ConsultaLibre.h"

#include <cmath>

#include <QRegularExpression>

#include "core/Formato.h"

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"

namespace forrax::reports {

namespace {

// The text without its quoted parts and comments, which may hold any word.
QString sinTextos(const QString& sql)
{
    static const QRegularExpression partes(
        QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*"|`[^`]*`|\[[^\]]*\]|--[^\n]*|/\*.*?\*/)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString limpio = sql;
    limpio.replace(partes, QStringLiteral(" "));
    return limpio;
}

}  // namespace

QString& SQL_Reporte()
{
    static QString texto;
    return texto;
}

bool esConsultaDeLectura(const QString& sql)
{
    QString texto = sinTextos(sql).trimmed();
    if (texto.endsWith(QLatin1Char(';')))
        texto.chop(1);
    if (texto.contains(QLatin1Char(';')))
        return false;
    static const QRegularExpression escritura(
        QStringLiteral(R"(\b(insert|update|delete|replace|merge|create|drop|alter|truncate|grant|pragma|attach|into)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inicio(QStringLiteral(R"(^\(*\s*(select|with)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return inicio.match(texto).hasMatch() && !escritura.match(texto).hasMatch();
}

QString textoDeValor(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = valor.toDouble();
        return core::formatoNumero(x, x == std::trunc(x) ? 0 : 2);
    }
    default:
        return valor.toString();
    }
}

TablaConsulta leerConsulta(db::Conexion& conexion, const QString& sql, int tope)
{
    if (!esConsultaDeLectura(sql))
        throw AppError(3001, QStringLiteral("El reporte sólo puede leer datos: la consulta debe ser una sola "
                                            "instrucción SELECT"));
    db::Cursor cursor = conexion.stream(sql);
    TablaConsulta tabla;
    for (int i = 0; i < cursor.fieldCount(); ++i)
        tabla.columnas << cursor.fieldName(i);
    while (cursor.next()) {
        if (tabla.filas.size() == tope) {
            tabla.recortada = true;
            break;
        }
        QVector<QVariant> fila;
        fila.reserve(tabla.columnas.size());
        for (int i = 0; i < tabla.columnas.size(); ++i)
            fila << cursor.value(i);
        tabla.filas << std::move(fila);
    }
    return tabla;
}

}  // namespace forrax::reports

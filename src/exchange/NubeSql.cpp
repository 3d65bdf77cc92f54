/*
 * Builds the SQL text sent to the cloud service and the text forms of the values in it.
 * InsercionNube gathers rows as finished tuples, escaping each value through literalMySql, and
 * joins them only when sentencia is called. The remaining functions write the client query and the
 * deletes that precede a new plan. Nothing here contacts the service.
 */
#include "exchange/NubeSql.h"

#include <cmath>

namespace forrax::exchange {

ModoNube modoNube(const QString& conexionNube)
{
    return conexionNube == QLatin1String("ODBC") ? ModoNube::Odbc : ModoNube::Web;
}

QString literalMySql(const QString& valor)
{
    QString r;
    r.reserve(valor.size() + 8);
    // One pass over the original characters, so the backslashes added are not escaped again: a'b\c
    // becomes a\'b\\c.
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'\'': r += QLatin1String("\\'"); break;
        case u'"': r += QLatin1String("\\\""); break;
        case u'\0': r += QLatin1String("\\0"); break;
        case u'\n': r += QLatin1String("\\n"); break;
        case u'\r': r += QLatin1String("\\r"); break;
        case u'\x1a': r += QLatin1String("\\Z"); break;
        default: r += c;
        }
    }
    return r;
}

QString conPuntoDecimal(double valor)
{
    // Fixed format leaves a point before the six decimals, which stops the loop from eating the
    // zeros of a whole number: 100 goes "100.000000", "100.", "100". A tiny negative such as
    // -0.0000001 ends as "-0" and is returned as "0".
    QString t = QString::number(valor, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Halves round away from zero: 12344.5 gives "12345".
QString soloDigitos(double kilos)
{
    return QString::number(std::llround(kilos));
}

// An invalid date gives empty text, as an invalid time does in textoHora.
QString textoFecha(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("yyyy-MM-dd"));
}

QString textoHora(const QTime& hora)
{
    return hora.toString(QStringLiteral("HH:mm"));
}

QString bandera(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// Client "7" with values a and b gives ('7','a','b'), with the closing comma included, so tuples
// can be joined as they are.
QString tupla(const QString& idCliente, const QStringList& valores)
{
    return QStringLiteral("('") + QStringList(QStringList{idCliente} + valores).join(QStringLiteral("','"))
           + QStringLiteral("'),");
}

InsercionNube::InsercionNube(QString tabla, QString columnas, QString cliente)
    : tabla_(std::move(tabla)), columnas_(std::move(columnas)), cliente_(std::move(cliente))
{
}

void InsercionNube::agregar(const QStringList& valores, const QList<int>& sinValor)
{
    QString fila = QStringLiteral("('") + literalMySql(cliente_) + QLatin1Char('\'');
    // Positions in sinValor count from the first value, not from the client id: client 7 with
    // values a, b and position 1 gives ('7','a',NULL), and a comma. The quotes belong to the
    // second branch only, so NULL goes bare.
    for (int i = 0; i < valores.size(); ++i)
        fila += sinValor.contains(i) ? QStringLiteral(",NULL") : QStringLiteral(",'") + literalMySql(valores[i]) + QLatin1Char('\'');
    filas_.append(fila + QStringLiteral("),"));
}

QString InsercionNube::sentencia() const
{
    if (filas_.isEmpty())
        return {};
    // The reversal happens here: rows added as A then B are written B, A.
    QString valores = QStringList(filas_.crbegin(), filas_.crend()).join(QString());
    valores.chop(1);  // the comma that closes the first row added
    // The rows are appended after arg() has run, so a "%1" inside a value stays as it is.
    return QStringLiteral("INSERT INTO %1 (%2) values ").arg(tabla_, columnas_) + valores;
}

QString consultaCliente(qint64 idCliente, const QString& password)
{
    // The password is filled in last, so a "%1" within it is not taken for a placeholder.
    return QStringLiteral("select * from clientes where id = %1 and password = '%2'")
        .arg(idCliente)
        .arg(literalMySql(password));
}

QStringList borradoPlan(ModoNube modo, qint64 idCliente)
{
    // The web script has always emptied the activities seventh, the database twelfth.
    QStringList tablas{QStringLiteral("prg_viajes_feed"), QStringLiteral("prg_descarga_feed"),
                       QStringLiteral("alimentos"), QStringLiteral("operarios"),
                       QStringLiteral("operarios_viajes_feed"), QStringLiteral("rodeos_feed")};
    const QStringList resto{QStringLiteral("recetas_feed"), QStringLiteral("detalle_receta_feed"),
                            QStringLiteral("concentrados"), QStringLiteral("detalle_concentrado"),
                            QStringLiteral("sobrantes")};
    // Six tables are already listed and resto holds five, so the activities land seventh here and
    // twelfth below.
    if (modo == ModoNube::Web)
        tablas << QStringLiteral("actividades") << resto;
    else
        tablas << resto << QStringLiteral("actividades");
    tablas << QStringLiteral("escenarios") << QStringLiteral("lectura_comederos");
    QStringList sentencias;
    for (const QString& t : tablas)
        sentencias << QStringLiteral("delete from %1 where cliente = %2").arg(t).arg(idCliente);
    return sentencias;
}

}  // namespace forrax::exchange

/*
 * Turns the raw bytes of a folder listing into entries, in the server's order. Both readers take
 * their lines from the same helper and drop the folder itself and its parent. The MLSD reader
 * splits named facts, while the LIST reader matches one pattern and has to work out the year of
 * recent dates. A line that does not fit is skipped without an error, so a listing in another form
 * gives an empty list.
 */
#include "platform/net/ListadoFtp.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace forrax::net {

namespace {

bool esPropiaOPadre(const QString& nombre)
{
    return nombre == QLatin1String(".") || nombre == QLatin1String("..");
}

QStringList lineas(const QByteArray& listado)
{
    QStringList resultado;
    for (const QByteArray& linea : listado.split('\n')) {
        // Lines that end in CR LF still carry the CR after the split; left there, it would become
        // the last character of the name.
        const QByteArray limpia = linea.endsWith('\r') ? linea.chopped(1) : linea;
        if (!limpia.isEmpty())
            resultado << QString::fromUtf8(limpia);
    }
    return resultado;
}

}  // namespace

QList<EntradaFtp> leerListadoMlsd(const QByteArray& listado)
{
    QList<EntradaFtp> entradas;
    for (const QString& linea : lineas(listado)) {
        // "type=file;size=1536;modify=20260110123000; nombre del archivo"
        const qsizetype espacio = linea.indexOf(QLatin1Char(' '));
        if (espacio < 0)
            continue;
        EntradaFtp e;
        // Everything after the first blank is the name, so blanks and semicolons inside it
        // survive.
        e.nombre = linea.mid(espacio + 1);
        QString tipo;
        for (const QString& hecho : linea.left(espacio).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Fact names are compared in lower case, as servers may write "Type" or "type". For
            // "modify=20260110123000" the value splits into 20260110 and 123000, read as UTC; a
            // fraction of a second after them is ignored.
            const QString clave = hecho.section(QLatin1Char('='), 0, 0).toLower();
            const QString valor = hecho.section(QLatin1Char('='), 1);
            if (clave == QLatin1String("type"))
                tipo = valor.toLower();
            else if (clave == QLatin1String("size") || clave == QLatin1String("sizd"))
                e.tamano = valor.toLongLong();
            else if (clave == QLatin1String("modify"))
                e.modificado = QDateTime(QDate::fromString(valor.left(8), QStringLiteral("yyyyMMdd")),
                                         QTime::fromString(valor.mid(8, 6), QStringLiteral("HHmmss")), QTimeZone::utc());
        }
        // The folder's own entry may carry a name other than ".", so its type is checked as well
        // as its name.
        if (tipo == QLatin1String("cdir") || tipo == QLatin1String("pdir") || esPropiaOPadre(e.nombre))
            continue;
        e.carpeta = tipo == QLatin1String("dir");
        entradas << e;
    }
    return entradas;
}

QList<EntradaFtp> leerListadoList(const QByteArray& listado, const QDateTime& ahora)
{
    // "drwxr-xr-x 2 dueno grupo 4096 Jan 10 12:30 nombre" or "... Jan 10  2025 nombre";
    // some servers leave out the group.
    static const QRegularExpression formaLs(QStringLiteral(
        R"(^([-dlbcps])\S{9}\S*\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{1,2}:\d{2}|\d{4})\s(.+)$)"));
    static const QStringList meses = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                      QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                      QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                      QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    QList<EntradaFtp> entradas;
    for (const QString& linea : lineas(listado)) {
        const QRegularExpressionMatch m = formaLs.match(linea);
        // Skips lines such as the "total 12" that heads an ls listing.
        if (!m.hasMatch())
            continue;
        EntradaFtp e;
        e.carpeta = m.captured(1) == QLatin1String("d");
        e.tamano = m.captured(2).toLongLong();
        e.nombre = m.captured(6);
        // A link reads "nombre -> destino"; only the part before the arrow names the entry.
        if (m.captured(1) == QLatin1String("l"))
            e.nombre = e.nombre.section(QStringLiteral(" -> "), 0, 0);
        if (esPropiaOPadre(e.nombre))
            continue;
        // An unknown month gives -1 + 1 = 0, which makes the date invalid but keeps the entry.
        const int mes = int(meses.indexOf(m.captured(3).toLower())) + 1;
        const int dia = m.captured(4).toInt();
        const QString horaOAnio = m.captured(5);
        if (horaOAnio.contains(QLatin1Char(':'))) {
            // Pads "9:05" to "09:05", the two-digit hour the format expects.
            const QTime hora = QTime::fromString(horaOAnio.rightJustified(5, QLatin1Char('0')), QStringLiteral("HH:mm"));
            QDateTime fecha(QDate(ahora.date().year(), mes, dia), hora);
            // A time instead of a year means a recent date. With "ahora" at 10 January 2026, "Dec
            // 28 09:00" would fall in the future and becomes 2025, while a time up to one day
            // ahead keeps the current year.
            if (fecha > ahora.addDays(1))
                fecha = QDateTime(QDate(ahora.date().year() - 1, mes, dia), hora);
            e.modificado = fecha;
        } else {
            // With a year there is no time, so midnight stands in. Dates of this form are in local
            // time, unlike the UTC ones of MLSD.
            e.modificado = QDateTime(QDate(horaOAnio.toInt(), mes, dia), QTime(0, 0));
        }
        entradas << e;
    }
    return entradas;
}

}  // namespace forrax::net

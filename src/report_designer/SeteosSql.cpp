/*
 * Keeps the look of the SQL box in a small Latin-1 text file of three lines. abrirSeteosSql calls
 * guardarSeteosSql when there is no file yet and then reads through the same path in both cases.
 * The size is stored as plain text and not checked on reading; tamanoFuente is what turns such a
 * text into a usable number.
 */
#include "report_designer/SeteosSql.h"

#include <QFile>
#include <QSaveFile>

#include "platform/base/AppError.h"

namespace forrax::report_designer {

namespace {

constexpr int kTiposNoCoinciden = 13;
// Beyond it a box would show a letter or two.
constexpr int kTamanoMaximo = 400;

qint32 color(const QString& linea)
{
    bool ok = false;
    // Colours are stored as decimal numbers, so hexadecimal text or a value beyond the int range
    // fails here.
    const qint32 valor = linea.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
    return valor;
}

}  // namespace

QStringList tamanosFuente()
{
    return {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
            QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("32"),
            QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("70")};
}

std::optional<int> tamanoFuente(const QString& texto)
{
    bool ok = false;
    const int tamano = texto.trimmed().toInt(&ok);
    // Both ends, 1 and kTamanoMaximo, are accepted.
    if (!ok || tamano < 1 || tamano > kTamanoMaximo)
        return std::nullopt;
    return tamano;
}

void abrirSeteosSql(const QString& ruta, SeteosSql& seteos)
{
    // If this first write fails, its error leaves the function before anything is read.
    if (!QFile::exists(ruta))
        guardarSeteosSql(ruta, seteos);
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw AppError(AppError::kFileAccess, QStringLiteral("Error de acceso a la ruta o el archivo"));
    // Either kind of line ending is accepted. split gives at least one piece even for an empty
    // file, which the call to last() below relies on.
    const QStringList lineas = QString::fromLatin1(archivo.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    // The text after the last line break is no line.
    const qsizetype cuantas = lineas.size() - (lineas.last().isEmpty() ? 1 : 0);
    // "12", "0" and "16777215", each with its line break, split into four pieces, the last one
    // empty, so three lines count. An empty file counts none and changes nothing.
    if (cuantas > 0)
        seteos.fuente = lineas[0];
    if (cuantas > 1)
        seteos.colorTexto = color(lineas[1]);
    if (cuantas > 2)
        seteos.colorFondo = color(lineas[2]);
}

void guardarSeteosSql(const QString& ruta, const SeteosSql& seteos)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the earlier settings as they were.
    QSaveFile archivo(ruta);
    const QByteArray texto = (seteos.fuente + QStringLiteral("\r\n") + QString::number(seteos.colorTexto) +
                              QStringLiteral("\r\n") + QString::number(seteos.colorFondo) + QStringLiteral("\r\n"))
                                 .toLatin1();
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(texto) != texto.size() || !archivo.commit())
        throw AppError(AppError::kFileAccess,
                       QStringLiteral("Error de acceso a la ruta o el archivo (%1)").arg(archivo.errorString()));
}

}  // namespace forrax::report_designer

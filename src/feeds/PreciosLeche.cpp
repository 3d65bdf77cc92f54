/*
 * Reads the recorded milk prices and handles the text of the box where one is typed or picked. A
 * picked list entry is cut down to its price by `precioDeEntrada`; `teclaPrecio` filters keys one
 * at a time, and `precioTecleado` turns the text into a number.
 */
#include "feeds/PreciosLeche.h"

#include "core/Formato.h"
#include "platform/db/Conexion.h"

namespace forrax::feeds {

QStringList listaPreciosLeche(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT Fecha, Precio FROM Precio_Leche ORDER BY Fecha DESC"));
    QStringList lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista << core::formatoFecha(db::comoFecha(rs.at(i, 0))) + QStringLiteral(" | $ ") +
                     core::formatoNumero(db::comoNumero(rs.at(i, 1)), 3);
    return lista;
}

std::optional<double> precioLecheActual(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT Precio FROM Precio_Leche ORDER BY Fecha DESC"));
    if (rs.empty())
        return std::nullopt;
    return db::comoNumero(rs.at(0, 0));
}

QString precioDeEntrada(const QString& entrada)
{
    const int signo = int(entrada.indexOf(QLatin1Char('$')));
    // "01/02/2024 | $ 25,500" gives "25,500"; text without "$" is taken whole.
    return signo < 0 ? entrada.trimmed() : entrada.mid(signo + 1).trimmed();
}

std::optional<double> precioTecleado(const QString& texto)
{
    // Blank text is a valid 0, which callers must tell apart from nullopt.
    return texto.trimmed().isEmpty() ? std::optional<double>(0)
                                     : core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
}

int teclaPrecio(int codigo, const QString& separadorDecimal)
{
    // With any other separator, both keys pass through as typed.
    if (codigo == '.' || codigo == ',')
        return separadorDecimal == QLatin1String(",") ? int(',') : codigo;
    if ((codigo >= '0' && codigo <= '9') || codigo == ' ' || codigo == 8 || codigo == 13)
        return codigo;
    return 0;
}

}  // namespace forrax::feeds

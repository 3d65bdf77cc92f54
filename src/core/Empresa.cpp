/*
 * Reads the company's settings into an Empresa owned by the caller and builds the line of company
 * details from it. The conversion helpers decide what a null means for each field: some refuse it
 * with an error, others turn it into an empty text. leerEmpresa and leerConfiguraciones each run
 * their own query and fill different fields, so neither depends on the other having run.
 * lineaEmpresa uses just what is already in the struct and makes no query.
 */
#include "core/Empresa.h"

#include <functional>
#include <limits>
#include <vector>

#include <QStringList>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::core {

namespace {

constexpr int kUsoNoValidoDeNull = 94;
constexpr int kDesbordamiento = 6;

// Gives back the same reference it was handed, so the helpers below can check and convert in one
// expression. The error leaves through leerEmpresa to its caller.
const QVariant& noNulo(const QVariant& v)
{
    if (v.isNull())
        throw AppError(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    return v;
}

QString texto(const QVariant& v) { return noNulo(v).toString(); }
// For optional texts: null becomes an empty string where texto would raise error 94.
QString texto0(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
double numero(const QVariant& v) { return db::comoNumero(noNulo(v)); }
bool siNo(const QVariant& v) { return db::comoBool(noNulo(v)); }

// Rounds before checking the range, so the limit applies to the rounded value: 32767.4 is stored
// as 32767, while 32767.5 rounds to 32768 and raises error 6 instead of wrapping to a negative
// number.
qint16 entero(const QVariant& v)
{
    const qint64 n = qRound64(numero(v));
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw AppError(kDesbordamiento, QStringLiteral("Desbordamiento"));
    return qint16(n);
}

}  // namespace

// Positions follow the column order of the table, since the query selects every column by "*"; a
// column inserted in the middle would shift all the later ones. Some fields depend on one read
// just before: Minutos_Descarga is converted only with Descarga_Automatica on, and the Delpro
// texts only with Importar_Delpro on, so with the flag off a null there raises nothing.
// Conexion_Nube becomes "WEB" for anything but exactly "ODBC", null included.
void leerEmpresa(db::Conexion& conexion, Empresa& e)
{
    const db::Recordset fila = conexion.query(QStringLiteral("Select * from mi_empresa ;"));
    if (fila.empty())
        return;
    const auto f = [&](int pos) -> const QVariant& { return fila.at(0, pos); };

    // Fields are read in this order; each one is stored before the next is read.
    const std::vector<std::function<void()>> lectores{
        [&] { e.Empresa_Nombre = f(0); },
        [&] { e.Empresa_Direccion = f(1); },
        [&] { e.Empresa_Telefono = texto(f(2)); },
        [&] { e.Empresa_Mail = texto(f(3)); },
        [&] { e.Dias_Sin_Stock = numero(f(4)); },
        [&] { e.Dias_Stock_Muy_Bajo = numero(f(5)); },
        [&] { e.Dias_Stock_Bajo = numero(f(6)); },
        [&] { e.Dias_Stock_OK = numero(f(7)); },
        [&] { e.Usar_FIFO = siNo(f(8)); },
        [&] { e.Alarma_Stock_Predet = siNo(f(9)); },
        [&] { e.Mostrar_Alarma_Stock = siNo(f(10)); },
        [&] { e.Mostrar_Puntaje_Op = siNo(f(11)); },
        [&] { e.Puntaje_Horarios = siNo(f(12)); },
        [&] { e.Puntaje_Kilos = siNo(f(13)); },
        [&] { e.Dias_Backup = entero(f(14)); },
        [&] { e.Mostrar_Alarma_Grafico = siNo(f(15)); },
        [&] { e.Modo_Grafico = texto0(f(36)); },
        [&] { e.Puntaje_Bien = numero(f(16)); },
        [&] { e.Puntaje_Regular1 = numero(f(17)); },
        [&] { e.Puntaje_Regular2 = numero(f(18)); },
        [&] { e.Puntaje_Mal = numero(f(19)); },
        [&] { e.Id_Cliente = texto0(f(20)); },
        [&] { e.Servidor_Remoto = texto0(f(21)); },
        [&] { e.Pass_Cliente = texto0(f(22)); },
        [&] { e.Conexion_Nube = texto0(f(23)) == QLatin1String("ODBC") ? QStringLiteral("ODBC") : QStringLiteral("WEB"); },
        [&] { e.Descarga_Automatica = siNo(f(24)); },
        [&] { e.Minutos_Descarga = e.Descarga_Automatica ? numero(texto(f(25))) : 0; },
        [&] { e.Actualizar_Lectura_Dieta = siNo(f(26)); },
        [&] { e.Hacer_Backup = siNo(f(27)); },
        [&] { e.No_Reparar = siNo(f(28)); },
        [&] { e.Importar_Delpro = siNo(f(29)); },
        [&] { e.Ruta_Delpro = e.Importar_Delpro ? texto(f(30)) : QString(); },
        [&] { e.Archivo_Delpro = e.Importar_Delpro ? texto(f(31)) : QString(); },
        [&] { e.Hora_Delpro = e.Importar_Delpro ? texto(f(32)) : QString(); },
        [&] { e.Tipo_Delpro = e.Importar_Delpro ? texto0(f(33)) : QString(); },
        [&] { e.Delim_Campo = texto0(f(34)); },
        [&] { e.Delim_Decimal = texto0(f(35)); },
        [&] { e.No_Informar_Rodeos = siNo(f(37)); },
        [&] { e.Sinc_Produccion = siNo(f(38)); },
        [&] { e.Alarma_Stock_Real = siNo(f(39)); },
        [&] { e.Nombre_BD_Remota = texto0(f(40)); },
        [&] { e.Usuario_BD_Remota = texto0(f(41)); },
        [&] { e.Pass_BD_Remota = texto0(f(42)); },
        [&] { e.Act_Cabezas_Nube = siNo(f(43)); },
        [&] { e.Act_Cabezas_Delpro = siNo(f(44)); },
    };
    // An error thrown by one reader ends the loop, so no later field is touched.
    for (const auto& leer : lectores)
        leer();
}

// Unlike leerEmpresa, this overwrites its fields even when the table has no row.
void leerConfiguraciones(db::Conexion& conexion, Empresa& e)
{
    const db::Recordset fila = conexion.query(QStringLiteral("Select * from configuraciones ;"));
    const auto siONo = [&](int pos) {
        // The test for a row comes first and short-circuits, so row 0 is not asked of an empty
        // result.
        return !fila.empty() && db::comoBool(fila.at(0, pos)) ? QStringLiteral("Si") : QStringLiteral("No");
    };
    e.Config_Opcion1 = siONo(0);
    e.Mostrar_Confirmacion = siONo(1);
}

// Empty parts keep their separators: without an e-mail the line ends in " - ". Name and address
// are still variants, and a null one joins as empty text.
QString lineaEmpresa(const Empresa& empresa)
{
    return QStringList{empresa.Empresa_Nombre.toString(), empresa.Empresa_Direccion.toString(), empresa.Empresa_Telefono,
                       empresa.Empresa_Mail}
        .join(QStringLiteral(" - "));
}

}  // namespace forrax::core

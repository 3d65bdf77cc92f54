/*
 * Checks the company settings and stores them together with two option flags. The settings are
 * laid out as a list in column order, paired with the column names the database reports, and
 * written as one row per table. Both tables are written in the same transaction. Saving does not
 * run the validation, so calling it first is up to the caller.
 */
#include "core/Tablero.h"

#include "core/Empresa.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

namespace {

// Texts are stored as "" rather than NULL: the settings reader takes a NULL text as an error.
QString texto(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The match is exact: "si" or "SI" counts as false.
bool siEs(const QString& texto)
{
    return texto == QLatin1String("Si");
}

// The values with the names of the table's first columns, in its order: the settings
// are kept by position, as the company reader takes them.
db::ColumnValues enColumnas(db::Conexion& c, const QString& tabla, const QVariantList& valores)
{
    // Names are taken from the front of the table, one per value; columns beyond the last value
    // are not part of the write.
    const QStringList columnas = c.columns(tabla);
    db::ColumnValues pares;
    for (int i = 0; i < valores.size(); ++i)
        pares.append({columnas.value(i), valores[i]});  // a column missing is refused by name
    return pares;
}

// One row: updated when it is there, made when it is not.
void guardarFila(db::Conexion& c, const QString& tabla, const db::ColumnValues& valores)
{
    if (c.updateAllRows(tabla, valores) > 0)
        return;
    db::NuevaFila fila = c.newRow(tabla);
    for (const auto& [columna, valor] : valores)
        fila.set(columna, valor);
    fila.insert();
}

}  // namespace

// The order is the contract with the table: Id_Cliente is the 21st value and so lands in the 21st
// column. Adding, removing or moving an entry in the middle shifts all that follow it into the
// wrong columns, so a new setting belongs at the end, in both the table and this list.
QVariantList valoresEmpresa(const Empresa& e)
{
    return {e.Empresa_Nombre, e.Empresa_Direccion, texto(e.Empresa_Telefono), texto(e.Empresa_Mail),
            e.Dias_Sin_Stock, e.Dias_Stock_Muy_Bajo, e.Dias_Stock_Bajo, e.Dias_Stock_OK,
            e.Usar_FIFO, e.Alarma_Stock_Predet, e.Mostrar_Alarma_Stock, e.Mostrar_Puntaje_Op,
            e.Puntaje_Horarios, e.Puntaje_Kilos, int(e.Dias_Backup), e.Mostrar_Alarma_Grafico,
            e.Puntaje_Bien, e.Puntaje_Regular1, e.Puntaje_Regular2, e.Puntaje_Mal,
            texto(e.Id_Cliente), texto(e.Servidor_Remoto), texto(e.Pass_Cliente), texto(e.Conexion_Nube),
            e.Descarga_Automatica, e.Minutos_Descarga, e.Actualizar_Lectura_Dieta, e.Hacer_Backup,
            e.No_Reparar, e.Importar_Delpro, texto(e.Ruta_Delpro), texto(e.Archivo_Delpro),
            texto(e.Hora_Delpro), texto(e.Tipo_Delpro), texto(e.Delim_Campo), texto(e.Delim_Decimal),
            texto(e.Modo_Grafico), e.No_Informar_Rodeos, e.Sinc_Produccion, e.Alarma_Stock_Real,
            texto(e.Nombre_BD_Remota), texto(e.Usuario_BD_Remota), texto(e.Pass_BD_Remota), e.Act_Cabezas_Nube,
            e.Act_Cabezas_Delpro};
}

// Stops at the first problem, so the user gets one message at a time, in the order of the checks.
QString validarEmpresa(const Empresa& e)
{
    for (double dias : {e.Dias_Sin_Stock, e.Dias_Stock_Muy_Bajo, e.Dias_Stock_Bajo, e.Dias_Stock_OK})
        if (dias < 0)
            return QStringLiteral("Los días de la alarma de stock no pueden ser negativos.");
    // Both ends are allowed: 0 and 10 pass.
    for (double puntaje : {e.Puntaje_Bien, e.Puntaje_Regular1, e.Puntaje_Regular2, e.Puntaje_Mal})
        if (puntaje < 0 || puntaje > 10)
            return QStringLiteral("La escala de puntaje va de 0 a 10.");
    // The two Regular limits may be equal, but Mal and Bien must stay clear of them. Mal 2,
    // Regular 5 and 5, Bien 8 passes; Mal 5 with Regular 5 is refused.
    if (!(e.Puntaje_Mal < e.Puntaje_Regular1 && e.Puntaje_Regular1 <= e.Puntaje_Regular2 && e.Puntaje_Regular2 < e.Puntaje_Bien))
        return QStringLiteral("La escala de puntaje debe ir de Mal a Regular y de Regular a Bien, sin superponerse.");
    // Looked at only while automatic downloads are on, so a leftover 0 does not block saving when
    // they are off. The upper limit, 1440 minutes, is one day.
    if (e.Descarga_Automatica && (e.Minutos_Descarga < 1 || e.Minutos_Descarga > 1440))
        return QStringLiteral("Los minutos entre descargas automáticas van de 1 a 1440.");
    // Follows the same rule: the days count only while backups are on.
    if (e.Hacer_Backup && (e.Dias_Backup < 1 || e.Dias_Backup > 365))
        return QStringLiteral("Los días entre backups automáticos van de 1 a 365.");
    return {};
}

void guardarEmpresa(db::Conexion& conexion, const Empresa& e)
{
    const QString empresa = QStringLiteral("mi_empresa");
    const QString opciones = QStringLiteral("configuraciones");
    db::Transaccion transaccion(conexion);
    guardarFila(conexion, empresa, enColumnas(conexion, empresa, valoresEmpresa(e)));
    // The two flags must stand in the order of the first two columns of configuraciones. They are
    // held as texts and stored as booleans.
    guardarFila(conexion, opciones, enColumnas(conexion, opciones, {siEs(e.Config_Opcion1), siEs(e.Mostrar_Confirmacion)}));
    transaccion.commit();
}

}  // namespace forrax::core

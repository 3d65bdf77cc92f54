#pragma once

#include <QString>
#include <QVariant>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// The company settings row (`mi_empresa`, read by position 0 to 44) and the two
// option flags of `configuraciones`, as the whole program shares them.
struct Empresa {
    QVariant Empresa_Nombre;
    QVariant Empresa_Direccion;
    QString Empresa_Telefono;
    QString Empresa_Mail;
    double Dias_Sin_Stock = 0;
    double Dias_Stock_Muy_Bajo = 0;
    double Dias_Stock_Bajo = 0;
    double Dias_Stock_OK = 0;
    bool Usar_FIFO = false;
    bool Alarma_Stock_Predet = false;
    bool Mostrar_Alarma_Stock = false;
    bool Mostrar_Puntaje_Op = false;
    bool Puntaje_Horarios = false;
    bool Puntaje_Kilos = false;
    qint16 Dias_Backup = 0;
    bool Mostrar_Alarma_Grafico = false;
    double Puntaje_Bien = 0;
    double Puntaje_Regular1 = 0;
    double Puntaje_Regular2 = 0;
    double Puntaje_Mal = 0;
    QString Id_Cliente;
    QString Servidor_Remoto;
    QString Pass_Cliente;
    QString Conexion_Nube;
    bool Descarga_Automatica = false;
    double Minutos_Descarga = 0;
    bool Actualizar_Lectura_Dieta = false;
    bool Hacer_Backup = false;
    bool No_Reparar = false;
    bool Importar_Delpro = false;
    QString Ruta_Delpro;
    QString Archivo_Delpro;
    QString Hora_Delpro;
    QString Tipo_Delpro;
    QString Delim_Campo;
    QString Delim_Decimal;
    QString Modo_Grafico;
    bool No_Informar_Rodeos = false;
    bool Sinc_Produccion = false;
    bool Alarma_Stock_Real = false;
    QString Nombre_BD_Remota;
    QString Usuario_BD_Remota;
    QString Pass_BD_Remota;
    bool Act_Cabezas_Nube = false;
    bool Act_Cabezas_Delpro = false;

    QString Config_Opcion1 = QStringLiteral("No");
    QString Mostrar_Confirmacion = QStringLiteral("No");
};

// Reads the company settings row into `empresa`, field by field in position order
// (position 36 right after 15). Without a row nothing changes. A null in a number,
// yes/no or text field raises error 94 there: the fields read before keep their new
// values, the later ones their previous values.
void leerEmpresa(db::Conexion& conexion, Empresa& empresa);

// Reads the two option flags: "Si" when the field is true, "No" otherwise or without a row.
void leerConfiguraciones(db::Conexion& conexion, Empresa& empresa);

// The company's name, address, telephone and e-mail joined by " - ", as printed lists
// carry them at their foot.
QString lineaEmpresa(const Empresa& empresa);

}  // namespace forrax::core

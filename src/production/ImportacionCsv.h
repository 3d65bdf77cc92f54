#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QVector>

#include "platform/base/AppError.h"
#include "production/LectorCsv.h"

namespace forrax::core {
struct Empresa;
}
namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// What the wait window says while files are read.
inline const QString kLeyendo = QStringLiteral("Leyendo... Espere!!!");

// The company's settings for the herd program's export files.
struct AjustesExportacion {
    QString tipo; // "dairy" or "delpro"
    QString ruta; // the folder the program drops its exports into
    QString archivo; // the constant part of the exports' names
    QString delimCampo;
    QString delimDecimal;
    bool actualizarCabezas = false; // take the herds' head counts from the latest milking after a folder run
};
AjustesExportacion ajustesExportacion(const core::Empresa& empresa);

// The layout a file chosen by hand is read with: DairyComp's when the setting says exactly
// "dairy", DelPro's otherwise. A setting without a field delimiter raises an error.
FormatoExportacion formatoExportacion(const AjustesExportacion& ajustes, ProgramaRodeo programa);
ProgramaRodeo programaElegido(const AjustesExportacion& ajustes);

// A file that cannot be imported: the message names the file, and the line at fault
// (`lugar` names a line: "la linea", "la fila").
class ArchivoInvalido : public AppError {
public:
    ArchivoInvalido(const QString& archivo, const FallaLinea& falla, const QString& lugar = QStringLiteral("la linea"));
};

// What a stored export gave: the milking's id and day, and the export's rows with the herd
// that took each.
struct ArchivoImportado {
    qint64 ordene = 0;
    QDate fecha;
    QVector<FilaExportacion> filas;
    QVector<QString> rodeoDeFila;
};

// Work to be done inside the transaction that stores a file, before it commits.
using AntesDeConfirmar = std::function<void(const ArchivoImportado&)>;

// Reads a herd program's export and stores it as one milking of `usuario`, one line per
// herd with import codes, all in one transaction: the DairyComp milking is dated by the
// file's last change, the DelPro one by its name. A file that cannot be read whole, that
// has no data, whose date is missing or after `hoy`, or that has a group no herd takes,
// raises ArchivoInvalido and stores nothing.
ArchivoImportado importarExportacion(db::Conexion& conexion, const QString& ruta, const FormatoExportacion& formato,
    const QString& usuario, const QDate& hoy, const AntesDeConfirmar& antes = {});

// The import of a file chosen by hand, in the layout the settings name.
ArchivoImportado LeerDatos_CSV(db::Conexion& conexion, const QString& ruta, const AjustesExportacion& ajustes,
    const QString& usuario, const QDate& hoy);

} // namespace forrax::production

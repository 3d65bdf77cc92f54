#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QVector>

#include "platform/base/AppError.h"
#include "production/LectorCsv.h"
#include "production/Reparto.h"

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
    // The groups no herd takes, left out of the milking, each with what its lines held.
    QVector<Grupo> sinRodeo;
};

// What to tell after a file whose groups no herd takes were left out; empty when none was.
QString avisoSinRodeo(const QString& ruta, const QVector<Grupo>& sinRodeo);

// Work to be done inside the transaction that stores a file, before it commits.
using AntesDeConfirmar = std::function<void(const ArchivoImportado&)>;

// Whether the export at `ruta`, as it is now (its name and last change), was stored already.
bool exportacionGuardada(db::Conexion& conexion, const QString& ruta);

// Reads a herd program's export and stores it as one milking of `usuario`, one line per
// herd with import codes, with the file's name and last change, all in one transaction: the DairyComp milking is dated by the
// file's last change, the DelPro one by its name. A group no herd takes is left out (see
// avisoSinRodeo). A file that cannot be read whole, that has no data, or whose date is
// missing or after `hoy` raises ArchivoInvalido and stores nothing.
ArchivoImportado importarExportacion(db::Conexion& conexion, const QString& ruta, const FormatoExportacion& formato,
    const QString& usuario, const QDate& hoy, const AntesDeConfirmar& antes = {});

// The import of a file chosen by hand, in the layout the settings name.
ArchivoImportado LeerDatos_CSV(db::Conexion& conexion, const QString& ruta, const AjustesExportacion& ajustes,
    const QString& usuario, const QDate& hoy);

} // namespace forrax::production

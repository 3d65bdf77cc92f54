#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "production/CabezasOrdene.h"
#include "production/ImportacionCsv.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// What a run over the herd program's folder did.
struct ResultadoCarpeta {
    // Why the run did not start (the program or the folder of the settings is unknown);
    // empty when it ran.
    QString aviso;
    QStringList importados; // the names of the files stored, in their order
    QStringList fallas; // one message per file left unread, naming the file and the line
    QStringList avisosFosa; // a file's parlour ration that could not be booked
    QStringList avisosGrupos; // a file's groups no herd takes, left out (avisoSinRodeo)
    // The head counts taken from the latest milking, when the settings ask for it; none
    // when no milking has lines.
    std::optional<CabezasActualizadas> cabezas;
};

// Told what a folder run does now, for the wait window to say it.
using FaseCarpeta = std::function<void(const QString&)>;

// The name a file gets once read, so that it is never read again.
QString nombreLeido(const QString& nombre, ProgramaRodeo programa, const QDateTime& ahora);

// Imports every unread export of the folder the settings name (DelPro: the names starting
// with the settings' name and ending in ".csv"; DairyComp: that name and ".csv"), in the
// order of their names: each becomes one milking of "Quinterm" and, for DelPro, its
// parlour ration a recorded trip. The file gets its read name once its milking is
// committed; one whose milking is stored already (the run that stored it was stopped
// before the rename) is only marked, so a file is stored once. A file that cannot be imported
// stores nothing, keeps its name and is reported; each file leaves a line in the event
// log. Afterwards the head counts are taken from the latest milking when the settings say so.
// `fase` hears when the files are read and when the head counts are taken.
ResultadoCarpeta Abrir_Sincro(
    db::Conexion& conexion, const AjustesExportacion& ajustes, const QDateTime& ahora,
    const FaseCarpeta& fase = [](const QString&) {});

} // namespace forrax::production

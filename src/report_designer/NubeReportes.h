#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {
struct AjustesNube;
struct Empresa;
}  // namespace forrax::core

namespace forrax::report_designer {

// The cloud report store: the report definitions that every client of the cloud service
// uploaded, each kept under the uploading client's id and the report's id on that client's
// site. Each operation reaches the store its own way, as the company's cloud setting says
// (the service's database, or its web script), with the installation's service settings.
// A client the service does not know raises exchange::ClienteRechazado (its message is
// exchange::kClienteInvalido); a store that cannot be reached, a reply cut short or a
// refusal raise AppError with a message saying what was left as it was.

// A report in the store, as the server panel lists it.
struct ReporteEnNube {
    qint64 idCliente = 0;  // the client that uploaded it
    qint64 id = 0;         // its id on that client's site
    QString nombre;
    int icono = 0;                           // 0 when the store holds no picture number
    QString empresa;                         // the uploading client's company; empty for a sub-report
    std::vector<ReporteEnNube> subreportes;  // its direct sub-reports, by name

    bool operator==(const ReporteEnNube&) const = default;
};

// A report of the store by its key.
struct ClaveNube {
    qint64 idCliente = 0;
    qint64 id = 0;
};

// The top-level reports of every client, ordered by client, each with its direct
// sub-reports, after the check of the company's own client account. Sub-reports below
// them, and reports whose parent the store does not hold, are not listed.
std::vector<ReporteEnNube> listarReportesNube(const core::Empresa& empresa, const core::AjustesNube& ajustes);

// Puts the local report `idReporte` and its direct sub-reports in place of what the store
// holds under the company's client id for them: the store's copy of the report and of
// every sub-report it had go, the current ones come, all in one step, so that a refusal
// leaves the former copy whole. A text holding "!" cannot travel (the store keeps every
// quote as "!", so it would come back as a quote): the upload is refused, naming it.
void subirReporte(db::Conexion& local, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                  qint64 idReporte);

struct DescargaNube {
    std::vector<qint64> nuevos;  // the new local ids, in the order the reports were asked for
    int ausentes = 0;            // reports no longer in the store, skipped
};

// Copies the reports into the local database as new top-level reports, each named after
// its uploading company ("Stock (Campo Norte)"), with every option, filter, grouping,
// chart and total and its direct sub-reports, all under new ids. Everything is read from
// the store first and then written in one local transaction: a failure on the way writes
// nothing. Every "!" of a downloaded text becomes a quote again. Asked for none, it does
// nothing (the designer asks the user to tick reports, kTildarReportes).
DescargaNube descargarReportes(db::Conexion& local, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                               const std::vector<ClaveNube>& elegidos);

// Deletes a report the company uploaded, with its sub-reports in the store and all their
// rows, in one step, after the check of the company's client account. Reports of other
// clients are theirs: asking for one raises AppError and deletes nothing.
void borrarReporteNube(const core::Empresa& empresa, const core::AjustesNube& ajustes, const ClaveNube& clave);

// The program's messages of the server panel: the wait messages of the list, the upload
// and the download, the question before a deletion, an empty list, a download with no
// report ticked, and a finished upload.
inline const QString kDescargandoDatos = QStringLiteral("Descargando datos... ESPERE");
inline const QString kIniciandoConexion = QStringLiteral("Iniciando conexion con el servidor");
inline const QString kDescargandoReportes = QStringLiteral("Descargando Reportes... ESPERE");
inline const QString kConfirmarBorradoNube = QStringLiteral("¿Esta seguro de eliminar el reporte desde el servidor?");
inline const QString kNubeSinReportes = QStringLiteral("No existen datos a mostrar");
inline const QString kTildarReportes = QStringLiteral("Debe tildar los reportes que desee guardar en esta base de datos");
inline const QString kReporteSubido = QStringLiteral("Los datos fueron enviados exitosamente");

}  // namespace forrax::report_designer

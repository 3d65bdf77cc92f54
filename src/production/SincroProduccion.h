#pragma once

#include <optional>

#include <QStringList>
#include <QVector>

#include "exchange/NubeSql.h"
#include "platform/base/AppError.h"
#include "production/Produccion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::core {
struct AjustesNube;
struct Empresa;
}  // namespace forrax::core

namespace forrax::exchange {
class CanalNube;
}

namespace forrax::production {

// How an exchange of milk production or feeder readings with the cloud ended.
struct ResultadoSincro {
    enum class Estado {
        Hecho,
        ClienteRechazado,  // the service does not know the client with its password
        Rechazado,         // the web script refused a statement
        SinConexion,       // the service could not be reached or cut its reply short
        Falla,             // anything else; `error` says what
    };
    Estado estado = Estado::Hecho;
    std::optional<AppError> error{};
};

// The largest request the web script gets while milkings go up: a long backlog goes in
// several, each taken whole.
constexpr qsizetype kBytesPorPedidoNube = 256 * 1024;

// A milking the cloud holds no copy of yet, with the statements that add it there with
// its lines (none for one to delete: it goes from here alone).
struct AltaNube {
    Ordene ordene{};
    QStringList sentencias{};
};

// The pending milkings without a cloud copy, by local id, read with their lines and made
// into what adds each of them to the cloud of client `cliente`.
QVector<AltaNube> prepararAltas(db::Conexion& c, qint64 cliente);

// Brings the milkings new in the cloud (above the highest cloud id held here) down as
// downloaded records with their lines, each in a transaction of its own. A cloud
// milking that is a copy of one of this installation's pending milkings, sent by a
// run whose reply never arrived, is taken as that milking's copy instead of coming
// down a second time; one whose lines differ from the milking's now is taken as its copy
// to rewrite. Each milking is checked and stored while no other workstation of this
// database exchanges milkings. Failures raise AppError.
void Sincronizar_nuevos(db::Conexion& c, exchange::CanalNube& cliente, qint64 idCliente);

// Brings the cloud up to date with the pending milkings, after the download, while no
// other workstation of this database does: new ones go with their lines in requests of
// at most kBytesPorPedidoNube, changed ones are rewritten by their cloud id,
// those to delete go from the cloud and then from here. The local marks change in
// one transaction after the cloud confirmed every statement; a failure leaves every
// milking pending and the next run sends each one once: a new milking the cloud
// already holds from a run whose reply was lost is recognised by its local id and
// its content, not sent again. What other sites put in the cloud while new milkings
// went up comes down in the same run, though the cloud numbered it below them.
ResultadoSincro enviarProduccion(db::Conexion& c, exchange::ModoNube modo, const core::Empresa& empresa,
                                 const core::AjustesNube& ajustes);

// Replaces the local feeder readings with the client's readings in the cloud, in one
// transaction; when the cloud holds none the local ones stay.
ResultadoSincro sincronizarLecturas(db::Conexion& c, exchange::ModoNube modo, const core::Empresa& empresa,
                                    const core::AjustesNube& ajustes);

}  // namespace forrax::production

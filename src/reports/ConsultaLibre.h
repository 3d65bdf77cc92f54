#pragma once

#include <QString>
#include <QVariant>

#include "platform/db/ConsultaUsuario.h"

namespace forrax::reports {

// The statement of the next dynamic report: whoever opens the dynamic report window
// sets it first; the window runs it once when it opens and leaves it as it is.
QString& SQL_Reporte();

// The most rows a dynamic report holds: beyond them the grid would no longer answer.
constexpr int kTopeFilas = 100000;

// How a value of a report shows: a number with the thousands grouped, whole numbers
// without decimals and others with two; a date "dd/MM/yyyy", with " HH:mm:ss" when it
// carries a time of day, whether the engine gave a date or the ISO text the local file
// keeps (see db::fechaComoEnServidor); anything else as its text.
QString textoDeValor(const QVariant& valor);

// The rows of a dynamic report, as the one read-only path gives them.
using TablaConsulta = db::ResultadoConsulta;

// Runs a statement the program wrote in the engine's SQL on the read-only path of the
// user's SQL, and keeps at most `tope` of its rows. A statement that would write, or an
// empty one, is refused with an AppError before it reaches the database; the engine's
// refusal of a statement comes as its AppError.
TablaConsulta leerConsulta(db::Conexion& conexion, const QString& sql, int tope = kTopeFilas);

}  // namespace forrax::reports

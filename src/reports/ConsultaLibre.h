#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// The statement of the next dynamic report: whoever opens the dynamic report window
// sets it first; the window runs it once when it opens and leaves it as it is.
QString& SQL_Reporte();

// The most rows a dynamic report holds: beyond them the grid would no longer answer.
constexpr int kTopeFilas = 100000;

// Whether a text is one statement that only reads: a SELECT (or a WITH that ends in
// one), with at most a closing ";". Quoted texts and comments are not looked into.
bool esConsultaDeLectura(const QString& sql);

// How a value of a report shows: a number with the thousands grouped, whole numbers
// without decimals and others with two; anything else as its text.
QString textoDeValor(const QVariant& valor);

struct TablaConsulta {
    QStringList columnas;            // the result's field names, marks included
    QVector<QVector<QVariant>> filas;  // the values as the database returns them
    bool recortada = false;          // there were more than `tope` rows
};

// Runs a statement that only reads and keeps at most `tope` of its rows. A statement
// that would write, or an empty one, is refused with an AppError before it reaches the
// database; the engine's refusal of a statement comes as its AppError.
TablaConsulta leerConsulta(db::Conexion& conexion, const QString& sql, int tope = kTopeFilas);

}  // namespace forrax::reports

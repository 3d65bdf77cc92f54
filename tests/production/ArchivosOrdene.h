#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::test {

// Writes a herd-program export: its lines joined by line breaks, each ended by one.
QString escribirExportacion(const QString& carpeta, const QString& nombre, const QStringList& lineas);

// A stored milking with its lines, as the tables hold it.
struct OrdeneGuardado {
    qint64 id = 0;
    QDate fecha;
    QString usuario;
    QString turno;
    qint64 cabezas = 0;
    qint64 litros = 0;
    int actualizado = 0;
    QString proceso;
    bool sinIdRemoto = false;
    QStringList lineas; // "rodeo:cabezas:litros", in the herds' order
};
QVector<OrdeneGuardado> ordenesGuardados(db::Conexion& conexion);
int filasDe(db::Conexion& conexion, const QString& tabla);

} // namespace forrax::test

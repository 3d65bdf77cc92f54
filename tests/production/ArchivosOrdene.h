#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include "support/TestDatabase.h"

namespace forrax::test {

// A farm on `engine` whose herds `rodeos` adds, and a folder for its exports.
struct FincaConCarpeta {
    FincaConCarpeta(db::Engine engine, void (*rodeos)(db::Conexion&)) : base(engine) { rodeos(c); }
    TestDatabase base;
    db::Conexion& c = base.conEsquema();
    QTemporaryDir dir;
};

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

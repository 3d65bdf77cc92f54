#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// The names the audit shows for the numbers the tablets recorded, each looked up once
// per load of a view and kept, so that a month of trips costs a query per distinct
// number rather than per row.
class Busquedas {
public:
    // For the loads and unloads of the trips `viajes` selects (a condition on
    // `lectura_viajes v` with its bound values): their prescriptions' operators are
    // read at once.
    Busquedas(db::Conexion& conexion, const QString& viajes, const QVariantList& valores);

    // The operator as named in the prescription of one of those trips, else the
    // user's current "apellido, nombre", else "Anonimo".
    QString operario(qint64 idPres, qint64 idPrg, qint64 idUsuario);
    // The current descriptions; "Sin Asignar" when the number matches nothing.
    QString categoria(qint64 id);
    QString actividad(qint64 id);
    QString corral(qint64 id);

private:
    QString descripcion(QHash<qint64, QString>& cache, const QString& sql, qint64 id);
    QString usuario(qint64 id);

    db::Conexion& c_;
    QHash<QString, QString> operarios_;  // by prescription, planned trip and user
    QHash<qint64, QString> usuarios_;
    QHash<qint64, QString> categorias_;
    QHash<qint64, QString> actividades_;
    QHash<qint64, QString> corrales_;
};

}  // namespace forrax::audit

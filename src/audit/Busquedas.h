#pragma once

#include <utility>

#include <QHash>
#include <QString>
#include <QVariantList>

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// A planned trip as a recorded trip names it: its prescription and its trip there.
struct ViajePlaneado {
    qint64 prescripcion = 0;
    qint64 viaje = 0;
    friend bool operator==(const ViajePlaneado&, const ViajePlaneado&) = default;
    friend size_t qHash(const ViajePlaneado& v, size_t seed = 0) { return qHashMulti(seed, v.prescripcion, v.viaje); }
};

// The shift and scenario texts of a planned trip; empty when the prescription holds none.
struct TextosPlaneados {
    QString turno;
    QString escenario;
};

// The names the audit shows for the numbers the tablets recorded, each looked up once
// per load of a view and kept, so that a month of trips costs a query per distinct
// number rather than per row.
class Busquedas {
public:
    // For the loads and unloads of the trips `viajes` selects (a condition on
    // `lectura_viajes v` with its bound values): their planned trips' texts and their
    // prescriptions' operators are read at once, each from those trips through the
    // index on their date.
    Busquedas(db::Conexion& conexion, const QString& viajes, const QVariantList& valores);

    // The operator as named in the prescription of one of those trips, else the
    // user's current "apellido, nombre", else "Anonimo".
    QString operario(const ViajePlaneado& planeado, qint64 idUsuario);
    // The planned trip's shift and scenario; should a prescription hold the trip twice,
    // the least of each text is taken rather than failing the whole view.
    TextosPlaneados textos(const ViajePlaneado& planeado) const { return textos_.value(planeado); }
    // The current descriptions; "Sin Asignar" when the number matches nothing.
    QString categoria(qint64 id);
    QString actividad(qint64 id);
    QString corral(qint64 id);

private:
    struct OperarioEnviado {
        ViajePlaneado planeado;
        qint64 usuario = 0;
        friend bool operator==(const OperarioEnviado&, const OperarioEnviado&) = default;
        friend size_t qHash(const OperarioEnviado& o, size_t seed = 0)
        {
            return qHashMulti(seed, o.planeado, o.usuario);
        }
    };

    QString descripcion(QHash<qint64, QString>& cache, const QString& sql, qint64 id);
    QString usuario(qint64 id);

    db::Conexion& c_;
    QHash<ViajePlaneado, TextosPlaneados> textos_;
    QHash<OperarioEnviado, QString> operarios_;
    QHash<qint64, QString> usuarios_;
    QHash<qint64, QString> categorias_;
    QHash<qint64, QString> actividades_;
    QHash<qint64, QString> corrales_;
};

}  // namespace forrax::audit

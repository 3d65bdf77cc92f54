#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace forrax::exchange {

// The trips a mixer wagon's tablet recorded, as they come from a tablet or from the
// cloud service, before they are stored. Each struct mirrors the columns of its
// trip-reading table (lectura_viajes, lectura_carga, lectura_descarga) that the
// recording fills; the rest is worked out when they are stored.

// A feed loaded.
struct CargaLeida {
    qint64 idAlimento = 0;
    QString descripcion{};
    double kgSug = 0;
    double kgReal = 0;
    QTime hora{};
    qint64 operario = 0;  // the operator's user id
    QString idTablet{};
    QString nomTablet{};
    QString estado{};     // the tablet's origin code, kept as recorded
    double porcCarga = 0;  // the feed's share of the load in percent; only trips made on the desktop know it
};

// A herd unloaded.
struct DescargaLeida {
    qint64 idRodeo = 0;
    QString descripcion{};
    double cabezas = 0;
    qint64 categoria = 0;
    qint64 actividad = 0;
    qint64 corral = 0;
    double kgSug = 0;
    double kgReal = 0;
    QTime hora{};
    qint64 operario = 0;
    QString idTablet{};
    QString nomTablet{};
    QString gps{};     // "latitude,longitude"; "," or empty when none was recorded
    QString estado{};
    bool sinCabezas = false;  // the tablet sent no heads: stored as 0 heads
};

// A trip made.
struct ViajeLeido {
    qint64 id = 0;  // the tablet side's id, kept when stored
    int turno = 0;
    qint64 idReceta = 0;
    QString desReceta{};
    QDate fecha{};
    double cabTot = 0;
    double kgTotSug = 0;   // as the tablet added them up; storing sums the loads again
    double kgTotReal = 0;
    qint64 idPrg = 0;      // the planned trip in the prescription
    qint64 idPres = 0;     // the prescription the plan was sent with
    QVector<CargaLeida> cargas{};
    QVector<DescargaLeida> descargas{};
    bool guardado = false;  // already among the stored trips when it was listed
};

// The shift that marks the production of a site mix: no prescription, no unloads
// worked out for it.
inline constexpr int kTurnoProduccion = 99;

}  // namespace forrax::exchange

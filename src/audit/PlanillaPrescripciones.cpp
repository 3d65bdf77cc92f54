/*
 * Builds the sheet in two passes over the prescriptions. The first collects the field names,
 * because the width of a row is known only once each feed and herd has been met; the second writes
 * one row per trip at that width. The rows are joined end to end in a single vector, which the
 * Recordset receives along with the names.
 */
#include "audit/PlanillaPrescripciones.h"

#include <QHash>

namespace forrax::audit {

namespace {

const QStringList kFijas = {QStringLiteral("Fecha"), QStringLiteral("Receta"), QStringLiteral("Turno"),
                            QStringLiteral("Escenario")};

// The fields of the sheet: a feed's and a herd's kilograms are told apart by kind,
// names compared exactly.
class Campos {
public:
    // The fixed names go into nombres_ but not into posiciones_, so a feed called "Turno" is not
    // taken for the fixed field and gets a new one.
    Campos() : nombres_(kFijas) {}

    void agregar(QChar tipo, const QString& nombre)
    {
        // The kind is the first character of the key: "Norte" as a feed is "ANorte" and as a herd
        // "RNorte". With four fixed names at 0 to 3, the first name added gets position 4.
        const QString clave = tipo + nombre;
        if (posiciones_.contains(clave))
            return;
        posiciones_.insert(clave, int(nombres_.size()));
        nombres_.append(nombre);
    }
    // An unknown name would yield 0, the position of "Fecha", so each name must go through agregar
    // before it is looked up.
    int posicion(QChar tipo, const QString& nombre) const { return posiciones_.value(tipo + nombre); }
    const QStringList& nombres() const { return nombres_; }

private:
    QStringList nombres_;
    QHash<QString, int> posiciones_;
};

constexpr QChar kAlimento = u'A';
constexpr QChar kRodeo = u'R';

}  // namespace

db::Recordset planillaPrescripciones(const QVector<PrescripcionEnviada>& elegidas)
{
    Campos campos;
    for (const PrescripcionEnviada& p : elegidas) {
        for (const QString& alimento : p.alimentosEnviados)
            campos.agregar(kAlimento, alimento);
        // A feed line the dispatch left out of its feed list still gets its field.
        for (const ViajePrescripto& v : p.viajes)
            for (const AlimentoPrescripto& a : v.alimentos)
                campos.agregar(kAlimento, a.nombre);
        for (const ViajePrescripto& v : p.viajes)
            for (const DescargaPrescripta& d : v.descargas)
                campos.agregar(kRodeo, d.corral);
    }
    const int ancho = int(campos.nombres().size());
    std::vector<QVariant> valores;
    for (const PrescripcionEnviada& p : elegidas) {
        for (const ViajePrescripto& v : p.viajes) {
            // Cells start as null variants, so a feed or herd the trip does not use stays empty
            // rather than showing 0.
            QVector<QVariant> fila(ancho);
            fila[0] = p.fecha;
            fila[1] = v.receta;
            fila[2] = v.turno;
            fila[3] = v.escenario;
            for (const AlimentoPrescripto& a : v.alimentos)
                fila[campos.posicion(kAlimento, a.nombre)] = a.kilos;
            for (const DescargaPrescripta& d : v.descargas)
                fila[campos.posicion(kRodeo, d.corral)] = d.kilos;
            valores.insert(valores.end(), fila.cbegin(), fila.cend());
        }
    }
    return db::Recordset(campos.nombres(), std::move(valores));
}

}  // namespace forrax::audit

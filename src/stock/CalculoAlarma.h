#pragma once

#include <memory>

#include <QObject>

#include "core/Empresa.h"
#include "platform/db/ConnectionSettings.h"
#include "stock/ProyeccionStock.h"

class QThread;

namespace forrax::db {
class Conexion;
}

namespace forrax::stock {

// The stock alarm worked out on a connection of its own, opened with `settings`: what a
// thread other than the screen's can do, since a connection serves only the thread that
// opened it. Every failure, the opening included, comes back in the result.
ResultadoAlarma calcularAlarma(const db::ConnectionSettings& settings, const core::Empresa& empresa);

// Takes the purchase lots for the open transaction, so that a save that moves them waits
// until the alarm has moved them by the stock it counted with them, and never the other
// way round.
void reservarLotes(db::Conexion& conexion);

// Works the stock alarm out on a thread of its own, so that summing five years of loads
// never holds the screen. One computation at a time; its result comes back on the
// thread this object lives in.
class CalculoAlarma : public QObject {
    Q_OBJECT
public:
    explicit CalculoAlarma(QObject* parent = nullptr);
    // Waits for a computation still running.
    ~CalculoAlarma() override;

    bool enCurso() const { return hilo_ != nullptr; }
    // Starts a computation on the database of `settings` with the company settings as
    // they are now; while one runs, starts nothing and gives false.
    bool iniciar(const db::ConnectionSettings& settings, const core::Empresa& empresa);
    // Waits until a computation still running lets go of the database (before its file is
    // removed or left); its rows still come back.
    void esperar();

signals:
    void iniciado();
    void terminado(const forrax::stock::ResultadoAlarma& resultado);

private:
    void alTerminar(const std::shared_ptr<ResultadoAlarma>& resultado);

    QThread* hilo_ = nullptr;
};

}  // namespace forrax::stock

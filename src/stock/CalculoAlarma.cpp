#include "stock/CalculoAlarma.h"

#include <QThread>

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::stock {

ResultadoAlarma calcularAlarma(const db::ConnectionSettings& settings, const core::Empresa& empresa)
{
    try {
        db::Conexion conexion;
        conexion.open(settings);
        // One transaction: the stock is counted and the lots moved on one view of the data.
        db::Transaccion transaccion(conexion);
        if (empresa.Usar_FIFO)
            reservarLotes(conexion);
        ResultadoAlarma resultado = alarmaDeStock(conexion, empresa);
        transaccion.commit();
        return resultado;
    } catch (const AppError& e) {
        return {{}, e, QStringLiteral("Proyectar")};
    }
}

void reservarLotes(db::Conexion& conexion)
{
    if (conexion.engine() == db::Engine::Sqlite)
        // A write that changes nothing takes the file's one writer's place.
        conexion.execute(QStringLiteral("UPDATE stock_compra SET restante = restante WHERE 0 = 1"));
    else
        conexion.query(QStringLiteral("SELECT id FROM stock_compra FOR UPDATE"));
}

CalculoAlarma::CalculoAlarma(QObject* parent) : QObject(parent) {}

CalculoAlarma::~CalculoAlarma()
{
    esperar();
    delete hilo_;
}

void CalculoAlarma::esperar()
{
    if (hilo_)
        hilo_->wait();
}

bool CalculoAlarma::iniciar(const db::ConnectionSettings& settings, const core::Empresa& empresa)
{
    if (hilo_)
        return false;
    auto resultado = std::make_shared<ResultadoAlarma>();
    hilo_ = QThread::create([resultado, settings, empresa] { *resultado = calcularAlarma(settings, empresa); });
    // Queued: the thread says it finished from itself.
    connect(hilo_, &QThread::finished, this, [this, resultado] { alTerminar(resultado); }, Qt::QueuedConnection);
    hilo_->start();
    emit iniciado();
    return true;
}

void CalculoAlarma::alTerminar(const std::shared_ptr<ResultadoAlarma>& resultado)
{
    hilo_->wait();
    delete hilo_;
    hilo_ = nullptr;
    emit terminado(*resultado);
}

}  // namespace forrax::stock

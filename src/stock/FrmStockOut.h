#pragma once

#include "stock/FrmVale.h"

namespace forrax::stock {

// "Egreso de Stock por Recuento": feed written off stock after a count. Its numbers are
// those of the counts, inflow and outflow alike; it leaves no lot and sets no price.
class FrmStockOut : public FrmVale {
    Q_OBJECT
public:
    explicit FrmStockOut(QWidget* parent = nullptr);

protected:
    ClaseVale clase() const override { return ClaseVale::EgresoRecuento; }
    void alAbrir() override { mostrarNumero(); }
    bool confirmarNuevo(const QString& numero) override;
    // An outflow that leaves a feed below zero is stored only when the user says so.
    bool aceptarStock(const Vale& vale) override;
};

}  // namespace forrax::stock

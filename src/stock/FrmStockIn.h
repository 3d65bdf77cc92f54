#pragma once

#include "stock/FrmVale.h"

class QRadioButton;

namespace forrax::stock {

// "Ingreso de Stock": purchases, counts and productions of feeds. With first-in-first-out
// pricing, saving leaves purchase lots or sets prices.
class FrmStockIn : public FrmVale {
    Q_OBJECT
public:
    explicit FrmStockIn(QWidget* parent = nullptr);

    QRadioButton* OptCompra = nullptr;
    QRadioButton* OptRec = nullptr;
    QRadioButton* OptProd = nullptr;

protected:
    ClaseVale clase() const override;
    void mostrarClase(ClaseVale clase) override;
    bool confirmarNuevo(const QString& numero) override;
    bool usarFifo() const override;

private:
    void Opcion_Click();
};

}  // namespace forrax::stock

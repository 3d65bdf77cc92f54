#pragma once

#include <optional>

#include "reports/Bonificacion.h"
#include "reports/VentanaInforme.h"

class QCheckBox;
class QLineEdit;

namespace forrax::reports {

// "Bonificacion Operarios": over a date range, each operator's trips and his scored loads
// and unloads by class, and what they earn at the six amounts typed, which the window
// keeps for the next time. Modal.
class FrmBonif : public VentanaInforme {
    Q_OBJECT
public:
    explicit FrmBonif(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar();

    QComboBox* CmbOperario = nullptr;
    QLineEdit* TxtBienC = nullptr;
    QLineEdit* TxtRegC = nullptr;
    QLineEdit* TxtMalC = nullptr;
    QLineEdit* TxtBienD = nullptr;
    QLineEdit* TxtRegD = nullptr;
    QLineEdit* TxtMalD = nullptr;
    QCheckBox* ChExp = nullptr;

protected:
    // The range and the six amounts the printed results were worked out with.
    QString encabezado() const override;

private:
    // The six boxes as typed; none, after saying which one is wrong, when one holds no number.
    std::optional<ImportesBonificacion> importesTecleados();
    void expandir();
    void dibujar(const QVector<ResultadoOperario>& resultado, const ImportesBonificacion& importes);

    ImportesBonificacion cargados_{};  // the amounts of the results shown
};

}  // namespace forrax::reports

#pragma once

#include <functional>
#include <optional>

#include <QFrame>

#include "feeds/HistorialPrescripcion.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::feeds {

// The panel of a feed's (or a mix's) price and dry matter as the prescriptions sent in a
// period recorded them, with the correction of all of them at once. It floats over the
// window that owns it; that window tells which feed is chosen in its own grid.
class PanelHistorial : public QFrame {
    Q_OBJECT
public:
    // `elegido` gives the id in the first selected row of the owner's grid, if any.
    PanelHistorial(TipoHistorial tipo, std::function<std::optional<qint64>()> elegido, QWidget* parent);

    // The period shown: from that many months before today to today.
    void fijarPeriodo(int meses);
    // Empties the correction boxes, shows the panel in front and lists.
    void mostrar();

    void CmdHisMS();
    void cmdModif_Click();

    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QPushButton* CmdVer = nullptr;
    QLabel* LblAlim = nullptr;
    ui::ReportGrid* ReportH = nullptr;
    QLineEdit* txtPrecio = nullptr;
    QLineEdit* TxtMs = nullptr;
    QPushButton* cmdModif = nullptr;
    QPushButton* CmdCerr = nullptr;

private:
    TipoHistorial tipo_;
    std::function<std::optional<qint64>()> elegido_;
};

}  // namespace forrax::feeds

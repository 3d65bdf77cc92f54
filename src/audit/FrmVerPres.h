#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::audit {

// "Prescripcion del Viaje Seleccionado": the prescription a recorded trip was made
// under, and the id of another one to link it to. The audit window sets the two ids,
// shows it modally and reads back whether the user confirmed a change.
class FrmVerPres : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerPres(QWidget* parent = nullptr);

    qint32 Id_Pres = 0; // in: the trip's prescription; out: the one to link it to
    qint32 Id_Viaje = 0; // the trip shown
    qint16 Pres_Modificada = 0; // 1 when a change was confirmed in this opening

    // Shows the trip's prescription; each opening starts with no change.
    void Form_Load();
    // Enter in the id box: another prescription, linked once the user confirms it.
    void TxtPres_KeyPress();
    void PushButton3_Click();

    ui::ReportGrid* Report = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* TxtPres = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    // Shows the prescription `id`; false, after saying so, when there is none.
    bool Cargar_Prescripcion(qint64 id);
    bool confirmarCambio();
};

}  // namespace forrax::audit

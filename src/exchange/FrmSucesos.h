#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include "exchange/EnlaceTableta.h"
#include "exchange/ViajesLeidos.h"

class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::exchange {

// "Sucesos": the trips the wagons' tablets recorded, fetched from a tablet and listed
// with their loads and unloads, then stored with "Grabar".
class FrmSucesos : public QDialog {
    Q_OBJECT
public:
    explicit FrmSucesos(QWidget* parent = nullptr);

    void Form_Load();
    void CmdDescargar_Click();
    void dire_Click();
    void CmdGrabar_Click();

    // The trips listed, as they will be stored.
    const QVector<ViajeLeido>& viajes() const { return viajes_; }
    const ReceptorTableta& receptor() const { return ws; }

    QString Direccion_IP;
    quint16 Puerto = kPuertoTableta;

    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QPushButton* CmdDescargar = nullptr;
    QMenu* mnu = nullptr;
    QAction* dire = nullptr;
    ui::ReportGrid* Report = nullptr;
    QLabel* LblEstado = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void ws_Connect();
    void Descargar(const QString& respuesta);
    void sinDatos();
    void mostrar();
    // The herds' head counts from their latest unloads, when the company asks for it.
    void actualizarCabezas();

    ReceptorTableta ws;
    QElapsedTimer inicio_;
    QVector<ViajeLeido> viajes_;
    bool grabando_ = false;
};

}  // namespace forrax::exchange

#pragma once

#include <QDialog>
#include <QScopeGuard>
#include <QString>
#include <QTime>
#include <QVector>

#include "exchange/EnlaceTableta.h"
#include "exchange/ViajesLeidos.h"

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::exchange {

// The download modes: the cloud service's database, its web script, a tablet's link.
inline const QString kModoOdbc = QStringLiteral("ODBC");
inline const QString kModoNube = QStringLiteral("Nube");
inline const QString kModoTableta = QStringLiteral("WIFI");

// "Sucesos": the trips the wagons' tablets recorded, fetched from the cloud service
// or from one tablet and listed with their loads and unloads, then stored with
// "Grabar"; the list printed, and the position of an unload shown on the web map.
class FrmSucesos : public QDialog {
    Q_OBJECT
public:
    explicit FrmSucesos(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void Form_Load();
    void CmdDescargar_Click();
    void CmdDescargar_KeyDown(int tecla);
    void nube_Click();
    void dire_Click();
    // Lists the trips of the source `Modo_Descarga` names.
    void Descargar();
    void CmdGrabar_Click();
    void PushButton2_Click();
    // The grid's print preview, from which the user prints.
    void CmdImprimir_Click();

    // The trips listed, as they will be stored.
    const QVector<ViajeLeido>& viajes() const { return viajes_; }
    const ReceptorTableta& receptor() const { return ws; }

    QString Direccion_IP;
    quint16 Puerto = kPuertoTableta;
    LimitesRespuesta Limites;
    QString Modo_Descarga;
    QTime Hora_Inicio;
    QTime Hora_Fin;
    QTime Duracion_Descarga;

    QGroupBox* FrSum = nullptr;
    QTabWidget* Tabb = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QPushButton* CmdDescargar = nullptr;
    QMenu* mnu = nullptr;
    QAction* nube = nullptr;
    QAction* dire = nullptr;
    ui::ReportGrid* Report = nullptr;
    QLabel* LblEstado = nullptr;
    QGroupBox* FrMuestra = nullptr;
    QPlainTextEdit* TxtRec = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ws_Connect();
    void ws_Terminado(const QString& respuesta);
    // The tablet's answer, whatever it is, ends the wait "Conexion Directa" began.
    void finDeEspera();
    void sinDatos();
    // The receive panel gets only what it has not shown yet, a paragraph per read, up
    // to its first megabyte.
    void mostrarRecibido();
    void descargarDeNube();
    void descargarDeTableta();
    // The end of every download that listed its trips: the stored marks, the time
    // it took and the count.
    void terminarDescarga(QVector<ViajeLeido> viajes);
    // Which listed trips are stored already, as the database says.
    void marcarGuardados();
    void mostrar();
    void Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna, ui::Item* item);
    // The herds' head counts from their latest unloads, when the company asks for it.
    void actualizarCabezas();
    // A download or a save lets events run: neither starts while the other runs, and
    // the buttons that would start one wait.
    void ocupar(bool ocupada);
    // Busy for the length of a scope: however the work ends, a failure included, the
    // window is free again.
    auto ocupada()
    {
        ocupar(true);
        return qScopeGuard([this] { ocupar(false); });
    }

    ReceptorTableta ws;
    QString recibido_;  // the last reply a tablet completed
    qsizetype mostrado_ = 0;
    QVector<ViajeLeido> viajes_;
    bool ocupada_ = false;
    bool esperandoTableta_ = false;
};

}  // namespace forrax::exchange

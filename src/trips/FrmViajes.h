#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QTcpSocket>
#include <QString>
#include <QVector>

#include "exchange/EnlaceTableta.h"
#include "trips/ListasPlanificador.h"
#include "trips/Viajes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTimeEdit;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class Registro;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::trips {

// "Viajes": the saved trips of the plan with their filters, and the editor that composes
// trips from a ration, herds, leftovers and operators and saves them.
class FrmViajes : public QDialog {
    Q_OBJECT
public:
    static inline const QString kAgregar = QStringLiteral("agregar");
    static inline const QString kModificar = QStringLiteral("modificar");
    static inline const QString kReutilizar = QStringLiteral("reutilizar");

    // The windows the planner opens that live elsewhere, each shown modally over the
    // planner; the command layer fills them. After an editor of the trip editor's lists
    // was shown the planner reloads those lists from the farm, keeping what was ticked
    // and typed. The history of sent prescriptions changes nothing in the planner, and
    // its button stays disabled while no window is given for it.
    struct Editores {
        std::function<void(QWidget*)> rodeos{};
        std::function<void(QWidget*)> sobrantes{};
        std::function<void(QWidget*)> turnos{};
        std::function<void(QWidget*)> escenarios{};
        std::function<void(QWidget*)> operarios{};
        std::function<void(QWidget*)> recetas{};
        std::function<void(QWidget*)> prescripciones{};
    };
    static Editores& editores();

    explicit FrmViajes(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void Form_Load();
    // The saved trips
    void CmdVer_Click();
    void Cargar_Viajes_Guardados();
    void Click();
    void ChExp_Click();
    void cmdborrar_Click();
    void CmdUp_Click();
    void CmdDown_Click();
    // The editor
    void cmdagregar_Click();
    void CmdModificar_Click();
    void CmdReut_Click();
    void CmdInsert_Click();
    void cmdgrabar_Click();
    void cmdcancelar_Click();
    void Calcular_Kg_Viaje();
    void Cambiar_Escenario();
    void ChRe_Click();
    void ChRo_Click();
    // The remaining shares
    void Calcular_Restante();
    void PushButton1_Click();
    // The trip sheets
    void CmdImprimir_Click();
    void Imprimir_Planilla();
    void Imprimir_Planilla_Rodeos();
    // Prints a sheet on the printer given; without one, shows its print preview.
    void imprimir(const ui::ReportGrid& planilla, QPrinter* printer);
    // Sending the plan
    void CmdEnviar_Click();
    void nube_Click();
    void dire_Click();
    void EnviarTV();

    // The trips listed, in the order shown, as the sending and the trip sheets read them.
    const QVector<Viaje>& viajesGuardados() const { return guardados_; }

    QString Modo;
    QString Modo_Envio;    // "ODBC" or "Nube" (the cloud service), "WIFI" (the tablet)
    QString Direccion_IP;  // the tablet last typed
    quint16 Puerto_Tableta = exchange::kPuertoTableta;
    qint64 Viaje_Seleccionado = 0;
    qint64 Id_Escenario = 0;

    QCheckBox* ChFec = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QCheckBox* ChRod = nullptr;
    QComboBox* CmbRodeos = nullptr;
    QCheckBox* ChDiet = nullptr;
    QComboBox* CmbDieta = nullptr;
    QCheckBox* ChTur = nullptr;
    QComboBox* CmbTur = nullptr;
    QCheckBox* ChEsce = nullptr;
    QComboBox* Cmbesce = nullptr;
    QCheckBox* ChExp = nullptr;
    QPushButton* CmdVer = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdUp = nullptr;
    QPushButton* CmdDown = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* CmdVerPres = nullptr;
    QPushButton* CmdReut = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdEnviar = nullptr;
    QMenu* mnu = nullptr;
    QAction* nube = nullptr;
    QAction* dire = nullptr;
    QPushButton* cmdsalir = nullptr;

    QGroupBox* frFalt = nullptr;
    ui::ReportGrid* ReportF = nullptr;
    ui::ReportGrid* ReportVia = nullptr;
    ui::ReportGrid* ReportRod = nullptr;

    QGroupBox* FrViajes = nullptr;
    QGroupBox* FrRegistrar = nullptr;
    ui::ReportGrid* ReportV = nullptr;
    ui::ReportGrid* ReportSB = nullptr;
    ui::ReportGrid* ReportC = nullptr;
    QCheckBox* ChRo = nullptr;
    QDateEdit* DT = nullptr;
    QComboBox* CmbEscenario = nullptr;
    ui::ReportGrid* ReportR = nullptr;
    QCheckBox* ChRe = nullptr;
    QComboBox* CmbTurno = nullptr;
    QTimeEdit* DtHora = nullptr;
    QPushButton* CmdInsert = nullptr;
    QLineEdit* TxTtot = nullptr;
    ui::ReportGrid* ReportOP = nullptr;
    QPushButton* CmdRecetas = nullptr;
    QPushButton* CmdCor = nullptr;
    QPushButton* CmdSobrantes = nullptr;
    QPushButton* CmdOp = nullptr;
    QPushButton* CmdTur = nullptr;
    QPushButton* CmdES = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* CmdRest1 = nullptr;

private:
    void armarFiltros(QWidget* panel);
    void armarEditor();
    void conectar();
    void conectarEditor();
    void cargarFiltros();
    FiltroViajes filtro() const;

    void mostrarGuardados();
    const Viaje* guardado(qint64 id) const;
    // What a group row of the saved trips says of the trips under it.
    QString resumenDeGrupo(const QVector<const ui::Registro*>& registros) const;
    QVector<qint64> idsSeleccionados() const;
    void mover(int paso);

    // The editor's lists, reloaded from the farm; `conservar` keeps what was ticked and typed.
    void cargarListas(bool conservar);
    void llenarRecetas();
    void llenarRodeos();
    void llenarSobrantes();
    void llenarOperarios();
    void abrirEditor(const QString& modo);
    void abrirGuardado(const QString& modo);
    void cargarViaje(const Viaje& viaje);
    void mostrarEnEspera();
    // What the editor holds, as the composing of a trip reads it.
    EditorViaje editor() const;
    std::optional<double> msDeLaReceta() const;
    std::optional<Viaje> componer();
    bool guardar(QVector<Viaje> viajes);
    void abrirEditorExterno(const std::function<void(QWidget*)>& editor);

    void ReportC_ItemCheck(ui::Registro* registro);
    void ReportC_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportR_ItemCheck(ui::Registro* registro);
    void ReportSB_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void ReportV_ItemButtonClick(ui::Fila* fila);

    ListasPlanificador listas_{};
    QVector<Viaje> guardados_{};
    QVector<Viaje> enEspera_{};
    qint64 viajeEnEdicion_ = 0;  // the saved trip "Modificar" opened; 0 while the editor composes new ones
    QTcpSocket ws{};  // the link to the tablet the plan was last sent to
    bool enviando_ = false;
};

}  // namespace forrax::trips

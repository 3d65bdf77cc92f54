#pragma once

#include <array>
#include <memory>

#include <QDialog>
#include <QStringList>

#include "report_designer/EdicionReporte.h"
#include "report_designer/FinesDeLinea.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace forrax::db {
class ConsultaUsuario;
}

namespace forrax::ui {
class Columna;
class Fila;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::report_designer {

class PaginaOpcion;

// "Crear Reportes": the tree of the user-defined reports and the editor of one report with
// its three options, their filters, grouping, automatic totals and chart; and the server
// panel, where the reports of the cloud store are listed, downloaded and deleted and the
// current report is uploaded.
class FrmCreacion : public QDialog {
    Q_OBJECT
public:
    explicit FrmCreacion(QWidget* parent = nullptr);
    ~FrmCreacion() override;

    void Form_Load();
    void Cargar_Reportes();
    // Loads the report of the selected tree row into the editor.
    void Click();
    void Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    void cmdagregar_Click();
    void CmdSub_Click();
    void CmdModificar_Click();
    void cmdcancelar_Click();
    void cmdgrabar_Click();
    void cmdborrar_Click();
    void CmdProbar1_Click(int i);
    void CmdProbar2_Click(int i);
    void CmdUp_Click(int i);
    void CmdDown_Click(int i);
    void CmdSel_Click();
    void Scrol_Change();
    void CmdExpor_Click();
    void CmdImpo_Click();
    void mnuCopiar_Click();
    void MnuPegar_Click();
    void MnuPegarN_Click();
    // Stores a copy of the report remembered by "Copiar" under `padre` (0: at the top level).
    void Pegar(qint64 padre);

    // The server panel.
    void CmdEnviar_Click();
    void Cargar_Reportes_Web();
    void CmdDescargar_Click();
    // Uploads the current report with its sub-reports.
    void CmdSubir_Click();
    void reportweb_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    // F5 shows or hides the delete column.
    void ReportWeb_KeyUp(int tecla);

    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdSub = nullptr;
    QPushButton* cmdsalir = nullptr;
    QGroupBox* FrTodos = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdExpor = nullptr;
    QPushButton* CmdImpo = nullptr;
    QPushButton* CmdEnviar = nullptr;  // "Servidor"
    QGroupBox* FrAdd = nullptr;
    QLineEdit* TxtNombre = nullptr;
    QScrollBar* Scrol = nullptr;
    QLabel* PicIco = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QTabWidget* TabControl1 = nullptr;
    std::array<PaginaOpcion*, kOpcionesPorReporte> Opciones{};
    QGroupBox* FrReemp = nullptr;
    QPlainTextEdit* TxtSql = nullptr;
    QPushButton* CmdSel = nullptr;
    QPushButton* PushButton2 = nullptr;
    QMenu* mnu = nullptr;
    QAction* mnuCopiar = nullptr;
    QAction* MnuPegar = nullptr;
    QAction* MnuPegarN = nullptr;
    QGroupBox* FrReportes = nullptr;
    ui::ReportGrid* ReportWeb = nullptr;
    QPushButton* CmdDescargar = nullptr;
    QPushButton* CmdSubir = nullptr;
    QPushButton* PushButton1 = nullptr;  // "Salir" of the server panel
    QPushButton* PushButton3 = nullptr;  // its close button

    qint64 Id_Reporte = 0;
    QString Modo_Edicion;  // "agregar", "sub", "modificar" or empty
    std::array<QString, kOpcionesPorReporte> SQL_Opcion;
    std::array<QString, kOpcionesPorReporte> SubSQL_Opcion;
    // The text handed to the SQL test window and back.
    QString Sql_Prueba;
    int Opcion_Reemplazo = 0;
    int Fila_Reemplazo = 0;
    qint64 Id_Copiado = 0;

private:
    // The server panel's widgets and wiring, hidden.
    QGroupBox* crearPanelNube();
    // Opens the SQL test window on `sql`, which takes the text the window held when it closed.
    void editarSql(QString& sql);
    // The names of the columns a statement returns, in order, read on one session kept
    // while the window is open.
    QStringList columnasDe(const QString& sql);
    void botonFiltro(int i, int fila, int columna);
    void abrirReemplazo(int i, int fila);
    void cargarReporte(qint64 id);
    void vaciarEditor();
    void mostrarOpcion(int i, const OpcionEditada& opcion);
    OpcionesEditadas opcionesEditadas() const;
    void mostrarEditor(const QString& modo);
    void habilitarReporte(bool on);
    qint64 idDeFila(const ui::Fila* fila) const;
    // The selected report rows of the tree, in row order.
    QVector<const ui::Fila*> filasElegidas() const;

    bool cambios_ = false;
    std::unique_ptr<db::ConsultaUsuario> consulta_;
    // The text the replacement-text panel shows, as the option's SQL holds it.
    TextoConFines reemplazoMostrado_;
};

}  // namespace forrax::report_designer

#pragma once

#include <optional>

#include <QDialog>
#include <QIcon>
#include <QVector>

#include "shell/TiposUsuario.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace forrax::ui {
class Fila;
class ReportGrid;
} // namespace forrax::ui

namespace forrax::shell {

// The user types and, for each, the ribbon entries its users may not use: the
// tabs' entries are moved to the type's restricted list and saved with the type.
// Types are added and renamed here, never deleted.
class frmTipoUsuario : public QDialog {
    Q_OBJECT
public:
    explicit frmTipoUsuario(QWidget* parent = nullptr);

    // Room for the three lists side by side with their names whole: the layout shares the
    // width out by its stretches, not by what each list asks for.
    QSize sizeHint() const override;

    // Called before each showing: the window opens empty, with the ribbon's tabs.
    void Form_Load();

    void CmdBuscardoc_Click();
    void CmdAp_Click();
    void CmdMp_Click();
    void cmdGP_Click();
    void CmdCp_Click();
    void CmdVer_Click();
    void Agregaruno_Click();
    void AgregarTodos_Click();
    void QuitarUno_Click();
    void QuitarTodos_Click();

    // 0: the save adds a type; 1: the save rewrites the type shown.
    int Modo_Tipo = 0;

    QLineEdit* txtTipo = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QPushButton* CmdBuscardoc = nullptr;
    QGroupBox* FrMenu = nullptr; // the tabs and the chosen tab's entries
    QGroupBox* FrMover = nullptr; // the four moving buttons
    ui::ReportGrid* lstInicial = nullptr;
    ui::ReportGrid* lstDetalle = nullptr;
    ui::ReportGrid* lisMenu = nullptr;
    QPushButton* Agregaruno = nullptr;
    QPushButton* AgregarTodos = nullptr;
    QPushButton* QuitarUno = nullptr;
    QPushButton* QuitarTodos = nullptr;
    QPushButton* CmdAp = nullptr;
    QPushButton* CmdMp = nullptr;
    QPushButton* cmdGP = nullptr;
    QPushButton* CmdCp = nullptr;
    QPushButton* CmdSp = nullptr;
    QPushButton* CmdVer = nullptr;
    QFrame* frtod = nullptr; // the list of every type
    ui::ReportGrid* ListCli = nullptr;
    QPushButton* CmdSAl = nullptr;

private:
    void lstInicial_Click();
    void ListCli_DblClick(ui::Fila* fila);
    void Listar_Tipos();
    void restringirFilas(const QVector<int>& filas);
    void mostrarCatalogo();
    void mostrarRestringidas();
    void vaciarCatalogo();
    void Habilitar_Botones();
    void aplicar(const EstadoAbm& estado);
    void ocultarLista();
    int icono(int id);

    QStackedWidget* paginas_ = nullptr;
    QVector<PestanaMenu> pestanas_;
    PestanaMenu pestanaElegida_;
    QVector<EntradaPerfil> catalogo_;
    QVector<EntradaPerfil> restringidas_;
    // The type the search showed: "Modificar" and its save act on it, whatever
    // the id box says later.
    std::optional<int> tipoMostrado_;
    QVector<QIcon> iconos_;
};

} // namespace forrax::shell

#pragma once

#include <QString>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace forrax::ui {
class Fila;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::util {
class PrintListView;
}

namespace forrax::shell {

// "Notas Recordatorias": dated reminder notes, listed for a period (newest first),
// optionally only those holding a phrase; added, modified, deleted and printed.
class FrmNotas : public QWidget {
    Q_OBJECT
public:
    explicit FrmNotas(QWidget* parent = nullptr);

    // Opens on the last three months.
    void Form_Load();
    // Lists the notes of the period, those holding `filtro` when it is not empty.
    void Cargar_Notas(const QString& filtro);

    void cmdAgregar_Click();
    void CmdModificar_Click();
    void CmdGrabar_Click();
    void cmdCancelar_Click();
    void cmdBorrar_Click();
    void CmdImprimir_Click();
    // The printout of the list on a printer the caller set up.
    void Imprimir(QPrinter& printer);

    qint64 Id_Nota = 0;  // the note in the edit fields; 0 for none
    QString Modo_Nota;   // "agregar", "modificar" or empty

    QWidget* frLista = nullptr;  // the list and its filter
    ui::ReportGrid* ListNote = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QPushButton* CmdVer = nullptr;
    QLineEdit* TxtFil = nullptr;
    QGroupBox* FR = nullptr;
    QDateEdit* DT = nullptr;
    QLineEdit* TxtNota = nullptr;
    QLabel* lblley = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void ListNote_Click();
    void mostrarNota(const ui::Fila& fila);
    void botones(bool agregar, bool modificar, bool grabar, bool cancelar);
    void editando(bool on);
    void prepararImpresion();

    util::PrintListView* printLV = nullptr;
};

}  // namespace forrax::shell

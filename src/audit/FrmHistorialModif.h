#pragma once

#include <QDialog>
#include <QString>

class QPrinter;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::audit {

// "Historial de Modificaciones": the corrections made to one recorded load or unload,
// newest first, with a print. Read-only and modal.
class FrmHistorialModif : public QDialog {
    Q_OBJECT
public:
    explicit FrmHistorialModif(QWidget* parent = nullptr);

    // Set by the caller before each showing.
    QString Nombre_Tabla;  // "lectura_carga" or "lectura_descarga"
    QString Id_Registro;   // the row's id_mod

    void Form_Load();
    void Cargar_Historial();
    void CmdImprimir_Click();
    // Prints the list on a printer the caller has set up.
    void Imprimir(QPrinter& printer);

    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;
};

}  // namespace forrax::audit

#pragma once

#include <memory>

#include <QDialog>
#include <QVector>

#include "herds/Sobrantes.h"

class QGroupBox;
class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class Registro;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::herds {

// "Sobrantes": the leftover feeds with their dry matter and the herds they come from.
// As in the other list editors, the changes of one opening are written all together by
// "Grabar", in one transaction; any other way of closing leaves the tables as they were.
class FrmSobrantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmSobrantes(QWidget* parent = nullptr);

    void Form_Load();
    void Uno_Nuevo();
    void cmdgrabar_Click();
    void PushButton1_Click();

    ui::ReportGrid* Report = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QGroupBox* FrRod = nullptr;
    ui::ReportGrid* ReportC = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

private:
    void Cargar_DATOS();
    void Cargar_Rodeos();
    void agregarSobrante(const Sobrante& s);
    void Report_ItemButtonClick(ui::Fila* fila, ui::Item* item);
    void report_ValueChanging(ui::Columna* columna, ui::CambioValor& cambio);
    QVector<Sobrante> sobrantesDeLaGrilla() const;

    std::weak_ptr<ui::Registro> Fila_Sobrante;
    QVector<qint64> eliminados_;
};

}  // namespace forrax::herds

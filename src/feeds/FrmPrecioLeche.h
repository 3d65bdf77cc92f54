#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace forrax::feeds {

// "Precio Leche": the price of milk from a chosen day on, with the earlier prices listed.
class FrmPrecioLeche : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrecioLeche(QWidget* parent = nullptr);

    void Form_Load();
    void cmdgrabar_Click();

    QDateEdit* DT = nullptr;
    QComboBox* txtpre = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    double precio = 0;  // kept in step with the box's text

private:
    void txtpre_LostFocus();
};

}  // namespace forrax::feeds

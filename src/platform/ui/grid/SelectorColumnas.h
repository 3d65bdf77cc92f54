#pragma once

#include <QFrame>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace forrax::ui {

class ReportGrid;

// The column chooser of a grid: every column's caption with a box ticked while the
// column is shown. Ticking shows or hides the column at once and reports the change,
// so that the window can remember the hidden columns. It opens as a small window of
// its own beside the button that asked for it, and closes with its button, Escape or
// a click anywhere else.
class SelectorColumnas : public QFrame {
    Q_OBJECT
public:
    explicit SelectorColumnas(ReportGrid& grilla, QWidget* parent = nullptr);

    // Lists the grid's columns as they are now.
    void llenar();
    // The captions of the unticked items, in list order.
    QStringList sinMarcar() const;
    // Opens below `boton`, sized to show every caption, inside the boton's screen.
    void abrirJunto(const QWidget& boton);

    QListWidget* List = nullptr;
    QPushButton* cerrar = nullptr;

signals:
    void cambiado();

private:
    void alCambiarMarca(QListWidgetItem* item);

    ReportGrid& grilla_;
    bool cargando_ = false;  // the list is being filled: its ticks are not the user's
};

}  // namespace forrax::ui

#pragma once

#include <QMainWindow>

class QMdiArea;

namespace forrax::shell {

// The main window: every other window opens inside its work area.
class MdiPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiPrincipal(QWidget* parent = nullptr);

    QMdiArea* area() const { return area_; }

    bool Cerrando = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* area_;
};

}  // namespace forrax::shell

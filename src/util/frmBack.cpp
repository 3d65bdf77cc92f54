/*
 * Shows a small wait window that stays on top, with a message and a bar driven by a timer, not by
 * real progress. A static pointer leads to the current window: Mostrar creates it on demand, and
 * closing it clears the pointer, so a later call builds a new one. The bar moves only while events
 * are being processed.
 */
#include "util/frmBack.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace forrax::util {

namespace {

constexpr int kIntervalo = 1500;  // ms
constexpr int kPaso = 10;
constexpr int kMaximo = 100;
const QSize kTamano(445, 143);

}  // namespace

// A QPointer turns null by itself when the window is destroyed, whichever way that happens.
QPointer<frmBack> frmBack::instancia_;

frmBack::frmBack()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmBack"));
    // Closing also deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window the user works in stays the active one, so that message boxes are
    // not owned by the wait window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowModality(Qt::NonModal);
    setFixedSize(kTamano);

    Lbl = new QLabel(this);
    Lbl->setObjectName(QStringLiteral("Lbl"));
    Lbl->setAlignment(Qt::AlignCenter);
    Lbl->setWordWrap(true);
    QFont fuente(QStringLiteral("Palatino Linotype"));
    fuente.setStyleHint(QFont::Serif);
    fuente.setPointSizeF(9.75);
    fuente.setBold(true);
    Lbl->setFont(fuente);
    Lbl->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #C0C0C0, stop:1 #808080); }"));

    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setRange(0, kMaximo);
    bar->setValue(0);
    bar->setTextVisible(false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignCenter);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0);
    layout->addWidget(Lbl, 0, 1);
    layout->addWidget(bar, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kIntervalo);
    connect(Timer1, &QTimer::timeout, this, &frmBack::Timer1_Timer);
    Timer1->start();

    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());

    // A QLabel has no click signal, so the window watches the icon's events.
    Image1->installEventFilter(this);
}

frmBack& frmBack::instancia()
{
    if (!instancia_)
        instancia_ = new frmBack;
    return *instancia_;
}

bool frmBack::cargada()
{
    return !instancia_.isNull();
}

void frmBack::Mostrar(const QString& mensaje)
{
    frmBack& ventana = instancia();
    ventana.Lbl->setText(mensaje);
    ventana.show();
    // Lets the window paint before the caller goes on with work that may block the event loop.
    QCoreApplication::processEvents();
}

void frmBack::Cerrar()
{
    if (instancia_)
        instancia_->close();
}

void frmBack::Timer1_Timer()
{
    // Runs 10, 20 and so on to 100, then starts again at 10, one step every 1.5 seconds.
    bar->setValue(bar->value() >= kMaximo ? kPaso : bar->value() + kPaso);
}

// Restarts the bar when the window appears. Mostrar on a visible window changes the text and lets
// the bar run on.
void frmBack::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    bar->setMaximum(kMaximo);
    bar->setValue(0);
}

void frmBack::closeEvent(QCloseEvent* event)
{
    // Unloaded from now on: the next reference loads a fresh window, even before
    // this one is deleted.
    if (instancia_ == this)
        instancia_ = nullptr;
    QWidget::closeEvent(event);
}

bool frmBack::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    // The second press of a quick pair arrives as a double click, so both types close the window.
    if (watched == Image1 && (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick)) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace forrax::util

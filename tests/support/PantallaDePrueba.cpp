/*
 * Gives test windows an offscreen screen of a chosen size and lists what a user could not reach on
 * it. usarPantalla writes the screen's description and points QT_QPA_PLATFORM at it; Qt reads that
 * variable while the application object is built, so the call comes first and the folder must
 * still exist then. fueraDeAlcance works later on a window already laid out: it checks the
 * window's frame, then walks its child widgets and adds a line of text for each problem. An empty
 * list means that none was found.
 */
#include "support/PantallaDePrueba.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>

namespace forrax::test {

namespace {

QString donde(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nombre(const QWidget& w)
{
    // A button is named by its class and caption, as in QPushButton "Save"; other widgets, and
    // buttons without a caption, by class and object name when there is one.
    const QString texto = qobject_cast<const QAbstractButton*>(&w) ? static_cast<const QAbstractButton&>(w).text() : QString();
    return QString::fromLatin1(w.metaObject()->className()) +
           (texto.isEmpty() ? (w.objectName().isEmpty() ? QString() : QLatin1Char(' ') + w.objectName())
                            : QStringLiteral(" \"%1\"").arg(texto));
}

bool esControl(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabBar*>(&w);
}

// Inside a view that scrolls, what is out of sight is brought in by scrolling.
bool dentroDeUnaVista(const QWidget& w, const QWidget& ventana)
{
    // The walk stops short of the window, so a window that is itself a scroll area does not excuse
    // its controls.
    for (const QWidget* p = w.parentWidget(); p && p != &ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

}  // namespace

bool usarPantalla(const QTemporaryDir& carpeta, QSize tamano)
{
    const QString config = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile archivo(config);
    if (!carpeta.isValid() || !archivo.open(QIODevice::WriteOnly))
        return false;
    // The file is closed when archivo goes out of scope, so its content is on disk before the
    // caller builds the application.
    archivo.write(QStringLiteral(R"({"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                      .arg(tamano.width())
                      .arg(tamano.height())
                      .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    return true;
}

QStringList fueraDeAlcance(const QWidget& ventana)
{
    QStringList fuera;
    const QRect area = ventana.screen()->availableGeometry();
    if (!area.contains(ventana.frameGeometry()))
        fuera << QStringLiteral("the window: %1 out of %2").arg(donde(ventana.frameGeometry()), donde(area));
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        // The text box of an editable dropdown is the dropdown's own part, sized by it.
        if (!w->isVisibleTo(&ventana) || !esControl(*w) || dentroDeUnaVista(*w, ventana) ||
            qobject_cast<const QComboBox*>(w->parentWidget()))
            continue;
        // Goes up from the parent to the window itself and no further, reporting the first
        // ancestor that cuts the control. One 100 wide at x 250 in a panel 300 wide ends at 350
        // and is reported.
        for (const QWidget* p = w->parentWidget(); p; p = p == &ventana ? nullptr : p->parentWidget()) {
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(r)) {
                fuera << QStringLiteral("%1: %2 out of %3").arg(nombre(*w), donde(r), nombre(*p));
                break;
            }
        }
        // A widget with no minimum of its own gives the hint -1x-1, which no size falls below.
        // Scroll areas are left out because they can scroll their content.
        const QSize necesita = w->minimumSizeHint();
        if (!qobject_cast<const QAbstractScrollArea*>(w) && (w->width() < necesita.width() || w->height() < necesita.height()))
            fuera << QStringLiteral("%1: %2x%3 below %4x%5")
                         .arg(nombre(*w))
                         .arg(w->width())
                         .arg(w->height())
                         .arg(necesita.width())
                         .arg(necesita.height());
        // A tab bar with scroll buttons has a small minimum hint, so the check above can pass
        // while tabs are hidden; the preferred width tells.
        if (const auto* tabs = qobject_cast<const QTabBar*>(w); tabs && tabs->width() < tabs->sizeHint().width())
            fuera << QStringLiteral("%1: %2 wide for tabs of %3").arg(nombre(*w)).arg(tabs->width()).arg(tabs->sizeHint().width());
    }
    return fuera;
}

}  // namespace forrax::test

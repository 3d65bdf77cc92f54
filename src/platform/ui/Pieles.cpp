/*
 * Changes the look of the whole application. A numbered look takes its colours from a table and
 * feeds them to both a palette and a style sheet, while a look from a file replaces just the style
 * sheet. Both routes need a running QApplication and do nothing without one.
 */
#include "platform/ui/Pieles.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace forrax::ui {

namespace {

struct Piel {
    QColor ventana;
    QColor base;
    QColor texto;
    QColor boton;
    QColor resalte;
    QColor trabajo;  // the work area behind the windows
};

QPalette paleta(const Piel& p)
{
    QPalette pal;
    pal.setColor(QPalette::Window, p.ventana);
    pal.setColor(QPalette::WindowText, p.texto);
    pal.setColor(QPalette::Base, p.base);
    pal.setColor(QPalette::AlternateBase, p.ventana.lighter(104));
    pal.setColor(QPalette::Text, p.texto);
    pal.setColor(QPalette::Button, p.boton);
    pal.setColor(QPalette::ButtonText, p.texto);
    pal.setColor(QPalette::Highlight, p.resalte);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, p.base);
    pal.setColor(QPalette::ToolTipText, p.texto);
    // The same colour is given to QMdiArea in the style sheet; change both together.
    pal.setColor(QPalette::Dark, p.trabajo);
    return pal;
}

QString hojaDeEstilo(const Piel& p)
{
    // The rules go by object name: the ribbon must be called "Cinta", its group frames must begin
    // with "Grupo" and the message bar must be "BarraMensajes", or they miss these colours. %2
    // serves for all three border lines.
    return QStringLiteral(
               "#Cinta QTabWidget::pane { background: %1; border-top: 1px solid %2; }"
               "#Cinta QFrame[objectName^=\"Grupo\"] { background: %1; border: 1px solid %2; border-radius: 4px; }"
               "#BarraMensajes { background: %3; border-bottom: 1px solid %2; }"
               "QMdiArea { background: %4; }")
        .arg(p.base.name(), p.resalte.lighter(150).name(), p.ventana.darker(104).name(), p.trabajo.name());
}

}  // namespace

void aplicarPiel(int numero)
{
    // The position in the table is the look's number, and the colours follow the order of Piel's
    // fields.
    static const Piel pieles[] = {
        {QColor(0x3c, 0x3f, 0x44), QColor(0x2b, 0x2d, 0x31), QColor(0xe8, 0xe8, 0xe8), QColor(0x4a, 0x4d, 0x53),
         QColor(0xe0, 0x8a, 0x2c), QColor(0x23, 0x25, 0x28)},
        {QColor(0xdf, 0xe9, 0xf5), QColor(0xff, 0xff, 0xff), QColor(0x1e, 0x2a, 0x3a), QColor(0xe8, 0xf0, 0xfa),
         QColor(0x2b, 0x6c, 0xb0), QColor(0x9e, 0xb6, 0xd3)},
        {QColor(0xe6, 0xe8, 0xeb), QColor(0xff, 0xff, 0xff), QColor(0x22, 0x25, 0x29), QColor(0xf0, 0xf1, 0xf3),
         QColor(0x5f, 0x6b, 0x7a), QColor(0xb4, 0xba, 0xc2)},
        {QColor(0xdc, 0xf0, 0xf2), QColor(0xff, 0xff, 0xff), QColor(0x12, 0x33, 0x38), QColor(0xe6, 0xf6, 0xf7),
         QColor(0x1b, 0x8f, 0x9e), QColor(0x93, 0xc6, 0xcc)},
    };
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Look 4 has no row in the table, so it is handled before the range test, which would turn it
    // away.
    if (numero == 4) {
        app->setStyleSheet(QString());
        app->setPalette(app->style()->standardPalette());
        return;
    }
    // Guards the index into the table; a new row needs this limit moved too.
    if (numero < 0 || numero > 3)
        return;
    // The application takes ownership of the style. If Fusion cannot be made, the colours go over
    // the current style.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app->setStyle(fusion);
    app->setPalette(paleta(pieles[numero]));
    app->setStyleSheet(hojaDeEstilo(pieles[numero]));
}

bool aplicarPielDeArchivo(const QString& ruta)
{
    QFile file(ruta);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !file.open(QIODevice::ReadOnly))
        return false;
    // The palette and style of the last numbered look stay beneath the file's rules.
    app->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

}  // namespace forrax::ui

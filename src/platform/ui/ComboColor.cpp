/*
 * Keeps each colour's number as the data of its entry, so reading and choosing go by that number
 * and not by the name shown. The user's choice and setColor both end in a change of index, which
 * is what emits colorChanged.
 */
#include "platform/ui/ComboColor.h"

#include <QPixmap>

#include "platform/ui/grid/ModeloGrilla.h"

namespace forrax::ui {

namespace {

struct Muestra {
    const char* nombre;
    // Blue is the high byte and red the low one: 0x0000FF is red.
    qint32 bgr;
};

constexpr Muestra kMuestras[] = {
    {"Negro", 0x000000},       {"Blanco", 0xFFFFFF},     {"Gris", 0x808080},      {"Gris claro", 0xC0C0C0},
    {"Rojo", 0x0000FF},        {"Granate", 0x000080},    {"Amarillo", 0x00FFFF},  {"Oliva", 0x008080},
    {"Verde lima", 0x00FF00},  {"Verde", 0x008000},      {"Celeste", 0xFFFF00},   {"Verde azulado", 0x808000},
    {"Azul", 0xFF0000},        {"Azul marino", 0x800000}, {"Fucsia", 0xFF00FF},   {"Violeta", 0x800080},
};

QIcon muestra(qint32 bgr)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colorDeBgr(quint32(bgr)));
    return QIcon(pixmap);
}

}  // namespace

ComboColor::ComboColor(QWidget* parent)
    : QComboBox(parent)
{
    for (const Muestra& m : kMuestras)
        addItem(muestra(m.bgr), QString::fromUtf8(m.nombre), m.bgr);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit colorChanged(color()); });
}

qint32 ComboColor::color() const
{
    return currentData().toInt();
}

void ComboColor::setColor(qint32 bgr)
{
    int index = findData(bgr);
    if (index < 0) {
        // The name is at least six hex digits: 0x12AB becomes "&H0012AB", and -1 becomes
        // "&HFFFFFFFF".
        addItem(muestra(bgr), QStringLiteral("&H%1").arg(quint32(bgr), 6, 16, QLatin1Char('0')).toUpper(), bgr);
        index = count() - 1;
    }
    // Choosing the colour already current leaves the index alone, so nothing is emitted.
    setCurrentIndex(index);
}

}  // namespace forrax::ui

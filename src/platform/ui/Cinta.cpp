/*
 * Builds a ribbon from one description: tabs with groups of buttons, an application menu in the
 * left corner and a row of buttons in the right one. setContenido discards the previous widgets
 * and builds new ones; entries without a list become actions, and triggering one emits ejecutado
 * with the entry's data. Each action belongs to the button or menu that shows it and goes with it.
 * The icon function must be set before the content, because icons are requested only while
 * building.
 */
#include "platform/ui/Cinta.h"

#include <algorithm>

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace forrax::ui {

namespace {

constexpr int kIconoGrande = 32;

// A caption on two lines, broken at the blank that makes the longer line shortest; a
// single word stays on one.
QString enDosLineas(const QString& caption)
{
    qsizetype corte = -1;
    // The longer part decides, and on a tie the earlier blank stays. "Nota de venta" can break at
    // 4 (parts of 4 and 8) or at 7 (7 and 5); 7 is less than 8, so it becomes "Nota de" over
    // "venta".
    for (qsizetype i = caption.indexOf(u' '); i >= 0; i = caption.indexOf(u' ', i + 1))
        if (corte < 0 || std::max(i, caption.size() - i - 1) < std::max(corte, caption.size() - corte - 1))
            corte = i;
    return corte < 0 ? caption : caption.left(corte) + u'\n' + caption.mid(corte + 1);
}

}  // namespace

Cinta::Cinta(QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), aplicacion_(new QToolButton(this)), esquina_(new QWidget(this))
{
    setObjectName(QStringLiteral("Cinta"));
    aplicacion_->setObjectName(QStringLiteral("BotonAplicacion"));
    aplicacion_->setPopupMode(QToolButton::InstantPopup);
    aplicacion_->setAutoRaise(true);
    aplicacion_->setIconSize(QSize(24, 24));
    tabs_->setCornerWidget(aplicacion_, Qt::TopLeftCorner);
    // This container stays for the life of the ribbon; only the buttons inside it are replaced.
    tabs_->setCornerWidget(esquina_, Qt::TopRightCorner);
    tabs_->setDocumentMode(true);
    auto* esquina = new QHBoxLayout(esquina_);
    esquina->setContentsMargins(0, 0, 4, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    // The fixed height leaves spare vertical room to the rest of the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Cinta::setIconos(std::function<QIcon(int id)> iconos)
{
    iconos_ = std::move(iconos);
}

QAction* Cinta::nuevaAccion(const Boton& b, QObject* parent)
{
    auto* accion = new QAction(b.caption, parent);
    // The id stored here is what accion() looks for later.
    accion->setData(b.id);
    if (iconos_)
        accion->setIcon(iconos_(b.id));
    // The lambda needs its own copy: b refers to the caller's content, which may be gone when the
    // action fires.
    const Boton copia = b;
    connect(accion, &QAction::triggered, this,
            [this, copia] { emit ejecutado(copia.id, copia.caption, copia.clave, copia.referencia); });
    return accion;
}

// Calls itself for an entry that has a list of its own, so submenus nest as deep as the data does.
// Each submenu is a child of the menu above it and is deleted with it.
QMenu* Cinta::nuevoMenu(const QVector<Boton>& botones, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const Boton& b : botones) {
        if (b.nuevoGrupo)
            menu->addSeparator();
        if (b.lista.isEmpty())
            menu->addAction(nuevaAccion(b, menu));
        else
            menu->addMenu(nuevoMenu(b.lista, menu))->setText(b.caption);
    }
    return menu;
}

QToolButton* Cinta::nuevoBoton(const Boton& b, QWidget* parent)
{
    auto* boton = new QToolButton(parent);
    boton->setAutoRaise(true);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setIconSize(QSize(kIconoGrande, kIconoGrande));
    boton->setMinimumWidth(64);
    if (b.lista.isEmpty()) {
        // The default action gives the button its text, icon and click, and being its child it is
        // deleted with the button.
        boton->setDefaultAction(nuevaAccion(b, boton));
        if (b.dosLineas)  // the button shows the action's icon text; menus and lookups keep its text
            boton->defaultAction()->setIconText(enDosLineas(b.caption));
    } else {
        // A button with a list has no action of its own: a click opens the menu, and only the
        // entries inside emit ejecutado. Its text and icon are therefore set directly.
        boton->setText(b.dosLineas ? enDosLineas(b.caption) : b.caption);
        if (iconos_)
            boton->setIcon(iconos_(b.id));
        boton->setPopupMode(QToolButton::InstantPopup);
        boton->setMenu(nuevoMenu(b.lista, boton));
    }
    return boton;
}

void Cinta::setContenido(const Contenido& contenido)
{
    contenido_ = contenido;
    // Read before the tabs go, since removing them changes the current index.
    const int actual = tabs_->currentIndex();
    while (tabs_->count() > 0) {
        QWidget* pagina = tabs_->widget(0);
        tabs_->removeTab(0);
        // removeTab only takes the page out of the tab widget. Deleting it also frees its groups,
        // buttons, menus and actions.
        delete pagina;
    }
    for (QObject* hijo : esquina_->children())
        if (hijo->isWidgetType())
            delete hijo;

    // setMenu does not take ownership, so without this the old menu would stay a child of the
    // button, and accion() could still find its actions. On the first call there is no menu and
    // deleting null does nothing.
    delete aplicacion_->menu();
    aplicacion_->setMenu(nuevoMenu(contenido.menuAplicacion, aplicacion_));
    aplicacion_->setIcon(iconos_ ? iconos_(contenido.iconoAplicacion) : QIcon());
    aplicacion_->setText(QStringLiteral("Archivo"));
    aplicacion_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    for (const Boton& b : contenido.filaSuperior) {
        auto* boton = new QToolButton(esquina_);
        boton->setAutoRaise(true);
        if (b.lista.isEmpty()) {
            boton->setDefaultAction(nuevaAccion(b, boton));
        } else {
            boton->setText(b.caption);
            boton->setPopupMode(QToolButton::InstantPopup);
            boton->setMenu(nuevoMenu(b.lista, boton));
        }
        esquina_->layout()->addWidget(boton);
    }

    for (const Pestana& p : contenido.pestanas) {
        // Created without a parent; addTab takes ownership below.
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("Pestana%1").arg(p.id));
        auto* fila = new QHBoxLayout(pagina);
        fila->setContentsMargins(4, 2, 4, 2);
        fila->setSpacing(2);
        for (const Grupo& g : p.grupos) {
            auto* grupo = new QFrame(pagina);
            grupo->setObjectName(QStringLiteral("Grupo%1").arg(g.id));
            grupo->setFrameShape(QFrame::StyledPanel);
            // A group never grows beyond the width it asks for; the stretch after the last group
            // takes the spare room, which keeps the groups at the left.
            grupo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
            auto* columna = new QVBoxLayout(grupo);
            columna->setContentsMargins(2, 2, 2, 0);
            columna->setSpacing(0);
            auto* botones = new QHBoxLayout;
            botones->setSpacing(1);
            for (const Boton& b : g.botones)
                botones->addWidget(nuevoBoton(b, grupo));
            columna->addLayout(botones);
            auto* titulo = new QLabel(g.caption, grupo);
            titulo->setAlignment(Qt::AlignCenter);
            // Disabled only to draw the group's title in the dimmed colour.
            titulo->setEnabled(false);
            columna->addWidget(titulo);
            fila->addWidget(grupo);
        }
        fila->addStretch();
        tabs_->addTab(pagina, p.caption);
    }
    // The tab is restored by position, not by id, so reordered content may show another tab. The
    // check covers the first call, where the index is -1, and content with fewer tabs than before.
    if (actual >= 0 && actual < tabs_->count())
        tabs_->setCurrentIndex(actual);
}

QAction* Cinta::accion(int id, const QString& caption) const
{
    // The search goes through all descendants, so it reaches the tabs, both corners and nested
    // menus. The action returned lives only until the next setContenido.
    const QList<QAction*> acciones = findChildren<QAction*>();
    // Id and full caption must both match; a caption shown on two lines still matches, because
    // only the icon text was broken. The first match wins.
    for (QAction* a : acciones)
        if (a->data().toInt() == id && a->text() == caption)
            return a;
    return nullptr;
}

}  // namespace forrax::ui

#pragma once

#include <functional>

#include <QIcon>
#include <QString>
#include <QVector>
#include <QWidget>

#include "platform/base/ContenidoCinta.h"

class QMenu;
class QTabWidget;
class QToolButton;

namespace forrax::ui {

// A ribbon: an application button with its menu, tabs of captioned groups of
// buttons (a button may open a list of further buttons), and a few buttons on the
// top row. Every button carries an id, a caption, a command key and what the command
// acts on; choosing one emits `ejecutado`. The content is data, rebuilt whole by
// setContenido.
class Cinta : public QWidget {
    Q_OBJECT
public:
    using Boton = BotonCinta;
    using Grupo = GrupoCinta;
    using Pestana = PestanaCinta;
    using Contenido = ContenidoCinta;

    explicit Cinta(QWidget* parent = nullptr);

    // Where icons come from, by id; an id without an icon shows none.
    void setIconos(std::function<QIcon(int id)> iconos);
    void setContenido(const Contenido& contenido);
    const Contenido& contenido() const { return contenido_; }

    QTabWidget* pestanas() const { return tabs_; }
    QToolButton* botonAplicacion() const { return aplicacion_; }
    // The button or list entry with this id and caption, as a user would find it; null when none.
    QAction* accion(int id, const QString& caption) const;

signals:
    void ejecutado(int id, const QString& caption, const QString& clave, qint64 referencia);

private:
    QAction* nuevaAccion(const Boton& b, QObject* parent);
    QToolButton* nuevoBoton(const Boton& b, QWidget* parent);
    QMenu* nuevoMenu(const QVector<Boton>& botones, QWidget* parent);

    QTabWidget* tabs_;
    QToolButton* aplicacion_;
    QWidget* esquina_;
    Contenido contenido_;
    std::function<QIcon(int)> iconos_;
};

}  // namespace forrax::ui

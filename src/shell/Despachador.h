#pragma once

#include <functional>

#include <QHash>
#include <QString>
#include <QVector>

namespace forrax::shell {

// A chosen item of the ribbon, the application menu, the message bar or the context menu.
struct Comando {
    int id = 0;
    QString caption;
    QString clave;
    qint64 referencia = 0;  // a user-defined report's id, for the key that opens reports
};

// Decides what a chosen item does: first by its id (the program's own items),
// then by its command key compared in lower case (the entries of the menu tables
// and the reports; a report's entry by its key alone). A key nobody registered does
// nothing and says nothing: the windows of each part of the program register their keys.
class Despachador {
public:
    using Accion = std::function<void(const Comando&)>;

    // `luegoClave`: whether the key is looked at after the id; `soloSinClave`: the
    // action runs only for items without a key (an item with one then does nothing
    // unless `luegoClave` is set).
    void porId(int id, Accion accion, bool luegoClave = true, bool soloSinClave = false);
    void porClave(const QString& clave, Accion accion);
    bool tieneClave(const QString& clave) const;

    void ejecutar(const Comando& comando) const;
    // Whether choosing the item would run any action at all.
    bool atiende(const Comando& comando) const;

private:
    QVector<Accion> acciones(const Comando& comando) const;

    struct PorId {
        Accion accion;
        bool luegoClave = true;
        bool soloSinClave = false;
    };
    QHash<int, PorId> ids_;
    QHash<QString, Accion> claves_;
};

}  // namespace forrax::shell

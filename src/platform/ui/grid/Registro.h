#pragma once

#include <memory>
#include <vector>

#include <QVariant>
#include <QVector>

#include "platform/ui/grid/Item.h"

namespace forrax::ui {

class ListaRegistros;

// A data row of the grid: items by index 0..n-1 (possibly fewer than there are
// columns) and child records to any depth. Hiding and expanding take effect at the
// grid's next populate.
class Registro : public std::enable_shared_from_this<Registro> {
public:
    Registro();
    ~Registro();
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    // The live position in its list; -1 once removed.
    int index() const { return indice_; }
    Registro* parent() const;

    int itemCount() const { return int(items_.size()); }
    Item* item(int i) const;  // none when the record has no such item
    Item* addItem(const QVariant& value = {});
    void addItems(const QVector<QVariant>& values);

    ListaRegistros& children();
    const ListaRegistros* childrenIfAny() const { return hijos_.get(); }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Records start collapsed.
    bool isExpanded() const { return expandido_; }
    void setExpanded(bool expanded) { expandido_ = expanded; }

    // The record has children that are read only when it is first expanded: it shows
    // the expand button before it has them (see ReportGrid::childrenRequested).
    bool childrenPending() const { return hijosPendientes_; }
    void setChildrenPending(bool pending) { hijosPendientes_ = pending; }

    // A group's total row, which the grid makes: it stays last in its group and goes
    // when the grid makes its totals again.
    bool isGroupTotal() const { return totalGrupo_; }
    void setGroupTotal(bool on) { totalGrupo_ = on; }

    // Takes the record, with its children, out of its list.
    void remove();

private:
    friend class ListaRegistros;

    ListaRegistros* lista_ = nullptr;
    int indice_ = -1;
    std::vector<std::unique_ptr<Item>> items_;
    std::unique_ptr<ListaRegistros> hijos_;
    bool visible_ = true;
    bool expandido_ = false;
    bool totalGrupo_ = false;
    bool hijosPendientes_ = false;
};

}  // namespace forrax::ui

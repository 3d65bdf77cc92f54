#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::ui {

class DatosGrilla;

// One entry of a column's drop-down list: what the list shows and the id behind it.
struct OpcionLista {
    QString caption;
    QVariant data;
};

// A grid column. Its collection index is its place in creation order, its item
// index tells which item of each record it shows, and its display position is its
// place in the header; the three may differ.
class Columna {
public:
    Columna(DatosGrilla* dueno, int index, int itemIndex, const QString& caption, int width, bool resizable);

    int index() const { return index_; }
    int itemIndex() const { return itemIndex_; }
    int displayPosition() const;
    void setDisplayPosition(int posicion);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Width in the grid's units: the shown columns share the grid's width in proportion.
    int width() const { return width_; }
    void setWidth(int width);
    bool isResizable() const { return resizable_; }
    void setResizable(bool resizable);
    // A column of width 0 still counts as visible.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // Lets the user edit the cells (when the grid allows editing) and tick their check boxes.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment headerAlignment() const { return headerAlignment_; }
    void setHeaderAlignment(Qt::Alignment alignment);
    // Read back exactly as set: some windows store it as data.
    const QString& footerText() const { return footerText_; }
    void setFooterText(const QString& text);
    Qt::Alignment footerAlignment() const { return footerAlignment_; }
    void setFooterAlignment(Qt::Alignment alignment);

    // Header icon: a number in the grid's icon list, 0 for none. Windows also keep a
    // column's kind in it, and an expression in the tag.
    int iconNumber() const { return iconNumber_; }
    void setIconNumber(int number);
    const QString& tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The direction the column sorts or groups in.
    bool sortAscending() const { return sortAscending_; }
    void setSortAscending(bool ascending) { sortAscending_ = ascending; }

    const QVector<OpcionLista>& choices() const { return choices_; }
    void addChoice(const QString& caption, const QVariant& data) { choices_.append({caption, data}); }
    void clearChoices() { choices_.clear(); }
    // The editor is a drop-down list when the column has the button, even with no entries.
    bool hasDropDownButton() const { return dropDownButton_; }
    void setDropDownButton(bool on) { dropDownButton_ = on; }
    // A button inside the editor that reports itself to the window while the cell is edited.
    bool hasEditButton() const { return editButton_; }
    void setEditButton(bool on) { editButton_ = on; }

private:
    friend class DatosGrilla;
    void avisar();
    void avisarPie();

    DatosGrilla* dueno_;  // none once the grid dropped the column
    int index_;
    int itemIndex_;
    QString caption_;
    int width_;
    bool resizable_;
    bool visible_ = true;
    bool editable_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    Qt::Alignment headerAlignment_ = Qt::AlignLeft;
    QString footerText_;
    Qt::Alignment footerAlignment_ = Qt::AlignLeft;
    int iconNumber_ = 0;
    QString tag_;
    bool sortAscending_ = true;
    QVector<OpcionLista> choices_;
    bool dropDownButton_ = false;
    bool editButton_ = false;
};

}  // namespace forrax::ui

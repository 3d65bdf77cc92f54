#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::ui {

class Columna;
class FilasGrilla;
class Registro;

// An entry of the displayed rows: a record's row or a group row, which has no record.
// A row outlives the populate that replaced it (with index -1), so that windows
// walking an old list still reach its record.
class Fila : public std::enable_shared_from_this<Fila> {
public:
    // The place in the displayed rows, group rows counted; -1 when not displayed.
    int index() const { return indice_; }
    bool isGroupRow() const { return !registro_; }
    Registro* record() const { return registro_.get(); }

    Columna* groupColumn() const { return columnaGrupo_.get(); }
    const QVariant& groupKey() const { return clave_; }
    const QString& groupCaption() const { return caption_; }

    int depth() const { return nivel_; }
    Fila* parentRow() const { return padre_.lock().get(); }
    QVector<Fila*> childRows() const;
    // Child rows, or a record whose children come when it is expanded.
    bool hasChildren() const;

    // Expanding and collapsing change the displayed rows at once.
    bool isExpanded() const { return expandida_; }
    void setExpanded(bool expanded);
    // Changed by code without any notification.
    bool isSelected() const { return seleccionada_; }
    void setSelected(bool selected);

private:
    friend class FilasGrilla;

    FilasGrilla* dueno_ = nullptr;  // none once a populate replaced the row
    std::shared_ptr<Registro> registro_;
    std::shared_ptr<Columna> columnaGrupo_;
    QVariant clave_;
    QString caption_;
    QString ruta_;  // the group's keys from the outermost group, to find it again after a populate
    std::weak_ptr<Fila> padre_;
    std::vector<std::shared_ptr<Fila>> hijos_;
    int indice_ = -1;
    int nivel_ = 0;
    bool expandida_ = false;
    bool seleccionada_ = false;
};

}  // namespace forrax::ui

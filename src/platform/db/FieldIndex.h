#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/DbErrors.h"

namespace forrax::db {

// The field names of a result, found by name without regard to case.
class FieldIndex {
public:
    FieldIndex() = default;
    explicit FieldIndex(QStringList names);

    int count() const { return int(names_.size()); }
    // Raises error 3265 for a position outside the fields.
    QString name(int position) const;
    // The position of a field; raises error 3265 when missing. The first of two equal names wins.
    int position(const QString& name) const;
    bool contains(const QString& name) const;
    // Raises error 3265 unless the position is one of the fields.
    void check(int position) const;

private:
    // The position of a name spelt as the result spells it, else -1: most lookups
    // need no lowered copy of the name.
    int asSpelt(const QString& name) const;

    QStringList names_;
    QHash<QString, int> positions_;  // by the lowered name
    QHash<QString, int> spelt_;      // by the name as spelt, to the same position
};

}  // namespace forrax::db

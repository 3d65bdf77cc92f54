#include "platform/db/FieldIndex.h"

namespace forrax::db {

FieldIndex::FieldIndex(QStringList names)
    : names_(std::move(names))
{
    // Filled from the end so that the first of two equal names wins.
    for (int i = int(names_.size()) - 1; i >= 0; --i)
        positions_.insert(names_[i].toLower(), i);
}

QString FieldIndex::name(int position) const
{
    check(position);
    return names_[position];
}

int FieldIndex::position(const QString& name) const
{
    const auto it = positions_.constFind(name.toLower());
    if (it == positions_.constEnd())
        raiseItemNotFound(name);
    return it.value();
}

void FieldIndex::check(int position) const
{
    if (position < 0 || position >= count())
        raiseItemNotFound(QString::number(position));
}

}  // namespace forrax::db

/*
 * Resolves field names through two hashes: the exact spelling is tried first, and only a miss pays
 * for lowering the name.
 */
#include "platform/db/FieldIndex.h"

namespace forrax::db {

FieldIndex::FieldIndex(QStringList names)
    : names_(std::move(names))
{
    // Filled from the end so that the first of two equal names wins.
    for (int i = int(names_.size()) - 1; i >= 0; --i)
        positions_.insert(names_[i].toLower(), i);
    // Takes the position from the lowered hash, so both lookups agree: for the names Id and ID,
    // either spelling gives 0.
    for (const QString& name : names_)
        spelt_.insert(name, positions_.value(name.toLower()));
}

QString FieldIndex::name(int position) const
{
    check(position);
    return names_[position];
}

int FieldIndex::asSpelt(const QString& name) const
{
    const auto it = spelt_.constFind(name);
    return it == spelt_.constEnd() ? -1 : it.value();
}

bool FieldIndex::contains(const QString& name) const
{
    return asSpelt(name) >= 0 || positions_.contains(name.toLower());
}

int FieldIndex::position(const QString& name) const
{
    if (const int spelt = asSpelt(name); spelt >= 0)
        return spelt;
    const auto it = positions_.constFind(name.toLower());
    if (it == positions_.constEnd())
        raiseItemNotFound(name);
    return it.value();
}

void FieldIndex::check(int position) const
{
    // With no fields count() is 0, so every position is refused.
    if (position < 0 || position >= count())
        raiseItemNotFound(QString::number(position));
}

}  // namespace forrax::db

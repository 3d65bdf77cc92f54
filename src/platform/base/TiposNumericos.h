#pragma once

#include <QMetaType>

namespace forrax {

// Whether a value of this type is a number: an integer of any width or a floating
// point value (booleans are not).
inline bool esTipoNumerico(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

}  // namespace forrax

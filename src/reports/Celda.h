#pragma once

#include <QString>
#include <QVariant>

namespace forrax::reports {

// A cell of a report grid: the value it holds (null when it shows nothing) and its text.
struct Celda {
    QVariant valor{};
    QString texto{};
};

}  // namespace forrax::reports

#pragma once

#include <optional>

#include <QString>
#include <QVariant>

namespace forrax::stock {

// A grid cell of the stock windows: the value it holds, the text it shows and, when
// it has one, the colour of that text (BGR).
struct Celda {
    QVariant valor{};
    QString texto{};
    std::optional<quint32> color{};
};

}  // namespace forrax::stock

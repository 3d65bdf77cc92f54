#pragma once

#include <QIcon>
#include <QVector>

namespace forrax::report_designer {

// The report icon list: a report's icon number n is the n-th picture, from 1.
QVector<QIcon> iconosReporte();

}  // namespace forrax::report_designer

#pragma once

#include <QColor>
#include <QString>

namespace forrax::util {

// The page settings that printing routines keep together: two title lines and a
// footer text with their colours and font sizes (a size of 0 prints as 8), whether
// the columns fill the page's width, and the orientation (1 portrait, 2 landscape,
// 0 the printer's own).
struct AjustesHoja {
    QString TextEncabezado1;
    QString TextEncabezado2;
    QColor ColorEncabezado1 = Qt::black;
    QColor ColorEncabezado2 = Qt::black;
    quint8 SizeEncabezado1 = 0;
    quint8 SizeEncabezado2 = 0;
    QString TextPiePagina;
    QColor ColorPiePagina = Qt::black;
    quint8 SizePiePagina = 0;
    bool AjustarColumnas = false;
    int Orientacion = 0;
};

}  // namespace forrax::util

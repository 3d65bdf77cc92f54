#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace forrax::ui {

// What a grid shows, read back for printing and export: its columns in collection
// order (shown or hidden) and its displayed rows in display order, group rows
// included, without the rows under a collapsed parent.
struct ColumnaMostrada {
    QString caption;
    int itemIndex = 0;  // which item of each record the column shows
    int ancho = 100;    // width in pixels
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool visible = true;
};

struct FilaMostrada {
    bool esGrupo = false;
    QString caption;           // a group row's caption
    int nivel = 0;             // depth: 0 for a top row, 1 for its children...
    QVector<QVariant> valores; // the record's item values, by item index
    QVector<QString> textos;   // the text each item shows, by item index
    bool negrita = false;
};

struct VistaGrilla {
    QVector<ColumnaMostrada> columnas;
    QVector<FilaMostrada> filas;
    QStringList pie;  // the footer row's texts by column collection index; empty when the footer is off
};

}  // namespace forrax::ui

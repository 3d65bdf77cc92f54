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
    int ancho = 100;    // width in the grid's units: the shown columns share the width in proportion
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool visible = true;
    int posicion = 0;   // place in the header, left to right
    Qt::Alignment alineacionCabecera = Qt::AlignLeft;
    Qt::Alignment alineacionPie = Qt::AlignLeft;
};

struct FilaMostrada {
    bool esGrupo = false;
    QString caption;           // a group row's caption
    int nivel = 0;             // depth: 0 for a top row, 1 for its children...
    QVector<QVariant> valores; // the record's item values, by item index
    QVector<QString> textos;   // the text each item shows, by item index
    bool negrita = false;      // a group row, or a record with a bold item
    // The look of each item, by item index.
    QVector<bool> negritas;
    QVector<qint64> fondos;               // BGR colour, -1 for none
    QVector<qint64> colores;              // text colour, BGR, -1 for none
    QVector<Qt::Alignment> alineaciones;  // empty alignment: the column's
    QVector<qint8> casillas;              // -1 no check box, 0 unticked, 1 ticked
    QVector<bool> botones;                // the item holds a push button
};

// How much of each row a VistaGrilla reads: everything it shows, or only the items'
// values (an export, which writes values and has no use for texts or looks).
enum class DetalleVista { Todo, Valores };

struct VistaGrilla {
    QVector<ColumnaMostrada> columnas;
    QVector<FilaMostrada> filas;
    QStringList pie;  // the footer row's texts by column collection index; empty when the footer is off
    QVector<FilaMostrada> resumen;  // the summary records, shown apart below the rows
};

}  // namespace forrax::ui

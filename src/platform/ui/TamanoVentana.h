#pragma once

#include <QSize>

class QLineEdit;
class QWidget;

namespace forrax::ui {

// The size a window first opens at: the size it asks for, made smaller where the
// window with its frame would not fit in `disponible`, the room of the screen or
// work area it opens in.
// A window marked with abrirEnTodaElArea asks for the whole room.
QSize tamanoInicial(const QWidget& ventana, QSize deseado, QSize disponible);

// Marks a window whose grid fills only once the user loads it (a report): it first opens as
// large as its room allows, so that the columns to come find their width.
void abrirEnTodaElArea(QWidget& ventana);

// The tab bars of `ventana` that fit whole in `disponible` show every tab whole, with no
// scroll arrows: the window then asks for the room they need.
void pestanasEnteras(QWidget& ventana, QSize disponible);

// From now on `ventana`, each time it shows or changes size, keeps its frame inside the
// room it has: the work area of its screen for a window of its own, its parent's area for
// a window inside another (a frame in the main window's work area). Larger, it is made
// smaller, down to the least size its contents allow; out of the room, it is moved in.
void mantenerEnArea(QWidget& ventana);

// From now on the box asks for the width its whole text needs (a folder, a file), up to
// two thirds of its screen's work area, so that its window opens showing it.
void anchoDeSuTexto(QLineEdit& caja);

}  // namespace forrax::ui

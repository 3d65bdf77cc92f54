#pragma once

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::trips {

// The planner's lists name rations, herds, leftovers and operators that often differ
// only at their end ("Novillos Corral 1", "Novillos Corral 2"). In such a list the name
// column gets the room its longest name needs before the other columns share what is
// left, each in proportion to what it needs; a name that still does not fit is cut at
// its end and shows whole in a tip. Called again each time the list is filled.
void nombresEnteros(ui::ReportGrid& lista, int columnaNombre);

}  // namespace forrax::trips

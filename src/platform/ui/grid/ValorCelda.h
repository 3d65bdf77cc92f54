#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

class QCollator;

namespace forrax::ui {

// The one set of rules for a cell's value: how it reads as text (display, export,
// totals), how two values compare when sorting and which values share a group.
namespace ValorCelda {

// Null gives ""; numbers carry the locale's decimal separator and no thousands
// separator; dates read "dd/MM/yyyy", with " HH:mm:ss" when they carry a time.
QString texto(const QVariant& valor, const QLocale& locale = QLocale());

// Typed comparison: null first, then numbers and dates on one scale (a date counts
// as its day number from 30/12/1899), then texts by the collator.
int comparar(const QVariant& a, const QVariant& b, const QCollator& collator);

// A key that is equal for two values exactly when they fall into the same group:
// 3 and 3.0 share one, the number 3 and the text "3" do not, a date and the same
// moment as date-time share one, null and a missing item share the empty key.
QString claveGrupo(const QVariant& valor);

}  // namespace ValorCelda

}  // namespace forrax::ui

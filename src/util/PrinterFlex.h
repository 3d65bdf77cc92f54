#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "util/AjustesHoja.h"
#include "util/clsTablePrintL.h"

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

// Page settings for printing a table on the printer, kept for their user, which
// reads them back for its own titles and footer; and the page-break handler of the
// table printer held in cTP: when that table asks for a new page on the printer,
// a new sheet starts. Other surfaces get no sheet: the table goes on at its top
// margin on the same surface.
class PrinterFlex : public QObject, public AjustesHoja {
    Q_OBJECT
public:
    explicit PrinterFlex(QObject* parent = nullptr);

    clsTablePrint* cTP() const { return ctp_; }
    // Moves the page-break handling to the table; none clears it.
    void setcTP(clsTablePrint* tabla);

    void cTP_NewPage(print::ImpresionHoja& objOutput, bool& TopMarginAlreadySet, bool& bCancel, int lLastPrintedRow);

private:
    QPointer<clsTablePrint> ctp_;
    QMetaObject::Connection conexion_;
};

}  // namespace forrax::util

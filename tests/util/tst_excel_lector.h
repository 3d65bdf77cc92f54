#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace forrax::test {

// A .xlsx workbook read back (first worksheet only) by the reader program
// excel_lector, which opens the zip with QuaZip apart from the writer under test.
//
// A cell is given by reference ("B5") in a typed form:
//   ""                        no cell, or a cell without a value
//   "n:1234.5"                a number (shortest form)
//   "d:2023-12-25"            a number shown as a date ("d:2023-12-25 08:30:00" if it holds a time too)
//   "t:08:30:00"              a number shown as a time of day
//   "dt:2023-12-25 08:30:00"  a number shown as a date and time
//   "s:text"                  a text, shared or inline
//   "b:1"                     a boolean
class LibroLeido {
public:
    explicit LibroLeido(const QString& ruta)
    {
        QProcess lector;
        lector.start(QStringLiteral(EXCEL_LECTOR), {ruta});
        if (!lector.waitForFinished(60000) || lector.exitStatus() != QProcess::NormalExit || lector.exitCode() != 0) {
            error = QStringLiteral("excel_lector: ") + QString::fromUtf8(lector.readAllStandardError())
                + lector.errorString();
            return;
        }
        const QJsonObject libro = QJsonDocument::fromJson(lector.readAllStandardOutput()).object();
        for (const QJsonValue& hoja : libro.value(QStringLiteral("hojas")).toArray())
            hojas.append(hoja.toString());
        const QJsonObject porColumna = libro.value(QStringLiteral("anchos")).toObject();
        for (auto it = porColumna.begin(); it != porColumna.end(); ++it)
            anchos.insert(it.key().toInt(), it.value().toDouble());
        for (const QJsonValue& celda : libro.value(QStringLiteral("celdas")).toArray()) {
            const QString referencia = celda[QStringLiteral("r")].toString();
            referencias_.append(referencia);
            formas_.insert(referencia, celda[QStringLiteral("v")].toString());
            tipos_.insert(referencia, celda[QStringLiteral("t")].toString());
        }
    }

    // Empty when the workbook was read; otherwise what was wrong with it.
    QString error;
    QStringList hojas;          // sheet names in workbook order
    QMap<int, double> anchos;   // column widths by column number (from 1), where one was set

    QString celda(const QString& referencia) const { return formas_.value(referencia); }
    // The stored form: "n" (number), "s" (shared string), "inlineStr", "b", "str".
    QString tipo(const QString& referencia) const { return tipos_.value(referencia); }
    // Every cell holding a value, in sheet order.
    QStringList referencias() const { return referencias_; }

private:
    QStringList referencias_;
    QMap<QString, QString> formas_;
    QMap<QString, QString> tipos_;
};

}  // namespace forrax::test

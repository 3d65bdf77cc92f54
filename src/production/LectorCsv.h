#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::production {

// The outside herd-management programs whose exports the dairy reads.
enum class ProgramaRodeo { DairyComp, DelPro };

// How the export files are written: which program wrote them, the one character between
// fields and the decimal mark of their numbers; whether the DelPro lines' parlour
// kilograms are read (the folder import books them; a file chosen by hand needs only
// its first four fields).
struct FormatoExportacion {
    ProgramaRodeo programa = ProgramaRodeo::DelPro;
    QChar delimCampo = QLatin1Char(';');
    QString delimDecimal = QStringLiteral(".");
    bool leerFosa = false;
};

// One group's milking as an export line gives it.
struct FilaExportacion {
    int linea = 0; // the line of the file, counted from 1
    QString codigo;
    double cabezas = 0;
    double litros = 0; // the group's litres
    double kgFosa = 0; // kilograms of the parlour ration the group ate (DelPro; 0 for DairyComp)
};

// What is wrong with a line of a file (0: the file as a whole), without the file's name.
struct FallaLinea {
    int linea = 0;
    QString motivo;
};

// A number of an export line, whatever the locale: the configured decimal mark is the
// decimal mark, and so are "," and ".", since the files carry no thousands grouping; a
// text with more than one mark is no number.
std::optional<double> leerNumeroExportacion(const QString& campo, const QString& delimDecimal);

// Whether a number of a file can be stored as heads, litres or kilograms: none when it
// can, else why not ("es negativo", "esta fuera de rango").
std::optional<QString> cantidadInvalida(double valor);

// The rows of an export file's lines. The first line is the header. Each line is cut at
// the field delimiter, a delimiter between double quotes being part of its field; then
// double quotes and blanks are removed from every field:
// - DairyComp: code, a field not read, heads, litres per head (the row keeps the group's
//   litres, heads times litres per head); an empty line or one holding "=" ends the data.
//   Any later field is not read.
// - DelPro: code, name, heads, litres, a field not read, kilograms of the parlour ration
//   (read only with `leerFosa`); an empty line or an empty code ends the data, and a group
//   with no heads is left out. No line holds more than six fields.
// A line with too few or too many fields, a quote left open, or a number that is not one
// or cannot be stored throws FallaLinea: an export that cannot be read whole is not read
// at all.
QVector<FilaExportacion> leerExportacion(const QStringList& lineas, const FormatoExportacion& formato);

// The milking day a DelPro export's name carries: the eight digits yyyyMMdd after the last
// "_" of the name that gives a real day ("prod_20261215.csv"); none when there is none.
std::optional<QDate> fechaDeNombre(const QString& nombreArchivo);

} // namespace forrax::production

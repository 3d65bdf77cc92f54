#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include "util/JsonValor.h"

namespace forrax::util {

// Reads the JSON object or array at the start of a text, leniently: strings in
// single quotes, names without quotes, // and /* */ comments, parentheses as
// white space and missing commas are taken. A fault does not end the reading
// at once: it appends a line to the error text, and the reader where it
// happened returns what it has read, which its parent keeps.
class JsonLector {
public:
    // The error text receives one line, ending in CR LF, per fault.
    JsonLector(QStringView texto, QString& errores);

    // The object or array at the first significant character; otherwise the
    // empty value, and the error text becomes "Invalid JSON".
    JsonValor leer();

private:
    // Each reader starts on its first character (Leer_Valor and the containers
    // skip the white space before it) and leaves the position just after what it read.
    JsonValor Leer_Objeto();
    JsonValor Leer_Arreglo();
    // Sets malformado when the value itself was a malformed true, false or null,
    // whose reader leaves the position on it: its container then stops.
    JsonValor Leer_Valor(bool& malformado);
    JsonValor Leer_Anidado();
    QString Leer_Cadena();
    JsonValor Leer_Numero();
    JsonValor Leer_Booleano(bool& malformado);
    JsonValor Leer_Nulo(bool& malformado);
    QString Leer_Clave();
    void Saltar_Espacios();
    // The same text for every occurrence of a name, so that the rows of a reply share their names.
    QString compartido(QStringView nombre);

    bool fin() const { return pos_ >= n_; }
    bool en(char16_t c) const { return pos_ < n_ && d_[pos_] == c; }
    bool siguen(QStringView palabra) const;
    QString posicion() const { return QString::number(pos_ + 1); }
    QString resto() const { return texto_.mid(pos_).toString(); }
    void anotar(const QString& linea) { errores_ += linea + QStringLiteral("\r\n"); }

    QStringView texto_;
    const char16_t* d_;
    qsizetype n_;
    qsizetype pos_ = 0;
    QString& errores_;
    QHash<QStringView, QString> nombres_;
    int profundidad_ = 0;
    // Set when the nesting limit is reached: every reader then returns at once,
    // so that no parent tries the same too-deep value again.
    bool detenido_ = false;
};

}  // namespace forrax::util

#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace forrax::report_designer {

// The SQL test window's view of its SQL box, kept from one opening to the next.
struct SeteosSql {
    QString fuente = QStringLiteral("12");  // the size chooser's text
    qint32 colorTexto = 0;                  // Windows colours (&HBBGGRR)
    qint32 colorFondo = 0xFFFFFF;
    bool operator==(const SeteosSql&) const = default;
};

inline const QString kArchivoSeteosSql = QStringLiteral("SETEOS_SQL.ini");

// The sizes the size chooser offers, in order.
QStringList tamanosFuente();

// The font size a chooser's text gives; none for a text that is no usable size.
std::optional<int> tamanoFuente(const QString& texto);

// Reads the settings file into `seteos` line by line: the size, the text colour, the
// background colour. A missing file is first written from `seteos`. A file that ends
// early leaves the later values as they are; a colour that is not a whole number raises
// error 13 with the earlier lines already applied.
void abrirSeteosSql(const QString& ruta, SeteosSql& seteos);

// Writes the whole file anew: three lines, each ending in CR LF. Raises error 75 when
// the file cannot be written.
void guardarSeteosSql(const QString& ruta, const SeteosSql& seteos);

}  // namespace forrax::report_designer

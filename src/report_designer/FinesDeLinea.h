#pragma once

#include <vector>

#include <QString>

namespace forrax::report_designer {

// Texts of reports come with the line ends of wherever they were written: CR LF from the
// old program and the cloud store, LF from the designer's text boxes. Two texts that
// differ only there are the same query, so they are compared and searched with every line
// end ("\r\n", "\r" or "\n") taken as "\n", while what is stored keeps its own bytes.

// The text with each line end written as "\n".
QString conFinesLF(const QString& texto);

// Whether two texts are alike once their line ends are written alike.
bool igualesSalvoFinesDeLinea(const QString& a, const QString& b);

// A stretch of a text: its first character and the one after its last.
struct Tramo {
    qsizetype desde = 0;
    qsizetype hasta = 0;
    friend bool operator==(const Tramo&, const Tramo&) = default;
};

// A text and its form with "\n" line ends, with the way back from the one to the other.
class TextoConFines {
public:
    explicit TextoConFines(const QString& original = {});

    // The text with "\n" line ends, as a text box shows it.
    const QString& normal() const { return normal_; }
    // The stretch of the original text that a stretch of normal() stands for; a stretch
    // that ends at a line end takes the whole of it.
    Tramo original(Tramo enNormal) const;
    // The characters of the original text that a stretch of normal() stands for.
    QString textoDe(Tramo enNormal) const;
    // Every place of the original text that holds `buscado` (line ends taken alike), one
    // after the other without overlapping, from the start.
    std::vector<Tramo> ocurrencias(const QString& buscado) const;

private:
    QString original_;
    QString normal_;
    std::vector<qsizetype> posiciones_;  // for each character of normal_ and its end, where it stands in the original
};

}  // namespace forrax::report_designer

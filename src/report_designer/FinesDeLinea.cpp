/*
 * Builds the LF form of a text together with a table of original positions, so that a stretch
 * found or selected in the LF form can be cut from the untouched original.
 */
#include "report_designer/FinesDeLinea.h"

namespace forrax::report_designer {

QString conFinesLF(const QString& texto)
{
    return TextoConFines(texto).normal();
}

bool igualesSalvoFinesDeLinea(const QString& a, const QString& b)
{
    return a == b || conFinesLF(a) == conFinesLF(b);
}

TextoConFines::TextoConFines(const QString& original)
    : original_(original)
{
    normal_.reserve(original.size());
    posiciones_.reserve(std::size_t(original.size()) + 1);
    for (qsizetype i = 0; i < original.size(); ++i) {
        posiciones_.push_back(i);
        if (original[i] == QLatin1Char('\r')) {
            normal_ += QLatin1Char('\n');
            if (i + 1 < original.size() && original[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            normal_ += original[i];
        }
    }
    // The extra entry lets a stretch end after the last character. "a\r\nb" gives positions 0, 1,
    // 3, 4, so the LF stretch 1 to 2 maps back to 1 to 3, the whole CR LF.
    posiciones_.push_back(original.size());
}

Tramo TextoConFines::original(Tramo enNormal) const
{
    return {posiciones_[std::size_t(enNormal.desde)], posiciones_[std::size_t(enNormal.hasta)]};
}

QString TextoConFines::textoDe(Tramo enNormal) const
{
    const Tramo t = original(enNormal);
    return original_.mid(t.desde, t.hasta - t.desde);
}

std::vector<Tramo> TextoConFines::ocurrencias(const QString& buscado) const
{
    std::vector<Tramo> tramos;
    const QString b = conFinesLF(buscado);
    // An empty search would match without moving on, and the loop below would not end.
    if (b.isEmpty())
        return tramos;
    for (qsizetype at = normal_.indexOf(b); at >= 0; at = normal_.indexOf(b, at + b.size()))
        tramos.push_back(original({at, at + b.size()}));
    return tramos;
}

}  // namespace forrax::report_designer

#pragma once

#include <QLocale>
#include <QString>

#include "core/Formato.h"

namespace forrax::test {

// The program's locale, "es_AR" or "C", for as long as a test runs; the one before comes back
// when it ends.
class LocaleDePrueba {
public:
    explicit LocaleDePrueba(const QString& nombre) : antes_(core::localePrograma())
    {
        core::fijarLocalePrograma(QLocale(nombre));
    }
    ~LocaleDePrueba() { core::fijarLocalePrograma(antes_); }
    LocaleDePrueba(const LocaleDePrueba&) = delete;
    LocaleDePrueba& operator=(const LocaleDePrueba&) = delete;

private:
    QLocale antes_;
};

}  // namespace forrax::test

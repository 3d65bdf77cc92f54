/*
 * Runs work for a window and turns an AppError leaving it into one that carries the routine and
 * the window, found by climbing the owners.
 */
#include "platform/ui/ErrorEnVentana.h"

#include <QObject>

namespace forrax::ui {

namespace {

bool nombraVentana(const QString& nombre)
{
    return nombre.startsWith(QLatin1String("frm"), Qt::CaseInsensitive);
}

}  // namespace

QString ventanaDe(const QObject* objeto)
{
    for (const QObject* o = objeto; o; o = o->parent()) {
        if (nombraVentana(o->objectName()))
            return o->objectName();
        // The namespace is cut off before the test: "forrax::ui::FrmRodeos" gives "FrmRodeos".
        const QString clase = QString::fromLatin1(o->metaObject()->className()).section(QLatin1String("::"), -1);
        if (nombraVentana(clase))
            return clase;
    }
    return {};
}

ErrorEnVentana::ErrorEnVentana(const AppError& error, QString rutina, QString ventana)
    : AppError(error), rutina_(std::move(rutina)), ventana_(std::move(ventana))
{
}

void enRutina(const QObject* ventana, const QString& rutina, const std::function<void()>& trabajo)
{
    try {
        trabajo();
    } catch (const ErrorEnVentana&) {
        // With nested calls the innermost place wins; this handler must precede the one for its
        // base class.
        throw;
    } catch (const AppError& error) {
        throw ErrorEnVentana(error, rutina, ventanaDe(ventana));
    }
}

}  // namespace forrax::ui

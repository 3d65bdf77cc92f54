/*
 * Fills a grid print's heading with the caller's title, and its left and right footers with the
 * program title and the line built from the global company data.
 */
#include "herds/ImpresionListados.h"

#include "ProgramVersion.h"
#include "core/Empresa.h"
#include "core/Globales.h"
#include "util/ImpresionGrilla.h"

namespace forrax::herds {

void prepararImpresion(util::ImpresionGrilla& impresion, const QString& titulo)
{
    impresion.Encabezado = titulo;
    impresion.PieIzquierda = QString::fromLatin1(kProgramTitle);
    impresion.PieDerecha = core::lineaEmpresa(core::globales().empresa);
}

}  // namespace forrax::herds

/*
 * Converts a mixer between its stored form and the cells of a grid, and holds the rules for what
 * may be typed there. Cells are found by the positions of col_mixers, and campoDeColumna turns a
 * position into the field that an edit writes. The name and the box address pass as free text,
 * while calibration, known weight and tare are numbers kept as text with a point. A comma becomes
 * that point in valorEditado and teclaCalibracion, and textoNumeroMixer does the formatting for
 * display.
 */
#include "exchange/GrillaMixers.h"

#include <QLocale>

#include "core/FiltrosTeclado.h"
#include "core/Formato.h"

namespace forrax::exchange {

const QVector<ColumnaMixers>& columnasMixers()
{
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // entries must stand in the order of col_mixers, because cells and fields are matched by
    // position.
    static const QVector<ColumnaMixers> columnas{
        {QStringLiteral("ID"), 18, false, false},
        {QStringLiteral("Descripción"), 100, true, false},
        {QStringLiteral("Direccion Bluetooth"), 100, true, false},
        {QStringLiteral("Calibracion"), 50, true, true},
        {QStringLiteral("Peso Conocido"), 50, true, true},
        {QStringLiteral("Tara"), 50, true, true},
        {QStringLiteral("Eliminar"), 16, false, false},
    };
    return columnas;
}

QVector<QVariant> celdasMixer(const Mixer& m)
{
    return {m.id, m.nombre, m.dirCaja, m.calibracion, m.pesoCon, m.tara};
}

Mixer mixerDeCeldas(const QVector<QString>& c)
{
    // Mixer takes the box address before the name, the reverse of the grid, hence the crossed
    // order. A cell the row lacks reads as an empty text, and as id 0.
    return {c.value(col_mixers::Id).toLongLong(), c.value(col_mixers::DirCaja), c.value(col_mixers::Nombre),
            c.value(col_mixers::Calibracion), c.value(col_mixers::PesoCon), c.value(col_mixers::Tara)};
}

QString textoNumeroMixer(const QString& guardado)
{
    const QString texto = guardado.trimmed();
    bool ok = false;
    const double valor = QLocale::c().toDouble(texto, &ok);
    if (!ok)
        return guardado;
    const qsizetype punto = texto.indexOf(u'.');
    // "0.998" has 5 characters and its point at index 1, so 5 - 1 - 1 = 3 decimals; "12" has no
    // point and gets 0.
    return core::formatoNumero(valor, punto < 0 ? 0 : int(texto.size() - punto - 1));
}

bool esNumeroMixer(int columna)
{
    return columna == col_mixers::Calibracion || columna == col_mixers::PesoCon || columna == col_mixers::Tara;
}

std::optional<CampoMixer> campoDeColumna(int columna)
{
    switch (columna) {
    case col_mixers::Nombre: return CampoMixer::Nombre;
    case col_mixers::DirCaja: return CampoMixer::DirCaja;
    case col_mixers::Calibracion: return CampoMixer::Calibracion;
    case col_mixers::PesoCon: return CampoMixer::PesoCon;
    case col_mixers::Tara: return CampoMixer::Tara;
    default: return std::nullopt;
    }
}

QString valorEditado(CampoMixer campo, const QString& valor)
{
    if (campo == CampoMixer::Nombre || campo == CampoMixer::DirCaja)
        return valor;
    return QString(valor).replace(u',', u'.');
}

int teclaCalibracion(int codigo)
{
    const int c = core::Solo_Numeros(codigo);
    return c == ',' ? '.' : c;
}

int teclaPesoOTara(int codigo)
{
    const int c = core::Solo_Numeros(codigo);
    return c == ',' || c == '.' ? 0 : c;
}

// Stops at the first empty text; the id is not looked at, so a wagon that has none yet can pass.
bool mixerCompleto(const Mixer& m)
{
    for (const QString* campo : {&m.nombre, &m.dirCaja, &m.calibracion, &m.pesoCon, &m.tara})
        if (campo->isEmpty())
            return false;
    return true;
}

ValorMixer revisarValor(CampoMixer campo, const QString& valor)
{
    if (campo == CampoMixer::Nombre || campo == CampoMixer::DirCaja || valor.isEmpty())
        return ValorMixer::Valido;
    const std::optional<double> numero = core::leerNumeroTecleado(valor, core::MarcaTecleada::PuntoDecimal);
    if (!numero)
        return ValorMixer::NoEsNumero;
    return *numero < 0 ? ValorMixer::Negativo : ValorMixer::Valido;
}

QString textoNegativo(CampoMixer campo)
{
    switch (campo) {
    case CampoMixer::Calibracion: return QStringLiteral("La calibracion del mixer no puede ser negativa.");
    case CampoMixer::PesoCon: return QStringLiteral("El peso conocido no puede ser negativo.");
    case CampoMixer::Tara: return QStringLiteral("La tara no puede ser negativa.");
    case CampoMixer::Nombre:
    case CampoMixer::DirCaja: break;
    }
    return {};
}

}  // namespace forrax::exchange

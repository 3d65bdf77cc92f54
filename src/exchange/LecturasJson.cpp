#include "exchange/LecturasJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QHash>
#include <QRegularExpression>

#include "platform/base/AppError.h"
#include "util/Json.h"

namespace forrax::exchange {

namespace {

// The number the old platform gave a value that does not fit its type.
constexpr int kTiposNoCoinciden = 13;

// Bounds no farm reaches, which keep every value inside its column: the text columns
// of the recording tables hold 255 characters (the position too, though its column
// holds more), the whole numbers are 32-bit, and no load, unload or herd comes near a
// million kilograms or heads, so sums and kilograms of components stay in range too.
constexpr qsizetype kLargoMaximo = 255;
constexpr double kMagnitudMaxima = 1e6;

// A value shown in a message: a long one is cut, since it can be megabytes.
QString muestra(const QString& valor)
{
    constexpr qsizetype kMostrados = 40;
    return valor.size() <= kMostrados ? valor : valor.left(kMostrados) + QStringLiteral("…");
}

[[noreturn]] void valorInvalido(const QString& clave, const QString& valor)
{
    throw AppError(kTiposNoCoinciden,
                   QStringLiteral("El dato %1 recibido (%2) no es válido").arg(clave, muestra(valor)));
}

[[noreturn]] void fueraDeRango(const QString& clave, const QString& valor)
{
    throw AppError(kTiposNoCoinciden,
                   QStringLiteral("El dato %1 recibido (%2) está fuera del rango admitido").arg(clave, muestra(valor)));
}

bool esCaracterDeTexto(QChar c)
{
    return (c.category() != QChar::Other_Control || c == u'\t' || c == u'\r' || c == u'\n') &&
           c != QChar::ReplacementCharacter;
}

// A text as recorded: at most the column's length, and only characters of text. A NUL
// or another control character (the bytes the Windows code page leaves undefined
// arrive as such) and the mark of bytes that could not be decoded are refused.
QString texto(const FilaNube& fila, const QString& clave)
{
    const QString t = fila.value(clave);
    if (t.size() > kLargoMaximo)
        throw AppError(kTiposNoCoinciden, QStringLiteral("El dato %1 recibido tiene %2 caracteres; admite hasta %3")
                                              .arg(clave)
                                              .arg(t.size())
                                              .arg(kLargoMaximo));
    if (!std::all_of(t.cbegin(), t.cend(), esCaracterDeTexto))
        throw AppError(kTiposNoCoinciden, QStringLiteral("El dato %1 recibido (%2) trae caracteres que no son texto")
                                              .arg(clave, muestra(t)));
    return t;
}

// A number written with a point; no value counts as 0. One that is not finite is
// refused, and one beyond the bound too.
double numero(const FilaNube& fila, const QString& clave)
{
    const QString t = fila.value(clave).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        valorInvalido(clave, t);
    if (std::abs(n) > kMagnitudMaxima)
        fueraDeRango(clave, t);
    return n;
}

// A whole number of a 32-bit column: a fraction, or a value beyond the column, is
// refused rather than cut.
qint64 entero(const FilaNube& fila, const QString& clave)
{
    const QString t = fila.value(clave).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok || !std::isfinite(n) || n != std::trunc(n))
        valorInvalido(clave, t);
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        fueraDeRango(clave, t);
    return qint64(n);
}

// The whole number a text begins with, 0 when none, as the shift and the prescription
// have always been read ("2 tarde" is shift 2); one beyond 32 bits is refused.
qint64 enteroInicial(const FilaNube& fila, const QString& clave)
{
    const QString t = fila.value(clave).trimmed();
    int fin = 0;
    while (fin < t.size() && ((t[fin] >= u'0' && t[fin] <= u'9') || (fin == 0 && (t[0] == u'-' || t[0] == u'+'))))
        ++fin;
    const QString cifras = t.left(fin);
    bool ok = false;
    const qint32 n = cifras.toInt(&ok);
    if (!ok && cifras.size() > 1)
        fueraDeRango(clave, t);
    return n;
}

QDate fecha(const FilaNube& fila)
{
    const QString clave = QStringLiteral("fecha");
    const QString t = fila.value(clave).trimmed();
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy/MM/dd")}) {
        const QDate d = QDate::fromString(t.left(formato.size()), formato);
        if (d.isValid())
            return d;
    }
    valorInvalido(clave, t);
}

// The time of a load or unload, alone or after the day; none recorded is midnight.
QTime hora(const FilaNube& fila)
{
    const QString clave = QStringLiteral("hora");
    const QString t = fila.value(clave).trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    const QString soloHora = t.section(QRegularExpression(QStringLiteral("[ T]")), -1);
    for (const QString& formato : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime h = QTime::fromString(soloHora, formato);
        if (h.isValid())
            return h;
    }
    valorInvalido(clave, t);
}

// The top-level arrays of a text one after the other, each as a view of the text;
// brackets inside strings do not count.
QList<QStringView> arreglos(QStringView respuesta)
{
    QList<QStringView> partes;
    int profundidad = 0;
    qsizetype inicio = -1;
    util::CadenasJson cadenas;
    for (qsizetype i = 0; i < respuesta.size(); ++i) {
        const QChar c = respuesta[i];
        if (!cadenas.fuera(c))
            continue;
        if (c == u'[') {
            if (profundidad++ == 0)
                inicio = i;
        } else if (c == u']' && profundidad > 0) {
            if (--profundidad == 0)
                partes << respuesta.sliced(inicio, i - inicio + 1);
        }
    }
    if (profundidad != 0 || cadenas.dentro())
        throw AppError(kTiposNoCoinciden, QStringLiteral("La respuesta de la tablet está incompleta"));
    return partes;
}

// The rows of one array of the reply.
QVector<FilaNube> filasDeArreglo(QStringView arreglo)
{
    const util::JsonValor lista = util::Leer_JSON(arreglo);
    if (!lista.esLista() || !util::Errores_JSON().isEmpty())
        throw AppError(kTiposNoCoinciden, QStringLiteral("La respuesta de la tablet no se puede leer: %1")
                                              .arg(util::Errores_JSON().trimmed()));
    QVector<FilaNube> filas;
    for (const util::JsonValor& v : lista.lista()) {
        if (!v.esObjeto())
            throw AppError(kTiposNoCoinciden, QStringLiteral("La respuesta de la tablet trae una fila que no es un objeto"));
        filas << filaDeJson(v);
    }
    return filas;
}

}  // namespace

ViajeLeido viajeDeFila(const FilaNube& f)
{
    return {.id = entero(f, QStringLiteral("id_viaje")), .turno = int(enteroInicial(f, QStringLiteral("turno"))),
            .idReceta = entero(f, QStringLiteral("id_receta")), .desReceta = texto(f, QStringLiteral("des_receta")),
            .fecha = fecha(f), .cabTot = numero(f, QStringLiteral("cab_tot")),
            .kgTotSug = numero(f, QStringLiteral("kg_tot_sug")), .kgTotReal = numero(f, QStringLiteral("kg_tot_real")),
            .idPrg = entero(f, QStringLiteral("id_prg")), .idPres = enteroInicial(f, QStringLiteral("id_pres"))};
}

CargaLeida cargaDeFila(const FilaNube& f)
{
    return {.idAlimento = entero(f, QStringLiteral("id_alim")), .descripcion = texto(f, QStringLiteral("des_alim")),
            .kgSug = numero(f, QStringLiteral("kg_sug")), .kgReal = numero(f, QStringLiteral("kg_real")),
            .hora = hora(f), .operario = entero(f, QStringLiteral("operario")),
            .idTablet = texto(f, QStringLiteral("id_tablet")), .nomTablet = texto(f, QStringLiteral("nom_tablet")),
            .estado = texto(f, QStringLiteral("suceso"))};
}

DescargaLeida descargaDeFila(const FilaNube& f)
{
    return {.idRodeo = entero(f, QStringLiteral("id_rodeo")), .descripcion = texto(f, QStringLiteral("nom_rodeo")),
            .cabezas = numero(f, QStringLiteral("cabezas")), .categoria = entero(f, QStringLiteral("categoria")),
            .actividad = entero(f, QStringLiteral("actividad")), .corral = entero(f, QStringLiteral("corral")),
            .kgSug = numero(f, QStringLiteral("kg_sug")), .kgReal = numero(f, QStringLiteral("kg_real")),
            .hora = hora(f), .operario = entero(f, QStringLiteral("operario")),
            .idTablet = texto(f, QStringLiteral("id_tablet")), .nomTablet = texto(f, QStringLiteral("nom_tablet")),
            .gps = texto(f, QStringLiteral("gps")), .estado = texto(f, QStringLiteral("suceso")),
            .sinCabezas = f.value(QStringLiteral("cabezas")).trimmed().isEmpty()};
}

QVector<ViajeLeido> leerViajesTableta(const QString& respuesta)
{
    const QList<QStringView> partes = arreglos(respuesta);
    if (partes.isEmpty())
        return {};
    // Any other count would read one list as another: loads as unloads of herd 0.
    if (partes.size() != 3)
        throw AppError(kTiposNoCoinciden, QStringLiteral("La respuesta de la tablet trae %1 listas en lugar de tres "
                                                         "(viajes, cargas y descargas)")
                                              .arg(partes.size()));
    QVector<QVector<FilaNube>> listas;
    for (const QStringView parte : partes)
        listas << filasDeArreglo(parte);
    QVector<ViajeLeido> viajes;
    QHash<qint64, int> porId;
    for (const FilaNube& fila : listas[0]) {
        const ViajeLeido v = viajeDeFila(fila);
        if (!porId.contains(v.id))
            porId.insert(v.id, viajes.size());
        viajes << v;
    }
    const QString idViaje = QStringLiteral("id_viaje");
    for (const FilaNube& fila : listas[1])
        if (const auto i = porId.constFind(entero(fila, idViaje)); i != porId.constEnd())
            viajes[*i].cargas << cargaDeFila(fila);
    for (const FilaNube& fila : listas[2])
        if (const auto i = porId.constFind(entero(fila, idViaje)); i != porId.constEnd())
            viajes[*i].descargas << descargaDeFila(fila);
    return viajes;
}

}  // namespace forrax::exchange

#include "exchange/LecturasJson.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/base/AppError.h"
#include "util/Json.h"

namespace forrax::exchange {

namespace {

// The number the old platform gave a value that does not fit its type.
constexpr int kTiposNoCoinciden = 13;

[[noreturn]] void valorInvalido(const QString& clave, const QString& valor)
{
    throw AppError(kTiposNoCoinciden, QStringLiteral("El dato %1 recibido (%2) no es válido").arg(clave, valor));
}

// A number written with a point; no value counts as 0.
double numero(const FilaNube& fila, const QString& clave)
{
    const QString t = fila.value(clave).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        valorInvalido(clave, fila.value(clave));
    return n;
}

qint64 entero(const FilaNube& fila, const QString& clave)
{
    return qint64(numero(fila, clave));
}

// The whole number a text begins with, 0 when none, as the shift and the prescription
// have always been read ("2 tarde" is shift 2).
qint64 enteroInicial(const FilaNube& fila, const QString& clave)
{
    const QString t = fila.value(clave).trimmed();
    int fin = 0;
    while (fin < t.size() && (t[fin].isDigit() || (fin == 0 && (t[0] == u'-' || t[0] == u'+'))))
        ++fin;
    return t.left(fin).toLongLong();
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

// The top-level arrays of a text one after the other, each as its own text; brackets
// inside strings do not count.
QStringList arreglos(const QString& texto)
{
    QStringList partes;
    int profundidad = 0;
    int inicio = -1;
    bool enCadena = false;
    bool escape = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (enCadena) {
            if (escape)
                escape = false;
            else if (c == u'\\')
                escape = true;
            else if (c == u'"')
                enCadena = false;
        } else if (c == u'"') {
            enCadena = true;
        } else if (c == u'[') {
            if (profundidad++ == 0)
                inicio = i;
        } else if (c == u']' && profundidad > 0) {
            if (--profundidad == 0)
                partes << texto.mid(inicio, i - inicio + 1);
        }
    }
    if (profundidad != 0 || enCadena)
        throw AppError(kTiposNoCoinciden, QStringLiteral("La respuesta de la tablet está incompleta"));
    return partes;
}

// The rows of one array of the reply.
QVector<FilaNube> filasDeArreglo(const QString& texto)
{
    const util::JsonValor lista = util::Leer_JSON(texto);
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
            .idReceta = entero(f, QStringLiteral("id_receta")), .desReceta = f.value(QStringLiteral("des_receta")),
            .fecha = fecha(f), .cabTot = numero(f, QStringLiteral("cab_tot")),
            .kgTotSug = numero(f, QStringLiteral("kg_tot_sug")), .kgTotReal = numero(f, QStringLiteral("kg_tot_real")),
            .idPrg = entero(f, QStringLiteral("id_prg")), .idPres = enteroInicial(f, QStringLiteral("id_pres"))};
}

CargaLeida cargaDeFila(const FilaNube& f)
{
    return {.idAlimento = entero(f, QStringLiteral("id_alim")), .descripcion = f.value(QStringLiteral("des_alim")),
            .kgSug = numero(f, QStringLiteral("kg_sug")), .kgReal = numero(f, QStringLiteral("kg_real")),
            .hora = hora(f), .operario = entero(f, QStringLiteral("operario")),
            .idTablet = f.value(QStringLiteral("id_tablet")), .nomTablet = f.value(QStringLiteral("nom_tablet")),
            .estado = f.value(QStringLiteral("suceso"))};
}

DescargaLeida descargaDeFila(const FilaNube& f)
{
    return {.idRodeo = entero(f, QStringLiteral("id_rodeo")), .descripcion = f.value(QStringLiteral("nom_rodeo")),
            .cabezas = numero(f, QStringLiteral("cabezas")), .categoria = entero(f, QStringLiteral("categoria")),
            .actividad = entero(f, QStringLiteral("actividad")), .corral = entero(f, QStringLiteral("corral")),
            .kgSug = numero(f, QStringLiteral("kg_sug")), .kgReal = numero(f, QStringLiteral("kg_real")),
            .hora = hora(f), .operario = entero(f, QStringLiteral("operario")),
            .idTablet = f.value(QStringLiteral("id_tablet")), .nomTablet = f.value(QStringLiteral("nom_tablet")),
            .gps = f.value(QStringLiteral("gps")), .estado = f.value(QStringLiteral("suceso"))};
}

QVector<ViajeLeido> leerViajesTableta(const QString& respuesta)
{
    const QStringList partes = arreglos(respuesta);
    QVector<QVector<FilaNube>> listas;
    for (const QString& parte : partes.mid(0, 3))
        listas << filasDeArreglo(parte);
    listas.resize(3);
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

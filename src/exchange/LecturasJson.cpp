#include "exchange/LecturasJson.h"

#include <QHash>

#include "platform/base/AppError.h"
#include "util/Json.h"

namespace forrax::exchange {

namespace {

// The number the old platform gave a value that does not fit its type.
constexpr int kTiposNoCoinciden = 13;

[[noreturn]] void valorInvalido(const QString& clave, const util::JsonValor& valor)
{
    throw AppError(kTiposNoCoinciden, QStringLiteral("El dato %1 recibido (%2) no es válido").arg(clave, valor.texto()));
}

// A number given as a JSON number or as text with a point; no value counts as 0.
double numero(const util::JsonValor& fila, const QString& clave)
{
    const util::JsonValor& v = fila.Item(clave);
    if (v.tipo() == util::JsonValor::Tipo::Numero)
        return v.numero();
    if (v.esVacio() || v.esNulo() || v.texto().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double n = v.texto().trimmed().toDouble(&ok);
    if (!ok)
        valorInvalido(clave, v);
    return n;
}

qint64 entero(const util::JsonValor& fila, const QString& clave)
{
    return qint64(numero(fila, clave));
}

QString texto(const util::JsonValor& fila, const QString& clave)
{
    const util::JsonValor& v = fila.Item(clave);
    if (v.tipo() == util::JsonValor::Tipo::Numero)
        return QString::number(v.numero(), 'g', 15);
    return v.texto();
}

// The shift as the tablet writes it: the number its text begins with, 0 when none.
int turno(const util::JsonValor& fila)
{
    const util::JsonValor& v = fila.Item(QStringLiteral("turno"));
    if (v.tipo() == util::JsonValor::Tipo::Numero)
        return int(v.numero());
    const QString t = v.texto().trimmed();
    int fin = 0;
    while (fin < t.size() && (t[fin].isDigit() || (fin == 0 && (t[0] == u'-' || t[0] == u'+'))))
        ++fin;
    return t.left(fin).toInt();
}

QDate fecha(const util::JsonValor& fila)
{
    const QString clave = QStringLiteral("fecha");
    const QString t = fila.Item(clave).texto().trimmed();
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy/MM/dd")}) {
        const QDate d = QDate::fromString(t.left(formato.size()), formato);
        if (d.isValid())
            return d;
    }
    valorInvalido(clave, fila.Item(clave));
}

// The time of a load or unload, alone or after the day; none recorded is midnight.
QTime hora(const util::JsonValor& fila)
{
    const QString clave = QStringLiteral("hora");
    QString t = fila.Item(clave).texto().trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    t = t.section(u' ', -1);
    for (const QString& formato : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime h = QTime::fromString(t, formato);
        if (h.isValid())
            return h;
    }
    valorInvalido(clave, fila.Item(clave));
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

util::JsonValor arreglo(const QString& texto)
{
    const util::JsonValor lista = util::Leer_JSON(texto);
    if (!lista.esLista() || !util::Errores_JSON().isEmpty())
        throw AppError(kTiposNoCoinciden, QStringLiteral("La respuesta de la tablet no se puede leer: %1")
                                              .arg(util::Errores_JSON().trimmed()));
    return lista;
}

}  // namespace

ViajeLeido viajeDeJson(const util::JsonValor& f)
{
    return {.id = entero(f, QStringLiteral("id_viaje")), .turno = turno(f),
            .idReceta = entero(f, QStringLiteral("id_receta")), .desReceta = texto(f, QStringLiteral("des_receta")),
            .fecha = fecha(f), .cabTot = numero(f, QStringLiteral("cab_tot")),
            .kgTotSug = numero(f, QStringLiteral("kg_tot_sug")), .kgTotReal = numero(f, QStringLiteral("kg_tot_real")),
            .idPrg = entero(f, QStringLiteral("id_prg")), .idPres = entero(f, QStringLiteral("id_pres"))};
}

CargaLeida cargaDeJson(const util::JsonValor& f)
{
    return {.idAlimento = entero(f, QStringLiteral("id_alim")), .descripcion = texto(f, QStringLiteral("des_alim")),
            .kgSug = numero(f, QStringLiteral("kg_sug")), .kgReal = numero(f, QStringLiteral("kg_real")),
            .hora = hora(f), .operario = entero(f, QStringLiteral("operario")),
            .idTablet = texto(f, QStringLiteral("id_tablet")), .nomTablet = texto(f, QStringLiteral("nom_tablet")),
            .estado = texto(f, QStringLiteral("suceso"))};
}

DescargaLeida descargaDeJson(const util::JsonValor& f)
{
    return {.idRodeo = entero(f, QStringLiteral("id_rodeo")), .descripcion = texto(f, QStringLiteral("nom_rodeo")),
            .cabezas = numero(f, QStringLiteral("cabezas")), .categoria = entero(f, QStringLiteral("categoria")),
            .actividad = entero(f, QStringLiteral("actividad")), .corral = entero(f, QStringLiteral("corral")),
            .kgSug = numero(f, QStringLiteral("kg_sug")), .kgReal = numero(f, QStringLiteral("kg_real")),
            .hora = hora(f), .operario = entero(f, QStringLiteral("operario")),
            .idTablet = texto(f, QStringLiteral("id_tablet")), .nomTablet = texto(f, QStringLiteral("nom_tablet")),
            .gps = texto(f, QStringLiteral("gps")), .estado = texto(f, QStringLiteral("suceso"))};
}

QVector<ViajeLeido> leerViajesTableta(const QString& respuesta)
{
    const QStringList partes = arreglos(respuesta);
    QVector<util::JsonValor> listas;
    for (const QString& parte : partes.mid(0, 3))
        listas << arreglo(parte);
    listas.resize(3);
    QVector<ViajeLeido> viajes;
    QHash<qint64, int> porId;
    for (const util::JsonValor& fila : listas[0].lista()) {
        const ViajeLeido v = viajeDeJson(fila);
        if (!porId.contains(v.id))
            porId.insert(v.id, viajes.size());
        viajes << v;
    }
    const QString idViaje = QStringLiteral("id_viaje");
    for (const util::JsonValor& fila : listas[1].lista())
        if (const auto i = porId.constFind(entero(fila, idViaje)); i != porId.constEnd())
            viajes[*i].cargas << cargaDeJson(fila);
    for (const util::JsonValor& fila : listas[2].lista())
        if (const auto i = porId.constFind(entero(fila, idViaje)); i != porId.constEnd())
            viajes[*i].descargas << descargaDeJson(fila);
    return viajes;
}

}  // namespace forrax::exchange

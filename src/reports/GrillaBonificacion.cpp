/*
 * Turns the operators' scored results into grid rows, each cell pairing a value with its text.
 * filasBonificacion first labels the operators, then has agregarTipo append the loads and the
 * unloads of each one. A call appends four rows, so an operator takes eight and three operators
 * give 24. The cells and titulosBonificacion both follow the order of col_bonificacion, so a
 * column moved in one must move in all three.
 */
#include "reports/GrillaBonificacion.h"

#include <QHash>

#include "core/Formato.h"
#include "core/FormatoTipos.h"

namespace forrax::reports {

namespace {

Celda texto(const QString& t)
{
    return {t, t};
}

// The value stays a bare number while the text gets two decimals and the sign: 25 reads "25,00%".
Celda porcentaje(double p)
{
    return {p, core::formatoNumero(p, 2) + QLatin1Char('%')};
}

void agregarTipo(QVector<QVector<Celda>>& filas, const QString& operario, const QString& tipo, int viajes,
                 const Conteo& conteo, const Importes& importes)
{
    using namespace col_bonificacion;
    // A share of nothing is 0 %, never a division by no events.
    const double todo = conteo.total() > 0 ? 100 : 0;
    // The last cell is left empty: only the class rows carry a price, so a sum of the column
    // counts each amount once.
    filas.append({texto(operario), texto(tipo), {viajes, QString::number(viajes)},
                  texto(QString::number(viajes) + QStringLiteral(" Viajes")), porcentaje(todo), {}});
    for (const Clase c : {Clase::Bien, Clase::Regular, Clase::Mal}) {
        const double precio = importeDeClase(conteo, importes, c);
        filas.append({texto(operario), texto(tipo), {conteo.de(c), QString::number(conteo.de(c))},
                      texto(nombreClase(c)), porcentaje(proporcion(conteo, c)), {precio, core::formatoPesos(precio)}});
    }
}

}  // namespace

QStringList titulosBonificacion()
{
    return {QStringLiteral("OPERARIO"), QStringLiteral("CARGA/DESCARGA"), QStringLiteral("CANTIDAD"),
            QStringLiteral("DESCRIPCION"), QStringLiteral("PROP %"), QStringLiteral("PRECIO")};
}

// Counts the names first and labels afterwards: ids 4 and 9, both named Gomez, give "Gomez (4)"
// and "Gomez (9)". Repeats are judged within the list passed, so lists with different operators
// can label the same one differently.
QStringList rotulosOperarios(const QVector<OperarioBonificacion>& operarios)
{
    QHash<QString, int> veces;
    for (const OperarioBonificacion& o : operarios)
        ++veces[o.nombre];
    QStringList rotulos;
    for (const OperarioBonificacion& o : operarios)
        rotulos << (veces.value(o.nombre) > 1 ? QStringLiteral("%1 (%2)").arg(o.nombre).arg(o.id) : o.nombre);
    return rotulos;
}

QStringList rotulosOperarios(const QVector<ResultadoOperario>& resultado)
{
    QVector<OperarioBonificacion> operarios;
    for (const ResultadoOperario& r : resultado)
        operarios << r.operario;
    return rotulosOperarios(operarios);
}

QVector<QVector<Celda>> filasBonificacion(const QVector<ResultadoOperario>& resultado,
                                          const ImportesBonificacion& importes)
{
    const QStringList rotulos = rotulosOperarios(resultado);
    QVector<QVector<Celda>> filas;
    for (int i = 0; i < resultado.size(); ++i) {
        const ResultadoOperario& r = resultado[i];
        agregarTipo(filas, rotulos[i], QStringLiteral("Cargas"), r.viajesCarga, r.cargas, importes.cargas);
        agregarTipo(filas, rotulos[i], QStringLiteral("Descargas"), r.viajesDescarga, r.descargas,
                    importes.descargas);
    }
    return filas;
}

}  // namespace forrax::reports

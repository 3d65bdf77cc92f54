/*
 * Changes the rows of a composition in memory, in the order they are shown; storing them is left
 * to the caller. Only elegirAlimento uses the connection, to look up and price a feed. Adding,
 * removing or moving a row ends in renumerar, which keeps `orden` equal to the position plus one.
 */
#include "feeds/EdicionComposicion.h"

#include <utility>

namespace forrax::feeds {

namespace {

void renumerar(QVector<FilaDetalle>& filas)
{
    for (int i = 0; i < filas.size(); ++i)
        filas[i].orden = i + 1;
}

// The range check also covers the ends: moving row 0 up asks for place -1, so nothing changes and
// 0 comes back.
int mover(QVector<FilaDetalle>& filas, int fila, int destino)
{
    if (fila < 0 || fila >= filas.size() || destino < 0 || destino >= filas.size())
        return fila;
    std::swap(filas[fila], filas[destino]);
    renumerar(filas);
    return destino;
}

}  // namespace

QVector<FilaDetalle> composicionNueva()
{
    QVector<FilaDetalle> filas(1);
    renumerar(filas);
    return filas;
}

EleccionAlimento elegirAlimento(db::Conexion& conexion, QVector<FilaDetalle>& filas, int fila, qint64 idAlimento,
                                const QString& nombre, QVector<AppError>& fallas)
{
    FilaDetalle& f = filas[fila];
    for (int i = 0; i < filas.size(); ++i)
        if (i != fila && idAlimento != 0 && filas[i].idAlimento == idAlimento) {
            // Emptying the row resets its number too, so that is kept aside.
            const int orden = f.orden;
            f = FilaDetalle();
            f.orden = orden;
            return EleccionAlimento::Repetida;
        }
    f.idAlimento = idAlimento;
    f.nombre = nombre;
    const AlimentoBuscado alimento = Buscar_Ali(conexion, idAlimento);
    if (alimento.descripcion != nombre)
        return EleccionAlimento::Inexistente;
    preciarFila(conexion, f, fallas);
    f.materiaSeca = alimento.ms;
    return EleccionAlimento::Elegida;
}

void quitarFila(QVector<FilaDetalle>& filas, int fila)
{
    if (fila < 0 || fila >= filas.size())
        return;
    // Read before the removal, after which the index means another row. A missing Kg MS counts as
    // 0.
    const bool sinKgMs = filas[fila].kgMateriaSeca.value_or(0) == 0;
    filas.removeAt(fila);
    if (sinKgMs)
        proporcionesDesdeKgMs(filas);
    // The rows are added from the buttons of a row, so one always stays.
    if (filas.isEmpty())
        filas = composicionNueva();
    renumerar(filas);
}

void insertarFilaDebajo(QVector<FilaDetalle>& filas, int fila)
{
    filas.insert(qBound(0, fila + 1, int(filas.size())), FilaDetalle{});
    renumerar(filas);
}

int subirFila(QVector<FilaDetalle>& filas, int fila)
{
    return mover(filas, fila, fila - 1);
}

int bajarFila(QVector<FilaDetalle>& filas, int fila)
{
    return mover(filas, fila, fila + 1);
}

}  // namespace forrax::feeds

#pragma once

#include <QString>

namespace forrax::util {

// A row of an FTP listing: the entry's name, its small icon ("carpeta" or
// "archivo"), and the texts of the size and date columns.
struct FilaFtp {
    QString texto;
    QString icono;
    QString tamano;
    QString fecha;
};

// The list that shows what the FTP client lists and adds (columns "Archivos",
// "Tamaño", "Modificado"); the window that owns the list implements it.
class ClassFTPListView {
public:
    virtual ~ClassFTPListView() = default;

    virtual void limpiar() = 0;
    virtual void agregar(const FilaFtp& fila) = 0;
    virtual void seleccionarUltima() = 0;
    virtual void renombrarSeleccionada(const QString& texto) = 0;
    virtual void enfocar() = 0;
    // By the list's current sort column, ascending unless the user chose otherwise.
    virtual void ordenar() = 0;
};

}  // namespace forrax::util

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include "platform/ui/grid/Fila.h"

class QCollator;

namespace forrax::ui {

class Columna;
class ListaRegistros;
class Registro;

// A column of the sort or grouping order, with its direction.
struct ClaveOrden {
    std::shared_ptr<Columna> columna;
    bool ascendente = true;
};

// What a group row tells of the records under it (its total row left out), after its
// caption; empty for nothing.
using ResumenGrupo = std::function<QString(const QVector<const Registro*>& registros)>;

// What a populate applies to the records.
struct ReglasFilas {
    QVector<ClaveOrden> orden;
    QVector<ClaveOrden> grupos;
    QString filtro;               // a top-level record stays when this text occurs in it
    QVector<int> itemsDelFiltro;  // the items the filter looks at
    ResumenGrupo resumenGrupo;
};

// The displayed rows. A populate turns the records into a tree of rows (hidden
// records and the text filter left out, each level sorted stably by typed values,
// top-level records grouped by the typed value of each grouping column, groups in
// key order) and lists the rows whose ancestors are all expanded. Expanding or
// collapsing a row changes the list at once. Expansion, selection and the current
// row carry over a populate by record, and by group keys for group rows. The
// signals let a model follow the list.
class FilasGrilla : public QObject {
    Q_OBJECT
public:
    explicit FilasGrilla(QObject* parent = nullptr);
    ~FilasGrilla() override;

    void construir(const ListaRegistros& registros, const ReglasFilas& reglas);
    // Adds after the last row the rows of the records from `primero` on, appended to
    // the list since the last construir: a long list shows as it fills without being
    // built again. False, and nothing done, when the rows are sorted, grouped or
    // filtered, where new records may belong anywhere: build them again instead.
    bool anexar(const ListaRegistros& registros, int primero);

    int count() const { return int(mostradas_.size()); }
    Fila* at(int i) const { return i >= 0 && i < count() ? mostradas_[std::size_t(i)] : nullptr; }
    std::shared_ptr<Fila> compartida(int i) const;
    QVector<std::shared_ptr<Fila>> todas() const;
    // The top rows of the tree, collapsed ones' children included below them.
    const std::vector<std::shared_ptr<Fila>>& raices() const { return raices_; }

    QVector<std::shared_ptr<Fila>> seleccionadas() const;  // in display order
    void limpiarSeleccion();
    Fila* actual() const { return actual_.get(); }
    void fijarActual(Fila* fila);

    // What the user did in a view, recorded without signals.
    void marcarSeleccion(int indice, bool seleccionada);
    void marcarActual(int indice);

signals:
    void antesDeReconstruir();
    void reconstruidas();
    void antesDeInsertar(int primera, int cuantas);
    void insertadas();
    void antesDeQuitar(int primera, int cuantas);
    void quitadas();
    void seleccionFijada(int indice, bool seleccionada);
    void seleccionLimpiada();
    void actualFijada(int indice);
    // A record whose children come on demand is being expanded: the handler adds them.
    void hijosPedidos(Registro* registro);

private:
    friend class Fila;
    struct Contexto;

    void expandir(Fila* fila, bool expandir);
    void seleccionar(Fila* fila, bool seleccionada);

    void agrupar(const std::vector<std::shared_ptr<Registro>>& registros, int nivelGrupo,
                 const std::shared_ptr<Fila>& padre, const QString& ruta, int nivel,
                 std::vector<std::shared_ptr<Fila>>& destino, Contexto& ctx);
    std::shared_ptr<Fila> filaDe(const std::shared_ptr<Registro>& registro, const std::shared_ptr<Fila>& padre,
                                 int nivel, Contexto& ctx);
    void agregarHijos(const std::shared_ptr<Fila>& fila, Contexto& ctx);
    static void recorrer(const std::vector<std::shared_ptr<Fila>>& filas, const std::function<void(Fila&)>& f);
    void aplanar();
    void agregarMostrada(Fila* fila, std::vector<Fila*>& destino) const;
    void renumerarDesde(int posicion);
    void retirar();

    ReglasFilas reglas_;  // those of the last construir
    std::vector<std::shared_ptr<Fila>> raices_;
    std::vector<Fila*> mostradas_;
    QSet<QString> gruposPlegados_;  // groups start expanded
    std::shared_ptr<Fila> actual_;
};

}  // namespace forrax::ui

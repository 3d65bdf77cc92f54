#include "herds/FrmRodeos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "core/FiltroTeclasWidget.h"
#include "core/FiltrosTeclado.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/GrillaRodeos.h"
#include "herds/Rodeos.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::herds {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmRodeos"));

constexpr int kIconoQuitar = 1;
constexpr int kIconoInsertar = 2;

struct DefColumna {
    int item;
    const char* caption;
    int ancho;
    bool editable = false;
    bool derecha = false;
    bool visible = true;
};

void armarColumnas(ui::ReportGrid& g, std::initializer_list<DefColumna> columnas)
{
    g.clearColumns();
    g.clearRecords();
    for (const DefColumna& c : columnas) {
        ui::Columna* columna = g.addColumn(c.item, QString::fromUtf8(c.caption), c.ancho);
        columna->setEditable(c.editable);
        columna->setAlignment(c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        columna->setVisible(c.visible);
    }
}

void llenarOpciones(ui::Columna* columna, const QVector<Opcion>& opciones)
{
    columna->clearChoices();
    for (const Opcion& o : opciones)
        columna->addChoice(o.descripcion, o.id);
    columna->setDropDownButton(true);
}

// The id of the choice the cell now shows; 0 when the text is none of them.
qint64 idElegido(const ui::Columna* columna, const QString& texto)
{
    for (const ui::OpcionLista& o : columna->choices())
        if (o.caption == texto)
            return o.data.toLongLong();
    return 0;
}

QString nombreDe(const ui::Columna* columna, qint64 id)
{
    for (const ui::OpcionLista& o : columna->choices())
        if (o.data.toLongLong() == id)
            return o.caption;
    return QStringLiteral("Inexistente");
}

double numero(const ui::Registro* r, int item)
{
    return core::leerNumeroTecleado(r->item(item)->text()).value_or(0);
}

QString dos(double valor)
{
    return core::formatoNumero(valor, 2);
}

QVector<ui::Registro*> registros(const ui::ReportGrid& g)
{
    QVector<ui::Registro*> r;
    for (int i = 0; i < g.records().count(); ++i)
        r.push_back(g.records().at(i));
    return r;
}

}  // namespace

FrmRodeos::FrmRodeos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRodeos"));
    setWindowTitle(QStringLiteral("Rodeos"));
    armarVentana();
    conectar();
    resize(1200, 750);
    ui::sinBotonPorDefecto(this);
}

void FrmRodeos::armarVentana()
{
    FrHac = new QGroupBox(this);
    Report = new ui::ReportGrid(FrHac);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), FrHac);
    auto* lista = new QVBoxLayout(FrHac);
    lista->addWidget(Report, 1);
    lista->addWidget(CmdVer, 0, Qt::AlignRight);

    FR = new QGroupBox(this);
    TxtId = new QLineEdit(FR);
    core::aplicarSoloNumeros(TxtId);
    TxtDes = new QLineEdit(FR);
    CmbCat = new QComboBox(FR);
    CmbAct = new QComboBox(FR);
    CmbCorral = new QComboBox(FR);
    TxtCab = new QLineEdit(FR);
    core::aplicarSoloNumeros(TxtCab);
    txtProd = new QSpinBox(FR);
    txtProd->setRange(1, 32767);
    TxtConsu = new QLineEdit(FR);
    ChLec = new QCheckBox(QStringLiteral("Produce Leche"), FR);
    ChEnt = new QCheckBox(QStringLiteral("Entrega Leche"), FR);
    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Id Rodeo:"), TxtId);
    datos->addRow(QStringLiteral("Nombre del R.:"), TxtDes);
    datos->addRow(QStringLiteral("Categoria:"), CmbCat);
    datos->addRow(QStringLiteral("Actividad:"), CmbAct);
    datos->addRow(QStringLiteral("Corral:"), CmbCorral);
    datos->addRow(QStringLiteral("Cabezas:"), TxtCab);
    datos->addRow(QStringLiteral("Prioridad:"), txtProd);
    datos->addRow(QStringLiteral("ID al Importar:"), TxtConsu);
    datos->addRow(ChLec, ChEnt);
    auto* lecturas = new QGroupBox(QStringLiteral("Lectura de Comederos"), FR);
    ReportA = new ui::ReportGrid(lecturas);
    (new QVBoxLayout(lecturas))->addWidget(ReportA);
    auto* dist = new QGroupBox(QStringLiteral("Distribucion para el rodeo seleccionado"), FR);
    ReportDist = new ui::ReportGrid(dist);
    (new QVBoxLayout(dist))->addWidget(ReportDist);
    auto* registro = new QVBoxLayout(FR);
    registro->addLayout(datos);
    registro->addWidget(lecturas, 1);
    registro->addWidget(dist, 2);

    cmdagregar = new QPushButton(QStringLiteral("Agregar"), this);
    cmdborrar = new QPushButton(QStringLiteral("Eliminar"), this);
    CmdModificar = new QPushButton(QStringLiteral("Modificar"), this);
    CmdReut = new QPushButton(QStringLiteral("Reutilizar"), this);
    cmdgrabar = new QPushButton(QStringLiteral("Grabar"), this);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    auto* paneles = new QHBoxLayout;
    paneles->addWidget(FrHac, 1);
    paneles->addWidget(FR, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(paneles, 1);
    capa->addLayout(ui::filaBotones({cmdagregar, cmdborrar, CmdModificar, CmdReut, cmdgrabar, cmdcancelar}, {cmdsalir}));

    const QVector<QIcon> iconos{style()->standardIcon(QStyle::SP_TrashIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    for (ui::ReportGrid* g : {Report, ReportA, ReportDist}) {
        g->applyStandardLook();
        g->setIcons(iconos);
        g->setAllowEdit(true);
    }
    Report->setMultipleSelection(true);
}

void FrmRodeos::conectar()
{
    connect(CmdVer, &QPushButton::clicked, this, &FrmRodeos::Cargar_Datos);
    connect(Report, &ui::ReportGrid::selectionChanged, this, &FrmRodeos::mostrarSeleccionado);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, &FrmRodeos::CmdModificar_Click);
    connect(Report, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& v) { Report_ValueChanging(f, c, v); });
    connect(ReportA, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& v) { ReportA_ValueChanging(f, c, v); });
    connect(ReportDist, &ui::ReportGrid::valueChanging, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, ui::CambioValor& v) { ReportDist_ValueChanging(f, c, v); });
    connect(ReportDist, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* f, ui::Columna* c, ui::Item*, int) { ReportDist_ItemButtonClick(f, c); });
    connect(CmbCat, &QComboBox::activated, this, [this] { IdCategoria = CmbCat->currentData().toInt(); });
    connect(CmbAct, &QComboBox::activated, this, [this] {
        IdActividad = CmbAct->currentData().toInt();
        Cargar_Corral();
    });
    connect(CmbCorral, &QComboBox::activated, this, [this] { IdCorral = CmbCorral->currentData().toInt(); });
    connect(TxtCab, &QLineEdit::textEdited, this, &FrmRodeos::Calcular_Distribucion);
    connect(TxtConsu, &QLineEdit::editingFinished, this, [this] { TxtConsu->setText(TxtConsu->text().toUpper()); });
    connect(ChLec, &QCheckBox::clicked, this, [this](bool produce) {
        ChEnt->setChecked(false);
        ChEnt->setEnabled(produce);
    });
    connect(cmdagregar, &QPushButton::clicked, this, &FrmRodeos::cmdAgregar_Click);
    connect(CmdModificar, &QPushButton::clicked, this, &FrmRodeos::CmdModificar_Click);
    connect(CmdReut, &QPushButton::clicked, this, &FrmRodeos::CmdReut_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, &FrmRodeos::cmdcancelar_Click);
    connect(cmdborrar, &QPushButton::clicked, this, &FrmRodeos::cmdBorrar_Click);
    connect(cmdgrabar, &QPushButton::clicked, this, &FrmRodeos::CmdGrabar_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmRodeos::Form_Load()
{
    Modo.clear();
    editando(false);
    Cargar_Categorias();
    Cargar_Actividad();
    Cargar_Datos();
    botones(true, false, false, false);
}

void FrmRodeos::botones(bool agregar, bool grabar, bool cancelar, bool modificarYEliminar)
{
    cmdagregar->setEnabled(agregar);
    cmdgrabar->setEnabled(grabar);
    cmdcancelar->setEnabled(cancelar);
    CmdModificar->setEnabled(modificarYEliminar);
    CmdReut->setEnabled(modificarYEliminar);
    cmdborrar->setEnabled(modificarYEliminar);
}

void FrmRodeos::editando(bool si)
{
    FrHac->setEnabled(!si);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtId, TxtDes, CmbCat, CmbAct, CmbCorral, TxtCab, txtProd, TxtConsu,
                                                      ChLec, ChEnt, ReportA, ReportDist})
        w->setEnabled(si);
    ChEnt->setEnabled(si && ChLec->isChecked());
}

void FrmRodeos::Cargar_Datos()
{
    armarColumnas(*Report, {{col_rodeos::Id, "ID", 30},
                            {col_rodeos::Nombre, "Nombre del Rodeo", 100},
                            {col_rodeos::Categoria, "Categoria", 100},
                            {col_rodeos::Actividad, "Actividad", 100, false, false, false},
                            {col_rodeos::Corral, "Corral", 100},
                            {col_rodeos::Cabezas, "Cabezas Actuales", 50, true, true},
                            {col_rodeos::Prioridad, "Prioridad de Descarga", 30, true, true},
                            {col_rodeos::Codigo, "Codigo para exportar", 50, false, true, false},
                            {col_rodeos::Produce, "Produce", 40, false, false, false},
                            {col_rodeos::Entrega, "Entrega", 40, false, false, false},
                            {col_rodeos::IdCat, "id cat", 0, false, true, false},
                            {col_rodeos::IdAct, "id act", 0, false, true, false},
                            {col_rodeos::IdCorr, "id corr", 0, false, true, false}});
    QVector<RodeoListado> rodeos;
    try {
        const ui::WaitCursor cursor;
        rodeos = herds::Cargar_Datos(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Datos"), QStringLiteral("Error en Cargar_Datos "));
    }
    const auto siNo = [](bool b) { return b ? QStringLiteral("SI") : QStringLiteral("NO"); };
    for (const RodeoListado& r : rodeos)
        Report->records().add()->addItems({r.id, r.descripcion, r.categoria, r.actividad, r.corral,
                                           core::formatoNumero(double(r.cabezas), 0), QString::number(r.prioridad),
                                           r.consumo, siNo(r.produceLeche), siNo(r.entrega), r.idCategoria, r.idActividad,
                                           r.idCorral});
    Report->addGroupColumn(Report->column(col_rodeos::Actividad), true);
    Report->populate();
}

void FrmRodeos::llenarCombo(QComboBox* combo, const QVector<Opcion>& opciones, const QString& vacio)
{
    combo->clear();
    for (const Opcion& o : opciones)
        combo->addItem(o.descripcion, o.id);
    combo->setEditable(true);
    combo->setCurrentIndex(-1);
    combo->setEditText(opciones.isEmpty() ? vacio : QStringLiteral("Seleccione..."));
}

void FrmRodeos::Cargar_Categorias()
{
    llenarCombo(CmbCat, categorias(core::conexion()), QStringLiteral("No Existen Categorias"));
}

void FrmRodeos::Cargar_Actividad()
{
    llenarCombo(CmbAct, actividades(core::conexion()), QStringLiteral("No Existen Actividades"));
}

void FrmRodeos::Cargar_Corral()
{
    llenarCombo(CmbCorral, corrales(core::conexion(), IdActividad),
                QStringLiteral("No Existen Corrales para esta Actividades"));
}

void FrmRodeos::mostrarSeleccionado()
{
    if (Report->records().count() == 0) {
        botones(true, false, false, false);
        return;
    }
    if (!Mostrar_Rodeo())
        return;
    Cargar_Escenarios();
    Cargar_Recetas();
    Cargar_Distribucion();
}

bool FrmRodeos::Mostrar_Rodeo()
{
    const ui::Registro* r = nullptr;
    for (const auto& fila : Report->selectedRows())
        if (!fila->isGroupRow()) {
            r = fila->record();
            break;
        }
    if (!r)
        return false;
    IdRodeo = r->item(col_rodeos::Id)->text();
    TxtId->setText(IdRodeo);
    TxtDes->setText(r->item(col_rodeos::Nombre)->text());
    IdCategoria = r->item(col_rodeos::IdCat)->value().toInt();
    IdActividad = r->item(col_rodeos::IdAct)->value().toInt();
    IdCorral = r->item(col_rodeos::IdCorr)->value().toInt();
    CmbCat->setCurrentIndex(CmbCat->findData(IdCategoria));
    CmbCat->setEditText(r->item(col_rodeos::Categoria)->text());
    CmbAct->setCurrentIndex(CmbAct->findData(IdActividad));
    CmbAct->setEditText(r->item(col_rodeos::Actividad)->text());
    Cargar_Corral();
    CmbCorral->setCurrentIndex(CmbCorral->findData(IdCorral));
    CmbCorral->setEditText(r->item(col_rodeos::Corral)->text());
    TxtCab->setText(QString::number(qint64(numero(r, col_rodeos::Cabezas))));
    txtProd->setValue(r->item(col_rodeos::Prioridad)->text().toInt());
    TxtConsu->setText(r->item(col_rodeos::Codigo)->text());
    ChLec->setChecked(r->item(col_rodeos::Produce)->text() == QLatin1String("SI"));
    ChEnt->setChecked(r->item(col_rodeos::Entrega)->text() == QLatin1String("SI"));
    botones(true, false, true, true);
    return true;
}

void FrmRodeos::armarLecturas()
{
    armarColumnas(*ReportA, {{0, "cor", 30, false, false, false},
                             {col_lecturas::Escenario, "Escenario", 80, true},
                             {col_lecturas::KgCab, "KgMS/Cab", 50, true, true},
                             {col_lecturas::Lectura, "Lectura", 50, true, true},
                             {col_lecturas::Final, "KgMS/Cab/Final", 50, false, true},
                             {col_lecturas::IdEscenario, "", 20, false, true, false}});
    llenarOpciones(ReportA->column(col_lecturas::Escenario), escenarios(core::conexion()));
}

void FrmRodeos::agregarLectura(const LecturaRodeo& l)
{
    ReportA->records().add()->addItems({IdRodeo, nombreDe(ReportA->column(col_lecturas::Escenario), l.escenario),
                                        dos(l.kgcab), dos(l.porc), dos(kgFinal(l)), l.escenario});
}

void FrmRodeos::Cargar_Escenarios()
{
    try {
        armarLecturas();
        QVector<LecturaRodeo> l = lecturasDe(core::conexion(), IdRodeo);
        // A herd without readings starts with scenario 1 at the full reading.
        if (l.isEmpty())
            l.push_back({1, 0, 100});
        for (const LecturaRodeo& lectura : l)
            agregarLectura(lectura);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Escenarios"), QStringLiteral("Error en Cargar_Escenarios "));
    }
    ReportA->populate();
}

QVector<LecturaRodeo> FrmRodeos::lecturas() const
{
    QVector<LecturaRodeo> l;
    for (const ui::Registro* r : registros(*ReportA)) {
        const qint64 escenario = r->item(col_lecturas::IdEscenario)->value().toLongLong();
        if (escenario != 0)
            l.push_back({escenario, numero(r, col_lecturas::KgCab), numero(r, col_lecturas::Lectura)});
    }
    return l;
}

void FrmRodeos::ReportA_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    const QString texto = cambio.newValue.toString();
    if (columna->itemIndex() == col_lecturas::Escenario) {
        const qint64 id = idElegido(columna, texto);
        if (id == 0)
            return;
        // The scenario the row already shows is no duplicate of itself.
        for (const ui::Registro* otro : registros(*ReportA))
            if (otro != r && otro->item(col_lecturas::IdEscenario)->value().toLongLong() == id) {
                dialogs().warning(QStringLiteral("Ya existe este escenario en la grilla"), QString());
                cambio.cancel = true;
                return;
            }
        r->item(col_lecturas::IdEscenario)->setValue(id);
    } else {
        const std::optional<double> valor = core::leerNumeroTecleado(texto);
        if (!valor) {
            cambio.cancel = true;
            return;
        }
        cambio.newValue = dos(*valor);
        LecturaRodeo l{0, numero(r, col_lecturas::KgCab), numero(r, col_lecturas::Lectura)};
        (columna->itemIndex() == col_lecturas::KgCab ? l.kgcab : l.porc) = *valor;
        r->item(col_lecturas::Final)->setValue(dos(kgFinal(l)));
    }
    ReportA->redraw();
    QMetaObject::invokeMethod(this, &FrmRodeos::Calcular_Distribucion, Qt::QueuedConnection);
}

void FrmRodeos::Cargar_Recetas()
{
    try {
        recetas_ = herds::Cargar_Recetas(core::conexion());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Recetas"));
    }
}

void FrmRodeos::armarDistribucion()
{
    armarColumnas(*ReportDist, {{col_dist::Hora, "Hora", 60, true, true},
                                {col_dist::Escenario, "Escenario", 80, true},
                                {col_dist::Turno, "Turno", 80, true},
                                {col_dist::Receta, "Receta", 80, true},
                                {col_dist::Porc, "% Receta", 50, true, true},
                                {col_dist::Kg, "Kg Totales", 50, true, true},
                                {col_dist::Quitar, "", 15},
                                {col_dist::Insertar, "", 15},
                                {8, "Agrupa", 15, false, false, false},
                                {col_dist::IdVia, "id_via", 15, false, false, false}});
    llenarOpciones(ReportDist->column(col_dist::Escenario), escenarios(core::conexion()));
    llenarOpciones(ReportDist->column(col_dist::Turno), turnos(core::conexion()));
    QVector<Opcion> recetas;
    for (const ValorReceta& v : recetas_)
        recetas.push_back({v.id, v.descripcion});
    llenarOpciones(ReportDist->column(col_dist::Receta), recetas);
}

void FrmRodeos::agregarFilaDistribucion(const FilaDistribucion& f, int posicion)
{
    ui::Registro* r = posicion < 0 ? ReportDist->records().add() : ReportDist->records().insert(posicion);
    const bool vacia = f.escenario == 0 && f.receta == 0;
    r->addItems({f.hora, vacia ? QString() : nombreDe(ReportDist->column(col_dist::Escenario), f.escenario), f.turno,
                 vacia ? QString() : f.nombreReceta, f.porc ? dos(*f.porc) : QString(), QString(), QString(), QString(),
                 QString(), f.idVia == 0 ? QString() : QString::number(f.idVia), f.escenario, f.receta});
    r->item(col_dist::Quitar)->addButton(ui::BotonItem{kIconoQuitar, kIconoQuitar});
    r->item(col_dist::Insertar)->addButton(ui::BotonItem{kIconoInsertar, kIconoInsertar});
}

void FrmRodeos::Inicializar_Distribucion()
{
    armarDistribucion();
    agregarFilaDistribucion({});
    ReportDist->populate();
}

void FrmRodeos::Cargar_Distribucion()
{
    try {
        armarDistribucion();
        const QVector<FilaDistribucion> filas = distribucionDe(core::conexion(), IdRodeo);
        for (const FilaDistribucion& f : filas)
            agregarFilaDistribucion(f);
        if (filas.isEmpty())
            agregarFilaDistribucion({});
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Distribucion"), QStringLiteral("Error en Cargar_Distribucion "));
    }
    ReportDist->populate();
    Calcular_Distribucion();
}

void FrmRodeos::Calcular_Distribucion()
{
    const double cabezas = core::leerNumeroTecleado(TxtCab->text()).value_or(0);
    QHash<qint64, double> finales;
    for (const LecturaRodeo& l : lecturas())
        finales[l.escenario] = kgFinal(l);
    QHash<qint64, double> ms;
    for (const ValorReceta& v : recetas_)
        ms[v.id] = v.ms;
    QVector<ResumenEscenario> filas;
    for (ui::Registro* r : registros(*ReportDist)) {
        const double kg = kgTotales(cabezas, finales.value(r->item(col_dist::IdEscenario)->value().toLongLong()),
                                    numero(r, col_dist::Porc), ms.value(r->item(col_dist::IdReceta)->value().toLongLong()));
        r->item(col_dist::Kg)->setValue(core::formatoNumero(kg, 0));
        filas.push_back({r->item(col_dist::Escenario)->text(), numero(r, col_dist::Porc), numero(r, col_dist::Kg)});
    }
    // One summary row per scenario shows whether its trips bring the herd its whole ration.
    ReportDist->summaryRecords().clear();
    for (const ResumenEscenario& e : resumirPorEscenario(filas)) {
        ui::Registro* r = ReportDist->summaryRecords().add();
        for (int i = 0; i < col_dist::IdVia + 1; ++i)
            r->addItem(QString());
        r->item(col_dist::Escenario)->setValue(e.escenario);
        r->item(col_dist::Porc)->setValue(dos(e.porc));
        r->item(col_dist::Kg)->setValue(core::formatoNumero(e.kg, 0));
    }
    ReportDist->populate();
}

void FrmRodeos::ReportDist_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    ui::Registro* r = fila->record();
    const QString texto = cambio.newValue.toString();
    switch (columna->itemIndex()) {
    case col_dist::Hora: {
        const auto hora = leerHora(texto);
        if (const auto* rechazo = std::get_if<HoraRechazada>(&hora)) {
            dialogs().warning(rechazo->mensaje, QStringLiteral("Hora Invalida"));
            cambio.newValue = QStringLiteral("00:00");
        } else {
            cambio.newValue = std::get<QString>(hora);
        }
        return;
    }
    case col_dist::Escenario:
        r->item(col_dist::IdEscenario)->setValue(idElegido(columna, texto));
        break;
    case col_dist::Receta:
        r->item(col_dist::IdReceta)->setValue(idElegido(columna, texto));
        break;
    case col_dist::Porc:
    case col_dist::Kg: {
        const std::optional<double> valor = core::leerNumeroTecleado(texto);
        if (!valor) {
            cambio.cancel = true;
            return;
        }
        if (columna->itemIndex() == col_dist::Porc) {
            cambio.newValue = dos(*valor);
            r->item(col_dist::Porc)->setValue(dos(*valor));
        } else {
            // The kilograms typed become the share that gives them.
            if (numero(r, col_dist::Porc) == 0)
                r->item(col_dist::Porc)->setValue(dos(100));
            Calcular_Distribucion();
            r->item(col_dist::Porc)->setValue(
                dos(porcentajeParaKg(numero(r, col_dist::Porc), numero(r, col_dist::Kg), *valor)));
            cambio.cancel = true;
        }
        break;
    }
    default:
        return;
    }
    QMetaObject::invokeMethod(this, &FrmRodeos::Calcular_Distribucion, Qt::QueuedConnection);
}

void FrmRodeos::ReportDist_ItemButtonClick(ui::Fila* fila, ui::Columna* columna)
{
    ui::Registro* r = fila->record();
    if (!r)
        return;
    const int posicion = int(registros(*ReportDist).indexOf(r));
    if (columna->itemIndex() == col_dist::Quitar)
        ReportDist->records().remove(r);
    else if (columna->itemIndex() == col_dist::Insertar)
        agregarFilaDistribucion({}, posicion + 1);
    ReportDist->populate();
    Calcular_Distribucion();
}

QVector<FilaDistribucion> FrmRodeos::distribucion() const
{
    QVector<FilaDistribucion> filas;
    for (const ui::Registro* r : registros(*ReportDist)) {
        FilaDistribucion f{.hora = r->item(col_dist::Hora)->text(),
                           .escenario = r->item(col_dist::IdEscenario)->value().toLongLong(),
                           .turno = r->item(col_dist::Turno)->text(),
                           .receta = r->item(col_dist::IdReceta)->value().toLongLong(),
                           .nombreReceta = r->item(col_dist::Receta)->text(),
                           .porc = core::leerNumeroTecleado(r->item(col_dist::Porc)->text()),
                           .kg = numero(r, col_dist::Kg),
                           .idVia = r->item(col_dist::IdVia)->text().toLongLong()};
        filas.push_back(f);
    }
    return filas;
}

RodeoEditado FrmRodeos::rodeoEditado() const
{
    return {.id = TxtId->text().trimmed(),
            .idAnterior = Modo == kAgregar ? QString() : IdRodeo,
            .idCategoria = IdCategoria,
            .descripcion = TxtDes->text(),
            .produceLeche = ChLec->isChecked(),
            .consumo = TxtConsu->text().toUpper(),
            .entrega = ChEnt->isChecked(),
            .cabezas = qint64(core::leerNumeroTecleado(TxtCab->text()).value_or(0)),
            .actividad = IdActividad,
            .corral = IdCorral,
            .prioridad = txtProd->value(),
            .lecturas = lecturas(),
            .distribucion = distribucion()};
}

void FrmRodeos::Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio)
{
    const std::optional<double> valor = core::leerNumeroTecleado(cambio.newValue.toString());
    const bool prioridad = columna->itemIndex() == col_rodeos::Prioridad;
    if (!valor || *valor < 0 || (prioridad && *valor > 32767)) {
        core::avisarSoloNumeros();
        cambio.cancel = true;
        return;
    }
    const QString id = fila->record()->item(col_rodeos::Id)->text();
    const qint64 n = qint64(*valor);
    try {
        if (prioridad) {
            guardarPrioridad(core::conexion(), id, n);
            cambio.newValue = QString::number(n);
        } else {
            guardarCabezas(core::conexion(), id, n);
            cambio.newValue = core::formatoNumero(double(n), 0);
        }
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Report_ValueChanging"), QString());
        cambio.cancel = true;
    }
}

void FrmRodeos::cmdAgregar_Click()
{
    Modo = kAgregar;
    for (QLineEdit* t : {TxtId, TxtDes, TxtCab, TxtConsu})
        t->clear();
    ChLec->setChecked(false);
    ChEnt->setChecked(false);
    IdRodeo = QStringLiteral("0");
    IdCategoria = IdActividad = IdCorral = 0;
    try {
        Cargar_Categorias();
        Cargar_Actividad();
        CmbCorral->clear();
        Cargar_Escenarios();
        Cargar_Recetas();
        Inicializar_Distribucion();
        txtProd->setValue(int(prioridadPropuesta(core::conexion())));
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdAgregar_Click"));
    }
    botones(false, true, true, false);
    editando(true);
    TxtId->setFocus();
}

void FrmRodeos::CmdModificar_Click()
{
    if (!Mostrar_Rodeo())
        return;
    Cargar_Escenarios();
    Modo = kModificar;
    botones(false, true, true, false);
    editando(true);
}

// A new herd that starts as a copy of the selected one, its readings and trips included.
void FrmRodeos::CmdReut_Click()
{
    if (!Mostrar_Rodeo())
        return;
    TxtId->clear();
    Modo = kAgregar;
    try {
        txtProd->setValue(int(prioridadPropuesta(core::conexion())));
    } catch (const AppError& e) {
        ui::WindowErrors::showInRoutine(e, QStringLiteral("CmdReut_Click"));
    }
    botones(false, true, true, false);
    editando(true);
    TxtId->setFocus();
}

void FrmRodeos::cmdcancelar_Click()
{
    Modo.clear();
    botones(true, false, false, false);
    editando(false);
    if (Mostrar_Rodeo()) {
        Cargar_Escenarios();
        Cargar_Recetas();
        Cargar_Distribucion();
    }
}

void FrmRodeos::cmdBorrar_Click()
{
    if (!dialogs().askYesNo(QStringLiteral("Desea eliminar el registro actual"), QStringLiteral("Eliminar")))
        return;
    QStringList ids;
    for (const auto& fila : Report->selectedRows())
        if (!fila->isGroupRow())
            ids << fila->record()->item(col_rodeos::Id)->text();
    try {
        const ui::WaitCursor cursor;
        eliminarRodeos(core::conexion(), ids);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("cmdBorrar_Click"));
        return;
    }
    Cargar_Datos();
    for (QLineEdit* t : {TxtId, TxtDes, TxtCab, TxtConsu})
        t->clear();
}

void FrmRodeos::CmdGrabar_Click()
{
    const RodeoEditado rodeo = rodeoEditado();
    if (const auto motivo = motivoParaNoGuardar(rodeo)) {
        dialogs().info(*motivo, QStringLiteral("Guardar Corral"));
        return;
    }
    const bool agregando = Modo == kAgregar;
    if (!dialogs().askYesNo(agregando ? QStringLiteral("Desea Agregar el Rodeo actual")
                                      : QStringLiteral("Desea modificar el Rodeo actual"),
                            agregando ? QStringLiteral("Agregar") : QStringLiteral("Modificar")))
        return;
    ResultadoGuardado resultado;
    try {
        const ui::WaitCursor cursor;
        resultado = guardarRodeo(core::conexion(), rodeo, QDate::currentDate());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("CmdGrabar_Click"), QString());
        return;
    }
    if (resultado.rechazo) {
        dialogs().warning(*resultado.rechazo, QStringLiteral("Guardar Corral"));
        return;
    }
    IdRodeo = rodeo.id;
    Cargar_Datos();
    const bool confirmar = core::globales().empresa.Mostrar_Confirmacion == QLatin1String("Si");
    if (agregando) {
        if (confirmar)
            dialogs().info(QStringLiteral("El Corral se agregó correctamente"), QStringLiteral("Nuevo Corral"));
        cmdAgregar_Click();
        return;
    }
    Modo.clear();
    botones(true, false, false, false);
    editando(false);
    for (int i = 0; i < Report->rowCount(); ++i)
        if (Report->row(i)->record() && Report->row(i)->record()->item(col_rodeos::Id)->text() == IdRodeo)
            Report->row(i)->setSelected(true);
    if (confirmar)
        dialogs().info(QStringLiteral("Corral Modificado correctamente"), QStringLiteral("Modificación de Corral"));
}

}  // namespace forrax::herds

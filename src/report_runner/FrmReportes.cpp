#include "report_runner/FrmReportes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "audit/FrmGrafico.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConsultaUsuario.h"
#include "platform/ui/FilaBotones.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "report_designer/AlmacenReportes.h"
#include "report_runner/ConsultaReporte.h"
#include "util/Exportarxls.h"
#include "util/ImpresionGrilla.h"

namespace forrax::report_runner {

namespace {

const ui::WindowErrors kErrores(QStringLiteral("FrmReportes"));

ui::NumerosTotales numerosDelReporte()
{
    return {[](double x) { return core::formatoNumero(x, 2); }, [](const QString& t) { return core::leerNumero(t); }};
}

void mostrarErrorDeListado(const AppError& e)
{
    const ErrorDeListado error = errorDeListado(e);
    dialogs().message(error.mensaje, error.titulo, error.advertencia ? MsgIcon::Warning : MsgIcon::Critical, MsgButtons::Ok);
}

}  // namespace

FrmReportes::FrmReportes(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmReportes"));
    auto* filtro = new QWidget(this);
    filtro->setObjectName(QStringLiteral("FrFiltro"));
    auto* panel = new QVBoxLayout(filtro);
    for (int i = 0; i < int(Op.size()); ++i) {
        Op[size_t(i)] = new QRadioButton(QStringLiteral("Option"), filtro);
        Op[size_t(i)]->setVisible(false);
        panel->addWidget(Op[size_t(i)]);
        connect(Op[size_t(i)], &QRadioButton::clicked, this, [this, i] { Op_Click(i); });
    }
    auto* filas = new QFormLayout;
    for (int k = 0; k < kFilasDeFiltro; ++k) {
        LblFiltro[size_t(k)] = new QLabel(QStringLiteral("Filtro1:"), filtro);
        CmbFiltro[size_t(k)] = new QComboBox(filtro);
        CmbFiltro[size_t(k)]->setEditable(true);
        CmbFiltro[size_t(k)]->setInsertPolicy(QComboBox::NoInsert);
        filas->addRow(LblFiltro[size_t(k)], CmbFiltro[size_t(k)]);
    }
    panel->addLayout(filas);
    FrFechas = new QGroupBox(filtro);
    DTdesde = new QDateEdit(FrFechas);
    DThasta = new QDateEdit(FrFechas);
    for (QDateEdit* d : {DTdesde, DThasta})
        d->setCalendarPopup(true);
    auto* fechas = new QFormLayout(FrFechas);
    fechas->addRow(QStringLiteral("Desde:"), DTdesde);
    fechas->addRow(QStringLiteral("Hasta:"), DThasta);
    panel->addWidget(FrFechas);
    CmbColum = new QComboBox(filtro);
    auto* agrupado = new QFormLayout;
    agrupado->addRow(QStringLiteral("Agrupado Por:"), CmbColum);
    panel->addLayout(agrupado);
    CmdVer = new QPushButton(QStringLiteral("Cargar"), filtro);
    panel->addWidget(CmdVer);
    panel->addStretch(1);

    Report = new ui::ReportGrid(this);
    Report->applyStandardLook();
    Report->setGroupByBoxVisible(true);
    CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    CmdExportar = new QPushButton(QStringLiteral("EXPORTAR"), this);
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);

    auto* centro = new QHBoxLayout;
    centro->addWidget(filtro);
    centro->addWidget(Report, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(centro, 1);
    capa->addLayout(ui::filaBotones({CmdExportar}, {CmdImprimir, cmdsalir}));
    Ocultar_Filtros();

    connect(CmdVer, &QPushButton::clicked, this, &FrmReportes::CmdVer_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &FrmReportes::cmdsalir_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmReportes::CmdImprimir_Click);
    connect(CmdExportar, &QPushButton::clicked, this, &FrmReportes::CmdExportar_Click);
    connect(Report, &ui::ReportGrid::rowDoubleClicked, this, [this](ui::Fila* fila) { Report_RowDblClick(fila); });
    connect(CmbColum, &QComboBox::activated, this, [this] { agrupar(); });
}

FrmReportes::~FrmReportes() = default;

db::ConsultaUsuario& FrmReportes::consulta()
{
    if (!consulta_)
        consulta_ = std::make_unique<db::ConsultaUsuario>(core::conexion());
    return *consulta_;
}

QString FrmReportes::archivoSeteos() const
{
    return archivoDeSeteos(core::globales().carpeta, definicion_.nombre);
}

void FrmReportes::Form_Load(qint64 id, const QDate& fechaDatos)
{
    DTdesde->setDate(fechaDatos.addDays(-7));
    DThasta->setDate(fechaDatos);
    std::optional<report_designer::DefinicionReporte> leida = report_designer::leerReporte(core::conexion(), id);
    if (!leida)
        throw AppError(3021, QStringLiteral("El reporte ya no existe."));
    definicion_ = std::move(*leida);
    setWindowTitle(definicion_.nombre);
    const std::vector<BotonOpcion> opciones = opcionesVisibles(definicion_);
    for (const BotonOpcion& b : opciones) {
        Op[size_t(b.numero)]->setText(b.nombre);
        Op[size_t(b.numero)]->setVisible(true);
    }
    std::optional<int> guardada;
    try {
        guardada = leerSeteos(archivoSeteos());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Abrir_Seteos"));
    }
    if (const std::optional<int> inicial = opcionInicial(opciones, guardada))
        Op_Click(*inicial);
}

void FrmReportes::Ocultar_Filtros()
{
    for (int k = 0; k < kFilasDeFiltro; ++k) {
        LblFiltro[size_t(k)]->setVisible(false);
        CmbFiltro[size_t(k)]->setVisible(false);
        CmbFiltro[size_t(k)]->clear();
    }
    FrFechas->setVisible(false);
}

void FrmReportes::Op_Click(int opcion)
{
    if (cargando_)
        return;
    cargando_ = true;
    try {
        Cargar_Reporte(opcion);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Cargar_Reporte"), QStringLiteral("Error en Cargar_Reporte "));
    }
    cargando_ = false;
}

void FrmReportes::Cargar_Reporte(int opcion)
{
    opcion_ = opcion;
    Op[size_t(opcion)]->setChecked(true);
    const report_designer::OpcionReporte& o = definicion_.opciones[size_t(opcion)];
    preparada_ = prepararConsulta(o);
    Ocultar_Filtros();
    for (int k = 0; k < int(preparada_.filtros.size()) && k < kFilasDeFiltro; ++k) {
        const FiltroDeReporte& f = preparada_.filtros[size_t(k)];
        LblFiltro[size_t(k)]->setText(f.nombre);
        LblFiltro[size_t(k)]->setVisible(true);
        CmbFiltro[size_t(k)]->setVisible(true);
        if (!f.sqlOpciones.isEmpty())
            Cargar_Opciones_Filtro(f.sqlOpciones, k);
    }
    if (preparada_.fechas) {
        FrFechas->setTitle(*preparada_.fechas);
        FrFechas->setVisible(true);
    }
    std::vector<ColumnaReporte> columnas;
    try {
        columnas = columnasDeOpcion(consulta(), o, preparada_, valoresElegidos(), core::conexion().dialect());
    } catch (const AppError& e) {
        mostrarColumnas({}, {});
        mostrarErrorDeListado(e);
        return;
    }
    mostrarColumnas(columnas, {});
}

void FrmReportes::Cargar_Opciones_Filtro(const QString& sql, int fila)
{
    QComboBox* combo = CmbFiltro[size_t(fila)];
    QStringList valores;
    try {
        valores = valoresDeFiltro(consulta(), sql);
    } catch (const AppError& e) {
        mostrarErrorDeListado(e);
    }
    const ListaFiltro lista = listaDeFiltro(valores);
    combo->clear();
    combo->addItems(lista.entradas);
    combo->setCurrentIndex(-1);
    combo->setEditText(lista.texto);
}

void FrmReportes::mostrarColumnas(const std::vector<ColumnaReporte>& columnas, const QVector<QVector<QVariant>>& filas)
{
    const QString elegida = CmbColum->currentText();
    columnas_ = columnas;
    Report->loadTable(captionsDeGrilla(columnas), filas, numerosDelReporte());
    CmbColum->clear();
    CmbColum->addItem(kSinAgrupar, -1);
    for (int c = 0; c < int(columnas.size()); ++c) {
        Report->column(c)->setCaption(columnas[size_t(c)].titulo);
        Report->column(c)->setVisible(!columnas[size_t(c)].oculta);
        if (!columnas[size_t(c)].oculta)
            CmbColum->addItem(columnas[size_t(c)].titulo, c);
    }
    CmbColum->setCurrentIndex(std::max(0, CmbColum->findText(elegida)));
}

void FrmReportes::agrupar()
{
    Report->clearGroupOrder();
    const int columna = CmbColum->currentData().toInt();
    if (CmbColum->currentIndex() > 0 && Report->column(columna))
        Report->groupBy(Report->column(columna));
    Report->updateGroupTotals();
}

ValoresElegidos FrmReportes::valoresElegidos() const
{
    ValoresElegidos v;
    for (int k = 0; k < int(preparada_.filtros.size()) && k < kFilasDeFiltro; ++k) {
        const QString texto = CmbFiltro[size_t(k)]->currentText();
        v.filtros << (texto == kNoExistenDatos ? QString() : texto);
    }
    v.desde = DTdesde->date();
    v.hasta = DThasta->date();
    return v;
}

void FrmReportes::CmdVer_Click()
{
    if (!opcion_)
        return;
    ResultadoReporte resultado;
    try {
        const ui::WaitCursor cursor;
        resultado = ejecutarReporte(consulta(), definicion_.opciones[size_t(*opcion_)], preparada_, valoresElegidos(),
                                    core::conexion().dialect());
    } catch (const AppError& e) {
        mostrarErrorDeListado(e);
        return;
    }
    mostrarColumnas(resultado.columnas, resultado.filas);
    agrupar();
    if (resultado.recortada)
        dialogs().message(QStringLiteral("El reporte tiene más filas de las que se muestran: se muestran las primeras %1.")
                              .arg(core::formatoNumero(double(resultado.filas.size()), 0)),
                          windowTitle(), MsgIcon::Information, MsgButtons::Ok);
}

void FrmReportes::CmdImprimir_Click()
{
    std::optional<std::pair<QDate, QDate>> fechas;
    if (!FrFechas->isHidden())
        fechas = std::pair{DTdesde->date(), DThasta->date()};
    std::vector<FiltroElegido> filtros;
    for (int k = 0; k < kFilasDeFiltro; ++k)
        if (!LblFiltro[size_t(k)]->isHidden())
            filtros.push_back({LblFiltro[size_t(k)]->text(), CmbFiltro[size_t(k)]->currentText()});
    util::ImpresionGrilla impresion;
    util::piesDelPrograma(impresion, tituloDeImpresion(windowTitle(), fechas, filtros));
    impresion.VistaPrevia(Report->vista(), this);
}

void FrmReportes::CmdExportar_Click()
{
    util::exportarConDialogo(exportado_, windowTitle(), Report->vista());
}

void FrmReportes::Report_RowDblClick(ui::Fila* fila)
{
    // A group's row stands for many days: it only opens and closes.
    if (!fila || !fila->record() || !audit::FrmGrafico::abrirDia())
        return;
    QStringList titulos;
    for (const ColumnaReporte& c : columnas_)
        titulos << c.titulo;
    QVector<QVariant> valores;
    for (int i = 0; i < fila->record()->itemCount(); ++i)
        valores << fila->record()->item(i)->value();
    QDate dia;
    try {
        dia = diaDeFila(titulos, valores, QDate::currentDate());
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Report_RowDblClick"), QStringLiteral("Error"));
        return;
    }
    audit::FrmGrafico::abrirDia()(dia);
}

void FrmReportes::Guardar_Seteos()
{
    if (definicion_.id == 0)
        return;
    try {
        guardarSeteos(archivoSeteos(), opcion_);
    } catch (const AppError& e) {
        kErrores.show(e, QStringLiteral("Guardar_Seteos"));
    }
}

void FrmReportes::cmdsalir_Click()
{
    close();
}

void FrmReportes::closeEvent(QCloseEvent* evento)
{
    Guardar_Seteos();
    evento->accept();
}

}  // namespace forrax::report_runner

// A stored report of 100,000 rows (500 days of loads of the generated five-year farm) in
// its window, each step beside the plain query into a QStandardItemModel: the first
// screen after "Cargar", the whole fill, grouping by one column with its totals, and the
// export to a workbook (beside libxlsxwriter writing the same cells). The report has a
// column worked out from two others, as farms' reports do, and runs as on an office
// machine in es_AR (decimal comma).
#include <exception>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHash>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/AlmacenReportes.h"
#include "report_runner/FrmReportes.h"
#include "support/ScriptedDialogs.h"
#include "util/Exportarxls.h"

#include "GranjaConLecturas.h"

namespace {

using forrax::db::Conexion;
using forrax::report_runner::FrmReportes;
using namespace granja_lecturas;

constexpr int kFilas = 100000;
constexpr int kPrimeraPantalla = 100;
const QDate kDesde = kHoy.addDays(-kFilas / (kViajesPorDia * kAlimentosPorViaje));
const QDate kHasta = kHoy.addDays(-1);
constexpr int kColumnaAgrupada = 2;  // Operario
const QStringList kTitulos{"Fecha", "Alimento", "Operario", "Sugeridos", "Reales", "Diferencia"};

Conexion& granja()
{
    return granjaGenerada([](Conexion& c) {
        llenarCatalogos(c);
        llenarLecturas(c);
    });
}

// The loads of the chosen days, summed kilos marked, as a user stores it in the designer.
qint64 reporteGuardado()
{
    static const qint64 id = [] {
        forrax::report_designer::DefinicionReporte d;
        d.nombre = QStringLiteral("Cargas");
        forrax::report_designer::OpcionReporte& o = d.opciones[0];
        o.guardada = true;
        o.nombre = QStringLiteral("Por dia");
        o.sql = QStringLiteral("SELECT v.fecha AS Fecha, l.descripcion AS Alimento, l.operario AS Operario, "
                               "l.kg_sug AS [Sugeridos'], l.kg_real AS [Reales'], 0 AS [Diferencia'] FROM lectura_viajes v "
                               "INNER JOIN lectura_carga l ON l.id_viaje = v.id "
                               "WHERE v.fecha BETWEEN #01/01/2020# AND #01/31/2020# ORDER BY v.fecha, v.id");
        o.filtros[0] = {QStringLiteral("Dias"), QStringLiteral("Fecha"),
                        QStringLiteral("v.fecha BETWEEN #01/01/2020# AND #01/31/2020#"), QString()};
        o.totaliza = {{5, QStringLiteral("Diferencia"), QStringLiteral("(4)-(3)")}};
        return forrax::report_designer::guardarComoNuevo(granja(), d);
    }();
    return id;
}

// The same query as the engine runs it.
const QString kConsultaPlana = QStringLiteral(
    "SELECT v.fecha, l.descripcion, l.operario, l.kg_sug, l.kg_real FROM lectura_viajes v "
    "INNER JOIN lectura_carga l ON l.id_viaje = v.id WHERE v.fecha BETWEEN ? AND ? ORDER BY v.fecha, v.id");

// The program's own connection on the farm, as after a login.
void abrirComoPrograma()
{
    static QTemporaryDir carpeta;
    forrax::core::Globales& g = forrax::core::globales();
    if (g.conexion.isOpen())
        return;
    reporteGuardado();
    g.carpeta = carpeta.path();
    g.login = {};
    g.login.Tipo_Usuario = 1;
    g.conexion.open(granja().settings());
}

// The report's window on the range, ready for "Cargar".
std::unique_ptr<FrmReportes> ventana()
{
    abrirComoPrograma();
    auto w = std::make_unique<FrmReportes>();
    w->resize(1280, 720);
    w->Form_Load(reporteGuardado(), kHasta);
    w->DTdesde->setDate(kDesde);
    w->DThasta->setDate(kHasta);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void pintar(QWidget* vista)
{
    vista->repaint();
}

void llenarDelTodo(FrmReportes& w)
{
    w.CmdVer_Click();
    while (w.llenando())
        QCoreApplication::processEvents();
}

// The window filled once, for the steps that follow the fill; it goes before the
// application object.
std::unique_ptr<FrmReportes>& llena()
{
    static std::unique_ptr<FrmReportes> w;
    return w;
}

FrmReportes& ventanaLlena()
{
    if (!llena()) {
        llena() = ventana();
        llenarDelTodo(*llena());
    }
    return *llena();
}

void primeraPantalla(benchmark::State& state)
{
    forrax::test::ScriptedDialogs dialogs;
    std::unique_ptr<FrmReportes> w = ventana();
    for (auto _ : state) {
        w->CmdVer_Click();
        pintar(w->Report->vistaFilas()->viewport());
        state.PauseTiming();
        if (w->Report->records().count() < kPrimeraPantalla || !w->llenando())
            state.SkipWithError("the first screen is not what was asked");
        state.ResumeTiming();  // the next Cargar drops this fill
    }
}

// Both sides are timed warm, each after one run of its own: the first to fill 100,000
// rows would otherwise also pay for growing the process's heap.
void llenado(benchmark::State& state)
{
    forrax::test::ScriptedDialogs dialogs;
    std::unique_ptr<FrmReportes> w = ventana();
    llenarDelTodo(*w);
    for (auto _ : state) {
        llenarDelTodo(*w);
        pintar(w->Report->vistaFilas()->viewport());
    }
    if (w->Report->records().count() != kFilas || !dialogs.shown.isEmpty())
        state.SkipWithError("the report did not list its rows");
}

void agrupado(benchmark::State& state)
{
    forrax::test::ScriptedDialogs dialogs;
    FrmReportes& w = ventanaLlena();
    const int indice = w.CmbColum->findText(kTitulos[kColumnaAgrupada]);
    for (auto _ : state) {
        w.CmbColum->setCurrentIndex(indice);
        emit w.CmbColum->activated(indice);
        pintar(w.Report->vistaFilas()->viewport());
    }
    if (w.Report->groupOrder().size() != 1 || w.Report->records().count() != kFilas + kOperarios)
        state.SkipWithError("the grid was not grouped with its totals");
    w.CmbColum->setCurrentIndex(0);
    emit w.CmbColum->activated(0);
}

void exportado(benchmark::State& state)
{
    forrax::test::ScriptedDialogs dialogs;
    FrmReportes& w = ventanaLlena();
    for (auto _ : state) {
        QTemporaryDir dir;
        QString archivo = dir.filePath(QStringLiteral("Cargas.xlsx"));
        try {
            forrax::util::ExportarReport_Excel(archivo, *w.Report);
        } catch (const std::exception&) {
            state.SkipWithError("export failed");
        }
    }
}

// A row of the plain query as items of a model, as a window of Qt's own would hold it.
QList<QStandardItem*> items(const QVector<QVariant>& fila)
{
    QList<QStandardItem*> out;
    out.reserve(fila.size());
    for (const QVariant& v : fila) {
        auto* item = new QStandardItem;
        item->setData(v, Qt::DisplayRole);
        out << item;
    }
    return out;
}

// A row of the plain query with the worked-out column after it.
QVector<QVariant> filaDe(const forrax::db::Cursor& cursor)
{
    QVector<QVariant> fila;
    fila.reserve(cursor.fieldCount() + 1);
    for (int i = 0; i < cursor.fieldCount(); ++i)
        fila << cursor.value(i);
    fila << fila[4].toDouble() - fila[3].toDouble();
    return fila;
}

// A view of Qt's own on the plain query's first `maximo` rows in a model, painted once;
// the rows it showed.
int mostrarDirecto(QTreeView& vista, int maximo)
{
    QStandardItemModel modelo;
    modelo.setHorizontalHeaderLabels(kTitulos);
    forrax::db::Cursor cursor = granja().stream(kConsultaPlana, {kDesde, kHasta});
    int filas = 0;
    for (; filas < maximo && cursor.next(); ++filas)
        modelo.appendRow(items(filaDe(cursor)));
    vista.setModel(&modelo);
    pintar(vista.viewport());
    vista.setModel(nullptr);
    return filas;
}

std::unique_ptr<QTreeView> vistaDirecta()
{
    auto vista = std::make_unique<QTreeView>();
    vista->resize(1280, 720);
    vista->show();
    QCoreApplication::processEvents();  // shown, so that it paints
    return vista;
}

void primeraPantallaDirecta(benchmark::State& state)
{
    const std::unique_ptr<QTreeView> vista = vistaDirecta();
    for (auto _ : state)
        mostrarDirecto(*vista, kPrimeraPantalla);
}

// The whole result; kept for the grouping and the export.
const std::vector<QVector<QVariant>>& filasPlanas()
{
    static const std::vector<QVector<QVariant>> filas = [] {
        std::vector<QVector<QVariant>> out;
        forrax::db::Cursor cursor = granja().stream(kConsultaPlana, {kDesde, kHasta});
        while (cursor.next())
            out.push_back(filaDe(cursor));
        return out;
    }();
    return filas;
}

void llenadoDirecto(benchmark::State& state)
{
    const std::unique_ptr<QTreeView> vista = vistaDirecta();
    mostrarDirecto(*vista, kFilas);
    for (auto _ : state)
        if (mostrarDirecto(*vista, kFilas + 1) != kFilas)
            state.SkipWithError("the query did not give the rows");
}

// The rows under one item per operator, each group closed by a row of its sums, and the
// grand sums.
void agrupadoDirecto(benchmark::State& state)
{
    const std::vector<QVector<QVariant>>& filas = filasPlanas();
    const std::unique_ptr<QTreeView> vista = vistaDirecta();
    for (auto _ : state) {
        QStandardItemModel modelo;
        modelo.setHorizontalHeaderLabels(kTitulos);
        struct Grupo {
            QStandardItem* item;
            double sugeridos = 0;
            double reales = 0;
        };
        QHash<QString, Grupo> grupos;
        double sugeridos = 0;
        double reales = 0;
        const auto total = [](double kilos) { return new QStandardItem(forrax::core::formatoNumero(kilos, 2)); };
        for (const QVector<QVariant>& fila : filas) {
            const QString clave = fila[kColumnaAgrupada].toString();
            auto it = grupos.find(clave);
            if (it == grupos.end()) {
                auto* item = new QStandardItem(kTitulos[kColumnaAgrupada] + QStringLiteral(": ") + clave);
                modelo.appendRow(item);
                it = grupos.insert(clave, {item});
            }
            it->item->appendRow(items(fila));
            it->sugeridos += fila[3].toDouble();
            it->reales += fila[4].toDouble();
            sugeridos += fila[3].toDouble();
            reales += fila[4].toDouble();
        }
        for (Grupo& g : grupos)
            g.item->appendRow({new QStandardItem(QStringLiteral("TOTAL GRUPAL")), new QStandardItem, new QStandardItem,
                               total(g.sugeridos), total(g.reales), total(g.reales - g.sugeridos)});
        benchmark::DoNotOptimize(forrax::core::formatoNumero(sugeridos, 2) + forrax::core::formatoNumero(reales, 2) +
                                 forrax::core::formatoNumero(reales - sugeridos, 2));
        vista->setModel(&modelo);
        vista->expandAll();
        pintar(vista->viewport());
        vista->setModel(nullptr);
    }
}

void exportadoDirecto(benchmark::State& state)
{
    const std::vector<QVector<QVariant>>& filas = filasPlanas();
    for (auto _ : state) {
        QTemporaryDir dir;
        lxw_workbook_options opciones{};
        opciones.constant_memory = LXW_TRUE;
        const QByteArray nombre = QFile::encodeName(dir.filePath(QStringLiteral("Cargas.xlsx")));
        lxw_workbook* libro = workbook_new_opt(nombre.constData(), &opciones);
        lxw_worksheet* hoja = workbook_add_worksheet(libro, "Hoja1");
        lxw_format* fecha = workbook_add_format(libro);
        format_set_num_format_index(fecha, 14);
        for (int col = 0; col < kTitulos.size(); ++col)
            worksheet_write_string(hoja, 0, lxw_col_t(col), kTitulos[col].toUtf8().constData(), nullptr);
        lxw_row_t r = 1;
        for (const QVector<QVariant>& fila : filas) {
            const QDate dia = QDate::fromString(fila[0].toString(), Qt::ISODate);
            worksheet_write_number(hoja, r, 0, double(QDate(1899, 12, 30).daysTo(dia)), fecha);
            worksheet_write_string(hoja, r, 1, fila[1].toString().toUtf8().constData(), nullptr);
            for (lxw_col_t col = 2; col < 6; ++col)
                worksheet_write_number(hoja, r, col, fila[col].toDouble(), nullptr);
            ++r;
        }
        if (workbook_close(libro) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
}

BENCHMARK(primeraPantalla)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(primeraPantallaDirecta)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(llenado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(llenadoDirecto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(agrupado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(agrupadoDirecto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(exportado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(exportadoDirecto)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An office machine in es_AR: Qt's default locale is the system's, and the program's numbers follow it.
    const QLocale esAR(QStringLiteral("es_AR"));
    QLocale::setDefault(esAR);
    forrax::core::fijarLocalePrograma(esAR);
    // The farm as the program leaves it when it opens it, for every benchmark, whichever runs first.
    abrirComoPrograma();
    const int rc = correrSobreLaGranja(
        argc, argv,
        {{"primeraPantalla/iterations:20", "primeraPantallaDirecta/iterations:20", "first screen / plain query",
          "at most 1.5x"},
         {"llenado/iterations:3", "llenadoDirecto/iterations:3", "full fill / plain query", "at most 1.5x"},
         {"agrupado/iterations:3", "agrupadoDirecto/iterations:3", "grouping with totals / plain model",
          "at most 1.5x"},
         {"exportado/iterations:3", "exportadoDirecto/iterations:3", "Excel export / libxlsxwriter", "at most 1.5x"}},
        [](const RatioReporter& r) {
            r.printTime("primeraPantalla/iterations:20", "first screen", "under 1000 ms");
            llena().reset();
        });
    forrax::core::globales().conexion.close();
    return rc;
}

// Loading 100,000 records of 8 columns into ReportGrid, populating and showing the
// first screen, beside a plain QTreeView over a QStandardItemModel doing the same;
// and grouping them by two columns with a total row per group, beside a plain loop
// that adds up the same figures. Prints the ratio of each pair.
#include <optional>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QStandardItemModel>
#include <QTreeView>

#include "platform/ui/grid/ReportGrid.h"
#include "RatioReporter.h"

namespace {

constexpr int kRecords = 100000;
// This order fixes the column numbers used further down: 1 (Rodeo) and 3 (Mixer) group, 4 to 6 are
// totalled. valores() must give its eight values in the same order.
const char* const kCaptions[] = {"Fecha", "Rodeo", "Alimento", "Mixer", "Kg MS", "Kg TC", "Cabezas", "Precio"};

// Four texts and four numbers, as a trip list holds them.
QVector<QVariant> valores(int i)
{
    // The values depend on i alone, so both sides of a pair get equal records. Record 125 is dated
    // with the text 2026-12-14 and holds Rodeo 5, Mixer 2, 1125.0, 2625.5, 125 heads and 12.75 * 6
    // = 76.5.
    return {QStringLiteral("2026-12-%1").arg(i % 28 + 1), QStringLiteral("Rodeo %1").arg(i % 40),
            QStringLiteral("Silo de maiz"), QStringLiteral("Mixer %1").arg(i % 3), 1000.0 + i, 2500.5 + i, i % 300,
            12.75 * (i % 17)};
}

void mostrar(QWidget& w)
{
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    // grab() renders the widget into a pixmap, so the painting of the first screen falls inside
    // the timing even with no display.
    benchmark::DoNotOptimize(w.grab());
}

void reportGrid(benchmark::State& state)
{
    for (auto _ : state) {
        // Built and destroyed in every pass, so no pass starts from the records of the one before;
        // the teardown counts in the time, as the model's does in standardItemModel().
        forrax::ui::ReportGrid grid;
        for (int c = 0; c < 8; ++c)
            grid.addColumn(c, QString::fromLatin1(kCaptions[c]), 100);
        grid.records().reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            grid.records().add()->addItems(valores(i));
        grid.populate();
        mostrar(grid);
    }
}

void standardItemModel(benchmark::State& state)
{
    for (auto _ : state) {
        QTreeView vista;
        // With uniform heights the view measures one row instead of asking for the height of all
        // 100,000.
        vista.setUniformRowHeights(true);
        QStandardItemModel modelo(0, 8);
        QStringList captions;
        for (const char* c : kCaptions)
            captions.append(QString::fromLatin1(c));
        modelo.setHorizontalHeaderLabels(captions);
        for (int i = 0; i < kRecords; ++i) {
            QList<QStandardItem*> fila;
            for (const QVariant& v : valores(i)) {
                auto* item = new QStandardItem;
                item->setData(v, Qt::DisplayRole);
                fila.append(item);
            }
            // The model takes ownership of the row's items, so the bare new above needs no delete.
            modelo.appendRow(fila);
        }
        vista.setModel(&modelo);
        mostrar(vista);
    }
}

// Rodeo and Mixer group; both kilograms add up, heads average.
const QStringList kCaptionsTotales = {"Fecha", "Rodeo", "Alimento", "Mixer", "Kg MS'", "Kg TC'", "Cabezas^", "Precio"};

void groupTotals(benchmark::State& state)
{
    // Writes and reads numbers with the same default locale, so a figure formatted with its
    // separators can be read back. Text that is no number gives nullopt, which keeps it apart from
    // a real 0.
    const forrax::ui::NumerosTotales numeros{[](double x) { return QLocale().toString(x, 'f', 2); },
                                             [](const QString& t) -> std::optional<double> {
                                                 bool ok = false;
                                                 const double n = QLocale().toDouble(t, &ok);
                                                 return ok ? std::optional<double>(n) : std::nullopt;
                                             }};
    QVector<QVector<QVariant>> filas;
    filas.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        filas.append(valores(i));
    for (auto _ : state) {
        // Loading the table stays out of the time: the plain loop also starts from rows already
        // made.
        state.PauseTiming();
        forrax::ui::ReportGrid grid;
        grid.loadTable(kCaptionsTotales, filas, numeros);
        state.ResumeTiming();
        // Same two keys as the hash in plainLoopTotals(). As 40 and 3 share no factor, the records
        // fall into 40 * 3 = 120 groups of 833 or 834 rows.
        grid.addGroupColumn(grid.column(1));
        grid.addGroupColumn(grid.column(3));
        grid.populate();
        grid.updateGroupTotals();
        benchmark::DoNotOptimize(grid.records().count());
    }
}

// The same figures by a hash of the two keys over the same values.
void plainLoopTotals(benchmark::State& state)
{
    struct Suma {
        double ms = 0, tc = 0, cabezas = 0;
        int filas = 0;
    };
    QVector<QVector<QVariant>> filas;
    filas.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        filas.append(valores(i));
    for (auto _ : state) {
        std::unordered_map<std::string, Suma> grupos;
        for (const QVector<QVariant>& f : filas) {
            // The first row of a pair creates its Suma at zero. The key reads like "Rodeo 5|Mixer
            // 2", the bar keeping the two texts apart.
            Suma& s = grupos[(f[1].toString() + QLatin1Char('|') + f[3].toString()).toStdString()];
            s.ms += f[4].toDouble();
            s.tc += f[5].toDouble();
            s.cabezas += f[6].toDouble();
            ++s.filas;
        }
        double promedios = 0;
        // A group exists only once a row was added to it, so filas is at least 1 here.
        for (const auto& [clave, s] : grupos)
            promedios += s.cabezas / s.filas;
        benchmark::DoNotOptimize(promedios);
    }
}

// Iterations(3) adds "/iterations:3" to the reported name; main() looks the results up by that
// full name, so both must change together.
BENCHMARK(reportGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(standardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(groupTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(plainLoopTotals)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("reportGrid/iterations:3", "standardItemModel/iterations:3", "ReportGrid / QStandardItemModel",
                        "at most 1x");
    reporter.printRatio("groupTotals/iterations:3", "plainLoopTotals/iterations:3",
                        "ReportGrid grouping and totals / plain loop", "at most 20x");
    benchmark::Shutdown();
    return 0;
}

// Loading 100,000 records of 8 columns into ReportGrid, populating and showing the
// first screen, beside a plain QTreeView over a QStandardItemModel doing the same;
// prints the ratio of the two.
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include "platform/ui/grid/ReportGrid.h"

namespace {

constexpr int kRecords = 100000;
const char* const kCaptions[] = {"Fecha", "Rodeo", "Alimento", "Mixer", "Kg MS", "Kg TC", "Cabezas", "Precio"};

// Four texts and four numbers, as a trip list holds them.
QVector<QVariant> valores(int i)
{
    return {QStringLiteral("2026-12-%1").arg(i % 28 + 1), QStringLiteral("Rodeo %1").arg(i % 40),
            QStringLiteral("Silo de maiz"), QStringLiteral("Mixer %1").arg(i % 3), 1000.0 + i, 2500.5 + i, i % 300,
            12.75 * (i % 17)};
}

void mostrar(QWidget& w)
{
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.grab());
}

void reportGrid(benchmark::State& state)
{
    for (auto _ : state) {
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
            modelo.appendRow(fila);
        }
        vista.setModel(&modelo);
        mostrar(vista);
    }
}

BENCHMARK(reportGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(standardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each benchmark's time per iteration so that the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.seconds["reportGrid/iterations:3"];
    const double plain = reporter.seconds["standardItemModel/iterations:3"];
    if (ours > 0 && plain > 0)
        std::printf("ReportGrid / QStandardItemModel: %.2fx (goal: at most 1x)\n", ours / plain);
    benchmark::Shutdown();
    return 0;
}

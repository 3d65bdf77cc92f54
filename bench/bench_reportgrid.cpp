// Loading 100,000 records of 8 columns into ReportGrid, populating and showing the
// first screen, beside a plain QTreeView over a QStandardItemModel doing the same;
// prints the ratio of the two.
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include "platform/ui/grid/ReportGrid.h"
#include "RatioReporter.h"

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("reportGrid/iterations:3", "standardItemModel/iterations:3", "ReportGrid / QStandardItemModel",
                        "at most 1x");
    benchmark::Shutdown();
    return 0;
}

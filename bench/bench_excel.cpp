// Exporting a grid of 100,000 rows to a workbook through ExportarReport_Excel, and
// writing the same cells with libxlsxwriter directly; prints the ratio of the two.
#include <cmath>
#include <exception>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include "core/Formato.h"
#include "platform/base/Dialogs.h"
#include "platform/ui/grid/VistaGrilla.h"
#include "util/Exportarxls.h"
#include "RatioReporter.h"

namespace {

constexpr int kRows = 100000;
// The order here is the column order everywhere below: the grid's values, the cells and the
// reference sheet. The loops count the eight columns literally.
const char* const kCaptions[]
    = { "ALIMENTO", "CORRAL", "OPERARIO", "KG TEORICOS", "KG REALES", "PRECIO", "FECHA", "VENCE" };
const char* const kFeeds[] = {"Silo de maíz", "Heno de alfalfa", "Expeller de soja", "Núcleo vitamínico"};

// One grid row as the program's grids hold it, and the cells it gives.
struct Row {
    QString feed, pen, operatorName;
    double planned, actual, price;
    QDate day, expiry;
};

// Row 1234, for example, is "Expeller de soja", pen C-34, Operario 2, with 1308.50 planned,
// 1338.50 actual and a price of 46.34.
std::vector<Row> rows()
{
    std::vector<Row> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        out.push_back({ QString::fromUtf8(kFeeds[i % 4]), QStringLiteral("C-%1").arg(i % 120),
            QStringLiteral("Operario %1").arg(i % 7), 1000.0 + i * 0.25, 987.5 + (i % 1000) * 1.5, 12.34 + i % 50,
            QDate(2024, 1, 1).addDays(i % 1500), QDate(2025, 6, 30).addDays(i % 300) });
    return out;
}

// Numbers and the first date go in as formatted text, while the expiry stays a QDate, so the
// export meets both forms of a date.
forrax::ui::VistaGrilla grid(const std::vector<Row>& data)
{
    forrax::ui::VistaGrilla g;
    for (int c = 0; c < 8; ++c) {
        forrax::ui::ColumnaMostrada col;
        col.caption = QString::fromUtf8(kCaptions[c]);
        // Points at the value's position in each row's `valores`, which therefore must follow the
        // captions.
        col.itemIndex = c;
        g.columnas.append(col);
    }
    g.filas.reserve(kRows);
    for (const Row& r : data) {
        forrax::ui::FilaMostrada f;
        f.valores = {r.feed, r.pen, r.operatorName, forrax::core::formatoNumero(r.planned, 2),
                     forrax::core::formatoNumero(r.actual, 2), forrax::core::formatoNumero(r.price, 2),
                     forrax::core::formatoFecha(r.day), r.expiry};
        g.filas.append(f);
    }
    return g;
}

// What the export must end with, ready for the library.
struct Cells {
    std::vector<std::string> texts;  // three per row
    std::vector<double> numbers;     // three per row, then the two date serials
};

double serial(const QDate& d)
{
    // Counts days from 30 December 1899, which gives Excel's serial for dates from March 1900 on:
    // 1 January 2024 becomes 45292.
    return double(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

Cells cells(const std::vector<Row>& data)
{
    Cells c;
    for (const Row& r : data) {
        c.texts.push_back(r.feed.toStdString());
        c.texts.push_back(r.pen.toStdString());
        c.texts.push_back(r.operatorName.toStdString());
        // Rounded to the two decimals that the grid's texts carry; the date serials are whole and
        // don't change.
        for (double v : {r.planned, r.actual, r.price, serial(r.day), serial(r.expiry)})
            c.numbers.push_back(std::round(v * 100) / 100);
    }
    return c;
}

// The export shows no message on success; any message would be a failure here.
class NoDialogs : public forrax::Dialogs {
public:
    forrax::MsgResult message(const QString& text, const QString&, forrax::MsgIcon, forrax::MsgButtons) override
    {
        // Turns a message into an exception that throughExport can catch and report as a failed
        // benchmark, instead of a box waiting for an answer.
        throw std::runtime_error(text.toStdString());
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return {}; }
    std::optional<QDate> chooseDate(const QString&, const QDate&) override { return {}; }

protected:
    QString showOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString showSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString showChooseFolder(const QString&, const QString&) override { return {}; }
};

void throughExport(benchmark::State& state)
{
    // Built before the loop, so making and formatting the rows isn't timed.
    const forrax::ui::VistaGrilla g = grid(rows());
    for (auto _ : state) {
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("Consumo.xls"));
        try {
            forrax::util::ExportarReport_Excel(file, g);
        } catch (const std::exception&) {
            state.SkipWithError("export failed");
        }
    }
}

void throughLibrary(benchmark::State& state)
{
    // The texts and numbers are converted beforehand; the loop times only the library's work.
    const Cells c = cells(rows());
    for (auto _ : state) {
        QTemporaryDir dir;
        lxw_workbook_options options{};
        // In this mode the library flushes each row to disk when the next one begins, so cells
        // must be written row by row, from the top down.
        options.constant_memory = LXW_TRUE;
        const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("Consumo.xlsx")));
        lxw_workbook* book = workbook_new_opt(name.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Hoja1");
        lxw_format* date = workbook_add_format(book);
        // Without a date format the serials would show as plain numbers.
        format_set_num_format_index(date, 14);
        for (lxw_col_t col = 0; col < 8; ++col)
            worksheet_write_string(sheet, 0, col, kCaptions[col], nullptr);
        for (lxw_row_t r = 0; r < lxw_row_t(kRows); ++r) {
            // Row 0 holds the captions, so the data starts one row lower.
            const lxw_row_t row = r + 1;
            for (lxw_col_t col = 0; col < 3; ++col)
                worksheet_write_string(sheet, row, col, c.texts[r * 3 + col].c_str(), nullptr);
            // Each row owns five numbers: for r = 2 they are 10 to 14, where 10 to 12 fill columns
            // 3 to 5 and the last two are the dates.
            for (lxw_col_t col = 0; col < 3; ++col)
                worksheet_write_number(sheet, row, lxw_col_t(3 + col), c.numbers[r * 5 + col], nullptr);
            worksheet_write_number(sheet, row, 6, c.numbers[r * 5 + 3], date);
            worksheet_write_number(sheet, row, 7, c.numbers[r * 5 + 4], date);
        }
        // The workbook file is put together and the book freed here, so this call belongs inside
        // the timed loop.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
}

BENCHMARK(throughExport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(throughLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to precede the benchmarks, since grid() formats its numbers and dates through
    // core/Formato.
    forrax::core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
    NoDialogs dialogs;
    forrax::Dialogs::install(&dialogs);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // "/iterations:5" comes from the registration above and must change with it. With no
    // repetitions, the single run's time per iteration is compared.
    reporter.printRatio("throughExport/iterations:5", "throughLibrary/iterations:5", "ExportarReport_Excel / libxlsxwriter",
                        "at most 1.5x");
    // Uninstalled before `dialogs`, a local object, goes out of scope.
    forrax::Dialogs::install(nullptr);
    benchmark::Shutdown();
    return 0;
}

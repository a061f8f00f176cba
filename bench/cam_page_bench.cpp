// The cam page under load: a QARN 2000 document of 256 programs and 256 rows with cams on every
// row. Measures painting grid and graphic together while scrolling through all rows, at 100 % and
// at the largest zoom, and typing a cam text into a row (edit, undo step, grid, graphic and memory
// display brought up to date and painted). One frame at 60 Hz is 16.7 ms.
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "document/cam_columns.h"
#include "document/document.h"
#include "image/device_table.h"
#include "ui/cam_grid.h"
#include "ui/cam_grid_model.h"
#include "ui/cam_page.h"
#include "ui/colour_table.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kamdex;

constexpr int kLargestZoom = 32766;

// 16 modules of 16 pins: every row takes cams; four cams on every row of every program.
std::unique_ptr<TDocument> FullDocument(IUserInteraction& ui)
{
    const int index = DeviceIndexByName("QARN 2000").value();
    TNewDocumentOptions options;
    options.records = 2000;
    auto document = TDocument::FromImage(NewIoDocumentImage(index, options, std::vector<int>(16, 16)), "bench.KDX", ui);
    TQarnFilter& filter = document->Filter();
    const int rows = filter.GetOutputCount();
    for (int program = 0; program < 4; ++program) {
        filter.SelectProgram(program);
        for (int row = 1; row <= rows; ++row) {
            filter.SelectOutput(row);
            filter.SetCamText("10-20;300-60;100-101;180-240;");
        }
    }
    filter.SelectProgram(0);
    filter.SelectOutput(1);
    return document;
}

struct TPageFixture {
    TScriptedUserInteraction ui;
    ui::TColourTable colours;
    std::unique_ptr<TDocument> document = FullDocument(ui);
    ui::TCamPage page{colours};
    QImage frame{1600, 1000, QImage::Format_ARGB32_Premultiplied};

    TPageFixture()
    {
        page.resize(frame.size());
        page.SetDocument(document.get());
        page.show();
        QApplication::processEvents();
    }
    void Paint() { page.render(&frame); }
};

TPageFixture& Fixture()
{
    static TPageFixture fixture;
    return fixture;
}

// The longest single step: every one has to fit into a frame, not just their mean.
struct TWorst {
    double ms = 0;
    void Take(std::chrono::steady_clock::time_point start)
    {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms = std::max(ms, took.count());
    }
};

// One paint of the whole page per step, scrolling one screen further each time.
void BM_ScrollAndPaint(benchmark::State& state)
{
    TPageFixture& f = Fixture();
    f.page.SetZoom(static_cast<int>(state.range(0)));
    QScrollBar* bar = f.page.Grid()->verticalScrollBar();
    int page = 0;
    TWorst worst;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int first = (page++ * 40) % (bar->maximum() + 1);
        bar->setValue(first);
        f.Paint();
        worst.Take(start);
    }
    state.counters["worst_ms"] = worst.ms;
    bar->setValue(0);
    f.page.SetZoom(100);
}
BENCHMARK(BM_ScrollAndPaint)->Arg(100)->Arg(kLargestZoom)->Unit(benchmark::kMillisecond);

// Typing a cam text into a row: the cell commits, the undo step is taken, the page is painted.
void BM_TypeCamText(benchmark::State& state)
{
    TPageFixture& f = Fixture();
    ui::TCamGridModel& model = *f.page.GridModel();
    const int camColumn = model.ColumnOf(TCamColumn::Cams);
    const char* texts[] = {"10-20;30-40;", "12-22;30-40;"};
    int i = 0;
    TWorst worst;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        model.setData(model.index(7, camColumn), QString::fromLatin1(texts[i++ % 2]));
        QApplication::processEvents();
        f.Paint();
        worst.Take(start);
    }
    state.counters["worst_ms"] = worst.ms;
}
BENCHMARK(BM_TypeCamText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RegisterDeviceFilters();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

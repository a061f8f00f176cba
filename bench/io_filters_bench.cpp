// Opening, converting and saving the largest documents of the I/O-mapped and multi-module
// models: a QARN 2000 and a QARN 200 with 32 modules of 8 pins (256 rows) and every module's
// record area full (2024 records each), and a QARN 100 with a full record area. One iteration
// opens the document from its files, turns the model back into an image, saves it (every file
// forced to disk) and closes it: what a user waits for. The "InMemory" benchmarks do the same work
// on the image in memory, with the settings file's content built but nothing read or written, so
// the two together show what the filters cost and what the files cost.
#include "../tests/devices/io_fixture.h"
#include "../tests/support/temp_dir.h"
#include "devices/device_filters.h"
#include "devices/qarn100_filter.h"
#include "devices/qarn2000_filter.h"
#include "image/document_file.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "image/settings_file.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace kamdex;

constexpr int kFullArea = (kImageCapacity - 192) / 8;     // 2024 records of eight bytes

// Fills programs 0, 1, ... with one cam on each output row until `records` cams are placed.
void FillCams(TQarnBasisFilter& filter, const std::vector<int>& rows, int records)
{
    for (int n = 0; n < records; ++n) {
        const int row = rows[static_cast<size_t>(n) % rows.size()];
        filter.SelectProgram(n / static_cast<int>(rows.size()));
        filter.SelectOutput(row);
        filter.AddCamToCurrentOutput(TCam(static_cast<uint32_t>(n % 900), static_cast<uint32_t>(n % 900 + 50)));
    }
}

std::string MultiModuleDocument(const test::TTempDir& dir, uint8_t typeCode)
{
    test::TMultiImageLayout layout;
    layout.typeCode = typeCode;
    layout.encoderCode = 3;               // SSI singleturn: no encoder pins
    layout.modules.assign(kMaxModules, test::TModuleLayout{.pins = 8, .outputs = 8, .records = kFullArea});
    TScriptedUserInteraction ui;
    TQarn2000Filter* filter = nullptr;
    std::unique_ptr<TQarn2000Filter> owner;
    if (typeCode == 20)
        owner = std::make_unique<TQarn2000Filter>(256, 256);
    else
        owner = std::make_unique<TQarn200Filter>(256, 256);
    filter = owner.get();
    filter->SetUserInteraction(ui);
    filter->AttachImage(test::MultiImage(layout));
    for (const TModuleInfo& module : filter->Modules()) {
        std::vector<int> rows;
        for (int i = 0; i < module.outputs; ++i)
            rows.push_back(module.firstRow + i);
        FillCams(*filter, rows, kFullArea);
    }
    const std::string path = dir.File(typeCode == 20 ? "Q2000.KDX" : "Q200.KDX");
    if (!SaveDocument(*filter, path) || !ui.History().empty())
        throw std::runtime_error("the benchmark document could not be written cleanly");
    return path;
}

std::string Qarn100Document(const test::TTempDir& dir)
{
    TScriptedUserInteraction ui;
    TQarn100Filter filter(64, 48);
    filter.SetUserInteraction(ui);
    filter.AttachImage(test::IoImage({.maxIo = 48, .outputs = 32, .records = kFullArea, .encoderCode = 3}));
    std::vector<int> rows;
    for (int pin = 17; pin <= 48; ++pin)
        rows.push_back(pin);
    FillCams(filter, rows, kFullArea);
    const std::string path = dir.File("Q100.KDX");
    if (!SaveDocument(filter, path) || !ui.History().empty())
        throw std::runtime_error("the benchmark document could not be written cleanly");
    return path;
}

void OpenConvertSave(benchmark::State& state, const std::string& path, const std::string& out)
{
    RegisterDeviceFilters();
    TScriptedUserInteraction ui;
    for (auto _ : state) {
        auto filter = OpenDocument(path, ui);
        if (!SaveDocument(*filter, out) || !ui.History().empty()) {
            state.SkipWithError("the document did not save cleanly");
            break;
        }
        benchmark::DoNotOptimize(filter->UsedRecordCount());
    }
}

void ConvertInMemory(benchmark::State& state, const std::string& path)
{
    RegisterDeviceFilters();
    TScriptedUserInteraction ui;
    const std::unique_ptr<TEEROM> image = LoadDocumentImage(path, ui);
    for (auto _ : state) {
        auto filter = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(*image), ui);
        filter->UpdateImage();
        const TXmlElement settings = TSettingsFile::BuildSettings(*filter);
        if (!ui.History().empty() || settings.children.empty()) {
            state.SkipWithError("the document did not convert cleanly");
            break;
        }
        benchmark::DoNotOptimize(filter->UsedRecordCount());
    }
}

void Qarn2000(benchmark::State& state)
{
    const test::TTempDir dir;
    OpenConvertSave(state, MultiModuleDocument(dir, 20), dir.File("out.KDX"));
}

void Qarn200(benchmark::State& state)
{
    const test::TTempDir dir;
    OpenConvertSave(state, MultiModuleDocument(dir, 21), dir.File("out.KDX"));
}

void Qarn100(benchmark::State& state)
{
    const test::TTempDir dir;
    OpenConvertSave(state, Qarn100Document(dir), dir.File("out.KDX"));
}

void Qarn2000InMemory(benchmark::State& state)
{
    const test::TTempDir dir;
    ConvertInMemory(state, MultiModuleDocument(dir, 20));
}

void Qarn200InMemory(benchmark::State& state)
{
    const test::TTempDir dir;
    ConvertInMemory(state, MultiModuleDocument(dir, 21));
}

void Qarn100InMemory(benchmark::State& state)
{
    const test::TTempDir dir;
    ConvertInMemory(state, Qarn100Document(dir));
}

} // namespace

BENCHMARK(Qarn2000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Qarn200)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Qarn100)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Qarn2000InMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Qarn200InMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Qarn100InMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

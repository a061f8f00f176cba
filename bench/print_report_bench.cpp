// The report of the largest document: a QARN 2000 of 32 modules of 8 pins (256 outputs) with its
// 2000 records full of cams, laid out and written as PDF in the comfort style (header,
// configuration, output table, every used program with text part and cam tracks). Then the
// time per page as the report grows: reports of about 10, 100 and 500 pages.
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "document/document.h"
#include "image/device_table.h"
#include "print/pdf_export.h"
#include "print/print_settings.h"
#include "print/qarn_printer.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace kamdex;

std::unique_ptr<TDocument> Qarn2000(IUserInteraction& ui)
{
    RegisterDeviceFilters();
    const int index = DeviceIndexByName("QARN 2000").value();
    TNewDocumentOptions options;
    options.records = 2000;
    return TDocument::FromImage(NewIoDocumentImage(index, options, std::vector<int>(32, 8)), "bench.KDX", ui);
}

// Cams on every output of programs 0, 1, ... until `records` cams are placed.
void FillCams(TQarnFilter& filter, int records)
{
    const int outputs = filter.GetOutputCount();
    for (int placed = 0, program = 0; placed < records && program < filter.GetProgramCount(); ++program) {
        filter.SelectProgram(program);
        for (int output = 1; output <= outputs && placed < records; ++output, ++placed) {
            filter.SelectOutput(output);
            filter.SetCamText("10-20;");
        }
    }
    filter.SelectProgram(0);
    filter.SelectOutput(1);
}

std::string PdfPath()
{
    return (std::filesystem::temp_directory_path() / "kamdex-bench-report.pdf").string();
}

void FullQarn2000(benchmark::State& state)
{
    TScriptedUserInteraction ui;
    auto doc = Qarn2000(ui);
    FillCams(doc->Filter(), 1900);
    print::TReportFormat format{print::DefaultStyles()[print::kComfortStyle], {}, print::DefaultReportFont(),
                                QPageLayout::Portrait};
    format.style.options |= print::kOptUsedProgramsOnly;
    int pages = 0;
    for (auto _ : state) {
        print::TQarnPrinter engine(doc->Filter(), doc->FileName());
        pages = print::WriteReportPdf(engine, PdfPath(), format);
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PdfPath()));
}

// One cam in each of `programs` programs; every program lists all 256 outputs in its text part.
void PagesOfReport(benchmark::State& state)
{
    TScriptedUserInteraction ui;
    auto doc = Qarn2000(ui);
    TQarnFilter& filter = doc->Filter();
    for (int program = 0; program < state.range(0); ++program) {
        filter.SelectProgram(program);
        filter.SelectOutput(1);
        filter.SetCamText("10-20;");
    }
    filter.SelectProgram(0);
    print::TReportFormat format{print::DefaultStyles()[print::kUserStyle], {}, print::DefaultReportFont(),
                                QPageLayout::Portrait};
    format.style.options = print::kOptPrograms | print::kOptTextPart | print::kOptTextNumbers | print::kOptTextNames
                           | print::kOptTextCams | print::kOptUsedProgramsOnly;
    int pages = 0;
    for (auto _ : state) {
        print::TQarnPrinter engine(filter, doc->FileName());
        pages = print::WriteReportPdf(engine, PdfPath(), format);
    }
    state.counters["pages"] = pages;
    state.counters["per_page"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(FullQarn2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PagesOfReport)->Arg(3)->Arg(25)->Arg(127)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(PdfPath());
    return 0;
}

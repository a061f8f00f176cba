// Bulk editing of a full-size model: every output of every program gets a cam text and both dead
// times, and the usage figures are read after each edit as the program window does.
#include "../tests/model/test_model.h"

#include <benchmark/benchmark.h>

namespace {

using kamdex::test::TTestModel;

void FillEveryOutput(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    constexpr int kPrograms = 256;
    constexpr int kOutputs = 256;
    for (auto _ : state) {
        TTestModel model(kPrograms, kOutputs, mode);
        model.SetRecordCount(60000);
        long sum = 0;
        const auto readUsage = [&] { sum += model.UsedRecordCount() + model.FreeRecordCount(); };
        for (int p = 0; p < kPrograms; ++p) {
            model.SelectProgram(p);
            for (int o = 1; o <= kOutputs; ++o) {
                model.SelectOutput(o);
                model.SetCamText("10-20;30-40");
                readUsage();
                // Every fifth value equals program 0's, so programs also inherit.
                model.SetDeadTime(0, static_cast<double>((p + o) % 5) * 1.5);
                readUsage();
                model.SetDeadTime(1, static_cast<double>(o % 7));
                readUsage();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(FillEveryOutput)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// Entry point of the simulation's benchmarks: the process is tuned as the game tunes its own
// before Google Benchmark runs, so a match here allocates as it does in the game.
#include <benchmark/benchmark.h>

#include "core/process_tuning.h"

int main(int argc, char** argv) {
    process_tuning::keep_freed_heap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Every benchmark is run three times; the report gives the min and the median of the
// three (beside the usual mean and spread), and those are the figures to quote.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench_support {

inline double minOf(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

inline void threeRuns(benchmark::internal::Benchmark* b) {
    b->Repetitions(3)->ComputeStatistics("min", minOf)->DisplayAggregatesOnly(true);
}

}  // namespace bench_support

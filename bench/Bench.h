#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace velmora::bench {

/// Adds a benchmark to the program. Define one at file scope; it prints its figures with `Report`.
struct Benchmark {
  Benchmark(std::string_view name, void (*run)());
};

/// Prints one `name value` line.
void Report(std::string_view name, double value);

/// How many milliseconds the work takes.
double Milliseconds(const std::function<void()>& work);

/// Runs the work in a process of its own, which leaves this one's memory as it is. Throws when that fails.
void RunApart(const std::function<void()>& work);

/// The sample that this share (0 to 1) of the samples does not exceed.
double Percentile(std::vector<double> samples, double share);

}  // namespace velmora::bench

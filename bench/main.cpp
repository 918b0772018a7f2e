// Runs the benchmarks named on the command line, or all of them.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>

#include "Bench.h"

namespace velmora::bench {
namespace {

// Being local to the function, the map is built on first use, so a Benchmark global in any file
// can register whatever the initialisation order.
std::map<std::string_view, void (*)()>& Benchmarks() {
  static std::map<std::string_view, void (*)()> benchmarks;
  return benchmarks;
}

}  // namespace

Benchmark::Benchmark(std::string_view name, void (*run)()) { Benchmarks()[name] = run; }

// Rounds to two decimals, so 0.126 prints as 0.13, and flushes at once, leaving nothing buffered
// for a later fork to duplicate.
void Report(std::string_view name, double value) {
  std::cout << name << ' ' << std::round(value * 100) / 100 << std::endl;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RunApart(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      work();
    } catch (const std::exception& error) {
      std::cerr << error.what() << '\n';
      _exit(EXIT_FAILURE);
    }
    std::exit(EXIT_SUCCESS);
  }
  int status = 0;
  // A failed fork must skip waitpid, since a pid of -1 would wait for any child. A nonzero status
  // covers both an error exit and death by signal.
  if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0)
    throw std::runtime_error("A benchmark has failed");
}

double Percentile(std::vector<double> samples, double share) {
  std::ranges::sort(samples);
  // Nearest rank: five samples at 0.5 give ceil(2.5) = 3, so index 2. The floor of 1 keeps a share
  // of 0 from wrapping below zero, and an empty list makes at() throw.
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
  return samples.at(std::max<std::size_t>(rank, 1) - 1);
}

}  // namespace velmora::bench

int main(int argc, char** argv) {
  const auto& benchmarks = velmora::bench::Benchmarks();
  const std::vector<std::string_view> wanted(argv + 1, argv + argc);
  for (const std::string_view name : wanted) {
    if (benchmarks.contains(name)) continue;
    std::cerr << "Usage: velmora-bench [NAME...], where NAME is one of:";
    for (const auto& [known, run] : benchmarks) std::cerr << ' ' << known;
    std::cerr << '\n';
    return 2;
  }
  int result = EXIT_SUCCESS;
  for (const auto& [name, run] : benchmarks) {
    try {
      // Runs follow the map's name order, so repeating a name changes nothing, and one failure
      // does not stop the rest.
      if (wanted.empty() || std::ranges::count(wanted, name) > 0) velmora::bench::RunApart(run);
    } catch (const std::exception& error) {
      std::cerr << error.what() << ": " << name << '\n';
      result = EXIT_FAILURE;
    }
  }
  return result;
}

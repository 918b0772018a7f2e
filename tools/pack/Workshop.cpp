/*
 * Runs the packer's jobs on several threads, caches what they make and reports their errors.
 */
#include "pack/Workshop.h"

#include <iostream>
#include <thread>

namespace velmora::pack {

std::string Workshop::Cached(const std::string& key, const std::function<std::string()>& make) const {
  const fs::path file = cacheFolder / Digest(std::string(VERSION) + key);
  if (fs::exists(file)) return ReadFile(file);
  // If this throws, nothing is stored, and the next run tries again.
  std::string bytes = make();
  WriteFile(file, bytes);
  return bytes;
}

void Workshop::Error(const std::string& where, const std::string& message) {
  const std::scoped_lock lock(printing);
  hasErrors = true;
  std::cerr << where << ": error: " << message << '\n';
}

bool Workshop::Attempt(const std::string& where, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    Error(where, error.what());
    return false;
  }
}

void Workshop::RunAll(const std::vector<std::function<void()>>& jobs) {
  // Gives each job to just one worker. It stands before `workers`, whose threads are joined on
  // return while it still exists.
  std::atomic<size_t> next = 0;
  // The library gives 0 when it cannot tell.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::jthread> workers;
  while (workers.size() < std::min(cores, jobs.size())) {
    workers.emplace_back([&] {
      for (size_t job = next++; job < jobs.size(); job = next++) jobs[job]();
    });
  }
}

}  // namespace velmora::pack

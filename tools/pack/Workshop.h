#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "pack/Files.h"

namespace velmora::pack {

/// What every step of the packer works with: the cache, the processor's cores and the list of errors.
/// All of it may be used from several threads.
class Workshop {
 public:
  explicit Workshop(fs::path cacheFolder) : cacheFolder(std::move(cacheFolder)) {}

  /// Raise it when the packer's output changes for the same sources: it retires all that was made before.
  static constexpr std::string_view VERSION = "2";

  /// What `make` gave for this key in any earlier run, or else gives now. The key must cover all that
  /// `make` depends on.
  std::string Cached(const std::string& key, const std::function<std::string()>& make) const;

  /// Prints the error and lets the run go on, so that one run shows every mistake. The run then fails.
  void Error(const std::string& where, const std::string& message);
  bool HasErrors() const { return hasErrors; }

  /// Runs a step and reports what it throws as an error at `where`. False if it threw.
  bool Attempt(const std::string& where, const std::function<void()>& step);

  /// Runs the jobs on all cores and waits for them. A job must not throw.
  static void RunAll(const std::vector<std::function<void()>>& jobs);

 private:
  fs::path cacheFolder;
  std::mutex printing;
  std::atomic<bool> hasErrors = false;
};

}  // namespace velmora::pack

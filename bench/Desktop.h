#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TempFolder.h"

namespace velmora::bench {

/// Another program, which ends with this object. Its output and its errors can be read line by line.
class Process {
 public:
  explicit Process(std::vector<std::string> command);
  ~Process();
  Process(const Process&) = delete;

  /// Reads up to the first line that holds `part`, and gives it. Throws when the program ends first.
  std::string WaitForLine(std::string_view part);

 private:
  pid_t id = 0;
  std::FILE* output = nullptr;
};

/// A display of its own under Xvfb, with software OpenGL and a sound device that plays to nobody. Windows
/// open there from now on, and the game's is 540 by 960.
class Desktop {
 public:
  Desktop();

  /// Some pixels from the middle of the display, where the game's window lies.
  std::string Glance() const;

 private:
  TempFolder folder;
  Process server;
};

/// The folders of somebody who has played before: a saved game, and the bundles in the cache, on the disk
/// and no longer in the kernel's memory.
struct ReturningPlayer {
  explicit ReturningPlayer(const std::string& sampleSave);

  EngineOptions ForEngine() const {
    return {.seed = 1, .dataFolder = folder.path, .cacheFolder = folder.path / "cache"};
  }
  std::filesystem::path SaveFile() const { return folder.path / "progress.sqlite"; }

  TempFolder folder;
};

}  // namespace velmora::bench

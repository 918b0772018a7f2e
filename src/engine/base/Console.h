#pragma once

#include <string_view>

#include "engine/base/Event.h"

namespace velmora {

/// Where diagnostic lines go. Without a running engine they go to the standard error stream.
class Console {
 public:
  enum class Level { Info, Warning, Error };

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  /// Raised for every line, printed or not.
  Event<Level, std::string_view> OnLine;
  /// Lines below this level are not printed.
  Level printedFrom = Level::Warning;
  /// How many exceptions `ReportException` has logged. Work that runs callbacks of others compares it before
  /// and after, since an exception there ends only the callback and never reaches the caller.
  int reportedExceptions = 0;
};

}  // namespace velmora

/*
 * Sends diagnostic lines to the standard error stream and to the running engine's listeners, and
 * turns the exception being handled into such a line.
 */
#include "engine/base/Console.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/Engine.h"

namespace velmora {

void Console::Write(Level level, std::string_view line) {
  const Console* console = Engine::IsRunning() ? &Engine::Current().console : nullptr;
  if (!console || level >= console->printedFrom) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
  if (console) console->OnLine.Raise(level, line);
}

void ReportException() noexcept {
  if (Engine::IsRunning()) ++Engine::Current().console.reportedExceptions;
  try {
    // Rethrowing is what lets the handlers below sort it by type; with no exception in flight,
    // this would terminate the program.
    throw;
  } catch (const std::exception& error) {
    Console::Error(std::string("Exception: ") + error.what());
  } catch (...) {
    Console::Error("Exception of an unknown type");
  }
}

}  // namespace velmora

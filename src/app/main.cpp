/*
 * Takes the program from its arguments to its exit code. Run parses them and then prints the help
 * or the version, or plays. Bad arguments end with USAGE_ERROR, while other standard exceptions
 * reach main, which prints them, shows them in a window and returns EXIT_FAILURE.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "core/log/SentryLogger.h"
#include "engine/resources/Resources.h"
#include "engine/window/Window.h"

namespace velmora {
namespace {

constexpr int USAGE_ERROR = 2;

void Play(const CommandLine& line) {
  Engine engine(line.ForEngine());
  if (line.isVerbose) engine.console.printedFrom = Console::Level::Info;
  // From here on, errors leave a crash report.
  SentryLogger::Instance();

  // Built before the window, so that an unusable save or missing assets throw before one opens.
  // The engine, declared first, is destroyed last.
  Game game(line.ForGame());
  Window window("Velmora");
  if (const auto icon = Resources::Find<Sprite>("window_icon")) window.SetIcon(*icon);
  game.Boot();
  window.Run();
}

int Run(std::span<const char* const> arguments) {
  CommandLine line;
  // Covers the parsing alone, so that an invalid_argument thrown during play is not reported as a
  // usage error.
  try {
    line = CommandLine::Parse(arguments);
  } catch (const std::invalid_argument& error) {
    std::cerr << "velmora: " << error.what() << " (try --help)\n";
    return USAGE_ERROR;
  }

  if (line.wantsHelp) {
    std::cout << CommandLine::USAGE;
  } else if (line.wantsVersion) {
    std::cout << "Velmora " VELMORA_VERSION "\n";
  } else {
    Play(line);
  }
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace velmora

int main(int argc, const char** argv) {
  try {
    return velmora::Run(std::span(argv, argc).subspan(1));
  } catch (const std::exception& error) {
    std::cerr << "velmora: " << error.what() << "\n";
    velmora::Window::ShowError("Velmora", error.what());
    return EXIT_FAILURE;
  }
}

/*
 * Turns the program's arguments into the options from which the engine and the game are built.
 * Parse reads the arguments from left to right and throws std::invalid_argument on the first that
 * it cannot use. ForEngine and ForGame then derive their options from the parsed fields, and
 * ForGame takes its folder from ForEngine, so that the save file lies in the engine's data folder.
 */
#include "app/CommandLine.h"

#include <random>

#include "engine/platform/Files.h"

namespace velmora {
namespace {

constexpr const char* APPLICATION = "velmora";
constexpr const char* SAVE_FILE = "progress.sqlite";

}  // namespace

const char* const CommandLine::USAGE = R"(Usage: velmora [options]
A dating game built round a link puzzle. Play with the mouse; Escape goes back.

  --data-dir FOLDER   keep progress, settings and downloads there (default: the user's data and cache folders)
  --sample-save NAME  start from a prepared profile, midgame or events; nothing is saved
  --config-host URL   play on that server instead of the built-in one
  --verbose           print every log line, not only warnings and errors
  --version           print the version
  --help              print this text
)";

CommandLine CommandLine::Parse(std::span<const char* const> arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string option = arguments[i];
    // Moves the loop's own index on, so that a value is not read as an option: with `--data-dir
    // saves --verbose`, i goes from 0 to 1 here and the loop continues at 2. A missing or empty
    // value throws.
    const auto value = [&] {
      if (++i == arguments.size() || !*arguments[i]) throw std::invalid_argument(option + " needs a value");
      return arguments[i];
    };
    if (option == "--help") {
      line.wantsHelp = true;
    } else if (option == "--version") {
      line.wantsVersion = true;
    } else if (option == "--verbose") {
      line.isVerbose = true;
    } else if (option == "--data-dir") {
      line.dataDir = value();
    } else if (option == "--config-host") {
      line.configHost = value();
    } else if (option == "--sample-save") {
      line.sampleSave = value();
    } else {
      throw std::invalid_argument("Unknown option " + option);
    }
  }

  // The checks wait until all arguments are read, so that it makes no difference which option
  // comes first.
  if (line.configHost.empty()) return line;
  if (!line.configHost.starts_with("http://") && !line.configHost.starts_with("https://")) {
    throw std::invalid_argument("--config-host needs an address that begins with http:// or https://");
  }
  if (!line.sampleSave.empty()) {
    throw std::invalid_argument("--sample-save is for the built-in server, and cannot go with --config-host");
  }
  return line;
}

EngineOptions CommandLine::ForEngine() const {
  EngineOptions options{.seed = std::random_device()()};
  // With `--data-dir saves` the cache is saves/cache, inside the data folder. A sample save still
  // gets a cache.
  options.cacheFolder = dataDir.empty() ? UserCacheFolder(APPLICATION) : dataDir / "cache";
  // A sample save gets no data folder: its account, settings and progress must not touch the player's own.
  if (sampleSave.empty()) options.dataFolder = dataDir.empty() ? UserDataFolder(APPLICATION) : dataDir;
  return options;
}

GameOptions CommandLine::ForGame() const {
  // Empty for a sample save. The path then has to stay empty too, since appending the file name
  // would give a save in the working directory.
  const std::filesystem::path folder = ForEngine().dataFolder;
  return {configHost,
          {.SavePath = folder.empty() ? folder : folder / SAVE_FILE, .SampleSaveName = sampleSave}};
}

}  // namespace velmora

#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "app/Game.h"
#include "engine/Engine.h"

namespace velmora {

/// What the player has asked for when starting the game.
struct CommandLine {
  static const char* const USAGE;

  /// Takes the arguments after the program's name. Throws std::invalid_argument, with one line for the
  /// player.
  static CommandLine Parse(std::span<const char* const> arguments);

  EngineOptions ForEngine() const;
  GameOptions ForGame() const;

  bool wantsHelp = false;
  bool wantsVersion = false;
  bool isVerbose = false;
  std::filesystem::path dataDir;
  std::string configHost;
  std::string sampleSave;
};

}  // namespace velmora

#pragma once

#include <string_view>

#include "wire/MainConfig.h"

namespace velmora {

/// A main configuration that is built into the game. The start-up never consults it: what counts is the
/// download.
struct MainConfigAsset {
  static constexpr std::string_view FILE_NAME = "MainConfig";
  static constexpr std::string_view SAVE_FILE_NAME = "main_config.json";

  /// Loaded on first use. Null when the game was built without one.
  static const MainConfigAsset* Data();

  MainConfig Config;
};

}  // namespace velmora

#pragma once

#include "core/data/DynamicData.h"
#include "wire/MainConfig.h"

namespace velmora {

/// What the start-up sequence sets and everyone else reads.
struct SessionState {
  /// Never null.
  std::shared_ptr<DynamicData> PlayerData = std::make_shared<DynamicData>();
  /// Absent until a download yields one.
  std::optional<MainConfig> Config;
  std::string CountryCode;
  /// Set when the first screen has opened, and never set back.
  bool IsLoadingComplete = false;
};

SessionState& Session();

// Short ways into the session. A restart replaces what they refer to, and every match start replaces the
// match, so do not keep these references over a wait.
inline DynamicData& PlayerData() { return *Session().PlayerData; }
inline Maindata& MainData() { return PlayerData().MainData; }
inline Match3Data& CurrentMatch() { return *PlayerData().Match3Data; }

}  // namespace velmora

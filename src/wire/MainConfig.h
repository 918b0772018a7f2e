// The main configuration, which the game downloads before anything else. Field names are the JSON keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wire/Enums.h"

namespace velmora {

enum class ServerURL { Production = 0, Test = 1 };

/// The kinds of log line, as bit flags.
enum class LogErrorType {
  None = 0,
  CriticalError = 1,
  Warning = 2,
  Debug = 4,
  Info = 8,
  BaseServerError = 16,
  NotCriticalError = 32,
  BunleNetworkError = 64
};

constexpr LogErrorType operator|(LogErrorType a, LogErrorType b) { return LogErrorType(int(a) | int(b)); }
constexpr LogErrorType operator&(LogErrorType a, LogErrorType b) { return LogErrorType(int(a) & int(b)); }

struct BundleGroup {
  std::string GroupName;  ///< Among the dungeon events, the event's id.
  bool EnabledInBuild = false;
  std::vector<std::string> Bundles;
};

struct AssetBundleDownloadingOrder {
  std::vector<BundleGroup> BundlesForDownloadMain;
  std::vector<BundleGroup> BundlesForDownloadBackground;
  std::vector<BundleGroup> DungeonEvents;
};

struct PromoConfigInfo {
  PromoOrEventType Type{};
  int PromoOrEventId = 0;
  int NumberfGamesToShow = 0;
};

/// One file serves every edition. This one takes its server from the two Hendari server URLs, and its bundles
/// from `AndroidProductionBundleURL` whatever `ServerType` says.
struct MainConfig {
  ServerURL ServerType{};
  std::string HendariProductionServerURL;
  std::string HendariTestServerURL;
  std::string AndroidProductionServerURL;
  std::string AndroidTestServerURL;
  std::string IOsProductionServerURL;
  std::string IOsTestServerURL;
  std::string HendariProductionBundleURL;
  std::string HendariTestBundleURL;
  std::string AndroidProductionBundleURL;  ///< {0} is the platform and version, {1} the bundle's name.
  std::string AndroidTestBundleURL;
  std::string IOsProductionBundleURL;
  std::string IOsTestBundleURL;
  std::optional<AssetBundleDownloadingOrder> BundlesDownloadingOrder;
  std::vector<PromoConfigInfo> Promos;
  bool isServerWorksInProgress = false;
  LogErrorType LoggingType = LogErrorType::CriticalError;
  bool EnableErrorPopups = false;
  bool EnableAllOutfits = false;
};

}  // namespace velmora

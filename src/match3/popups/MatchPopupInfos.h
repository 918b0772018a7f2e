// What the popups of a match are opened with. The leave popups take the girl's shared record.
#pragma once

#include <string>

#include "core/data/Match3Data.h"
#include "core/data/ZoneRecords.h"

namespace velmora {

class ZoneData;
struct GirlStaticData;

struct StartMatchPopupData {
  MatchGameMode mode{};
  bool isClosable = false;
};

struct Match3ResultPopupInfo {
  MatchGameMode Mode{};
  bool IsWin = false;
  std::shared_ptr<GirlStaticData> Girl;
  /// The icon of the photo that was won; empty when there is none.
  std::string newPhotoRes;
  std::vector<ZoneReward> ZoneRewards;
  int PhotoId = -1;
};

struct ExtraMovesInfo {
  std::shared_ptr<velmora::ZoneData> ZoneData;
  /// What is still missing to the goal.
  int scoreLeft = 0;
  /// In crystals.
  int cost = 0;
};

}  // namespace velmora

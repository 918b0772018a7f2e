#pragma once

#include <optional>
#include <vector>

#include "core/resources/ResourceData.h"

namespace velmora {

struct GirlResourceData {
  std::string Name;
  std::optional<BaseResourceData> Icon;
  std::optional<BaseResourceData> MapIcon;
  std::optional<BaseResourceData> MatchSprite;
  std::vector<BaseResourceData> Prefabs;
  std::vector<BaseResourceData> Gifts;
  std::vector<BaseResourceData> DressedGifts;
  std::vector<BaseResourceData> Photos;
};

struct CrosspromoResourceData {
  std::string Name;
  std::optional<BaseResourceData> GameResource;
  std::optional<BaseResourceData> IconResource;
  std::optional<BaseResourceData> PhotoResource;
};

/// Resource records, stored as JSON. The lists only group them for the reader; the index ignores that.
struct ResourceDatabase : Asset {
  struct SoundsDataListWrapper {
    std::string GroupTitle;
    std::vector<SoundResourceData> SoundResources;
  };

  /// All of them, in the order in which a later one replaces an earlier one of the same id.
  std::vector<const BaseResourceData*> Records() const;

  std::vector<BaseResourceData> BaseResources;
  std::vector<SoundsDataListWrapper> SoundsGroups;
  std::vector<VisualEffectResourceData> VisualEffects;
  std::vector<GirlResourceData> Girls;
  std::vector<BaseResourceData> Items;
  std::vector<BaseResourceData> Gems;
  std::vector<BaseResourceData> Promos;
  std::vector<BaseResourceData> Events;
  std::vector<BaseResourceData> PuzzleEvent;
  std::vector<BaseResourceData> DungeonEvent;
  std::vector<CrosspromoResourceData> Crosspromos;
};

/// A `ResourceDatabase` or an `EmotionsDatabase` from its JSON. Null when there is no text, or when it is
/// damaged, which is logged.
template <class Database>
std::shared_ptr<const Database> ReadDatabase(const std::shared_ptr<const TextAsset>& json);

}  // namespace velmora

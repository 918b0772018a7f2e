/*
 * Describes the resource records to the JSON codec, flattens a database into one list of record
 * pointers, and parses both kinds of database from text. ResourceManager builds its index from
 * that list, so the order in which Records() walks the groups is part of its contract.
 */
#include "core/resources/ResourceDatabase.h"

#include "core/log/MainLogger.h"
#include "core/resources/EmotionsDatabase.h"
#include "engine/json/DescribeRecord.h"

namespace velmora {

VELMORA_JSON_RECORD(BaseResourceData, (), (Id, Path, Bundle, AtlasName, Type));
VELMORA_JSON_RECORD(SoundPosition, (), (x, y, z));
VELMORA_JSON_RECORD(SoundResourceData, (BaseResourceData),
                    (Volume, Duration, SoundType, PlayMode, Offset, FadeTime, Position));
VELMORA_JSON_RECORD(VisualEffectResourceData, (BaseResourceData), (Duration));
VELMORA_JSON_RECORD(GirlResourceData, (),
                    (Name, Icon, MapIcon, MatchSprite, Prefabs, Gifts, DressedGifts, Photos));
VELMORA_JSON_RECORD(CrosspromoResourceData, (), (Name, GameResource, IconResource, PhotoResource));
VELMORA_JSON_RECORD(ResourceDatabase::SoundsDataListWrapper, (), (GroupTitle, SoundResources));
VELMORA_JSON_RECORD(ResourceDatabase, (),
                    (BaseResources, SoundsGroups, VisualEffects, Girls, Items, Gems, Promos, Events,
                     PuzzleEvent, DungeonEvent, Crosspromos));

// Stops this file from instantiating the codec itself; the linker takes the instantiation from
// another translation unit.
extern template struct JsonCodec<EmotionsDatabase>;

// The pointers lead into this object's own vectors and optionals. They hold as long as the
// database lives and its lists are not changed.
std::vector<const BaseResourceData*> ResourceDatabase::Records() const {
  std::vector<const BaseResourceData*> records;
  // Takes optional records and skips the empty ones, so the result never contains null.
  const auto addPresent = [&](const auto&... record) {
    ((record ? records.push_back(&*record) : void()), ...);
  };
  const auto addLists = [&](const auto&... lists) {
    const auto addList = [&](const auto& list) {
      // Binding by base reference lets sound and effect lists share this path without slicing. The
      // full record stays behind the pointer, so GetBaseResource can cast it back to its own type.
      for (const BaseResourceData& record : list) records.push_back(&record);
    };
    (addList(lists), ...);
  };

  // When downloaded records are merged the last one wins, so an id found both here and in
  // VisualEffects ends up as the visual effect.
  addLists(BaseResources);
  for (const auto& promo : Crosspromos)
    addPresent(promo.GameResource, promo.IconResource, promo.PhotoResource);
  for (const GirlResourceData& girl : Girls) {
    addPresent(girl.Icon, girl.MapIcon, girl.MatchSprite);
    addLists(girl.Gifts, girl.DressedGifts, girl.Photos, girl.Prefabs);
  }
  addLists(Items, Gems, Events, PuzzleEvent, DungeonEvent, Promos);
  for (const SoundsDataListWrapper& group : SoundsGroups) addLists(group.SoundResources);
  addLists(VisualEffects);
  return records;
}

template <class Database>
std::shared_ptr<const Database> ReadDatabase(const std::shared_ptr<const TextAsset>& json) {
  if (!json) return nullptr;
  try {
    auto database = std::make_shared<Database>(FromJson<Database>(json->text));
    database->name = json->name;
    return database;
  } catch (const JsonError& error) {
    // The parse error ends here, so callers need to handle just a null result, the same as for
    // missing text.
    MainLogger::Log(LogErrorType::CriticalError,
                    "The database " + json->name + " is damaged: " + error.what());
    return nullptr;
  }
}

// The template's body is visible in this file alone, so each database type read elsewhere needs an
// explicit instantiation here.
template std::shared_ptr<const ResourceDatabase> ReadDatabase(const std::shared_ptr<const TextAsset>&);
template std::shared_ptr<const EmotionsDatabase> ReadDatabase(const std::shared_ptr<const TextAsset>&);

}  // namespace velmora

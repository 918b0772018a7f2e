#pragma once

#include <string>

#include "core/data/DialogRecords.h"
#include "core/data/ItemRecords.h"

namespace velmora {

/// How likely a girl is to be met in a zone.
struct GirlZoneData {
  velmora::ZoneType ZoneType{};
  int Weight = 0;
};

struct DateData {
  int Level = 0;
  int GoalScore = 0;
};

/// Items that have to be handed over to open something.
struct ItemToUnlock {
  int ItemsId = 0;
  int Count = 0;
  bool Unlocked = false;
};

struct SuperDateStaticData {
  int Level = 0;
  Records<ItemToUnlock> ItemsToUnlock;
  int PhotoId = 0;
  bool IsOpen = false;
};

struct GirlFact {
  int id = 0;
  std::string TitleKey;
  std::string DescriptionKey;
  std::string AnswerToOpenFactKey;
  int NextDialogId = 0;
  bool IsOpen = false;
};

struct Upgrade {
  int UpgradeLevel = 0;
  float ScoreFactor = 0;
  int ItemId = 0;
  int ItemCounts = 0;
};

/// A girl's personality in one gem colour.
struct GirlUpgrade {
  GemType UpgradeType{};
  int CurrentUpgradeLevel = 0;
  std::vector<Upgrade> Upgrades;
};

struct GiftModifierData {
  GiftModifierType Type{};
  int Value = 0;  ///< Percent.
};

struct GiftStaticData {
  int Id = 0;
  std::string IconResourceId;
  CurrencyType CurrencyCostType{};
  int CurrencyCostValue = 0;
  std::vector<GiftModifierData> Modifiers;
  bool Owned = false;
  std::string TitleKey;
  int GirlId = 0;

  std::shared_ptr<const Sprite> Icon() const;
};

struct GirlOutfitInfo {
  int Id = 0;
  OutfitType Type{};
  std::shared_ptr<ItemStaticData> Item;  ///< The catalogue's own record.
  bool IsAvailable = false;
  std::string UnlockConditionKey;
  std::vector<int> AvailableGifts;  ///< The ids of the gifts that she wears with it.
};

struct AffectionInfo {
  int Id = 0;
  AffectionType Type{};
  AffectionCompleteState CompleteState{};
  std::string Title;
  std::string Description;
  std::string Icon;
  int MaxProgress = 0;
  int CurrentProgress = 0;
  Records<ItemStaticData> Rewards;
};

/// A girl: her fixed description together with the player's progress with her.
struct GirlStaticData {
  std::string Name;
  int Id = 0;
  std::string Description;
  GemType FavoriteGem{};
  GemType UnfavoriteGem{};
  GirlState State{};
  int CurrentEnergy = 0;
  int MaxEnergy = 0;
  std::string PhoneIconResourceId;
  std::string MapIconResourceId;
  std::string FullResourceId;
  int PreviousDate = 0;  ///< The date level before the last date.
  int CurrentDate = 0;
  int PreviousSuperDate = 0;
  int CurrentSuperDate = 0;
  Records<SuperDateStaticData> SuperDateData;
  int MaxDateCount = 0;
  Records<GirlFact> Facts;
  Records<GirlUpgrade> GemUpgrades;
  Records<ReplicInfo> Replics;
  std::vector<int> Dialogs;  ///< The stages at which a talk with her can start.
  int CorrectQuestionAnswersCount = 0;
  bool IsFirstDialogFinished = false;
  std::string FirstDialogStageTitle;
  ZoneType DefaultZone{};
  ZoneType CurrentZone{};
  std::vector<GirlZoneData> ZoneWeights;
  Records<GiftStaticData> Gifts;
  int DatingMissingCurrentCount = 0;
  int DatingMissingMaxCount = 0;
  std::string OpenConditionKey;
  float GirlModifier = 0;  ///< A factor of her dates' score goal.
  float GiftModifier = 0;  ///< Another, for each gift that she owns.
  std::vector<velmora::DateData> DateData;
  Records<AffectionInfo> Affections;
  Records<GirlOutfitInfo> Outfits;
  std::shared_ptr<GirlOutfitInfo> CurrentOutfit;  ///< May be null; see `WornOutfitType`.

  /// The outfit that she wears. None counts as the standard one.
  OutfitType WornOutfitType() const { return CurrentOutfit ? CurrentOutfit->Type : OutfitType::Standart; }

  std::shared_ptr<const Sprite> Icon() const;
  std::shared_ptr<const Sprite> MapIcon() const;
};

}  // namespace velmora

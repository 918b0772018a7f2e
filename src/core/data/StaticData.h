#pragma once

#include "core/data/BoardRecords.h"
#include "core/data/EventRecords.h"
#include "core/data/GirlRecords.h"
#include "core/data/ItemRecords.h"
#include "core/data/ProfileStaticData.h"
#include "core/data/QuestRecords.h"
#include "core/data/ShopRecords.h"
#include "core/data/ZoneRecords.h"

namespace velmora {

struct SRIProfile;
struct SRIStaticData;

/// The balance values. Costs are in hard currency and rewards in soft currency.
struct ConstsData {
  float GirlArrivalChance = 0;
  int MaxEnergyCount = 0;
  int MaxGirlFatigue = 0;
  int EnergyRefillCost = 0;
  int PhotoGalleryResizeCost = 0;
  int PhotoGalleryResizeValue = 9;
  int ExtraMovesCost = 9;
  int SuperDateItemUnlock = 9;
  int UnlockZoneCost = 50;
  /// How a date's goal grows with won dates, the highest super-date level and repeated dates.
  float SuccessfullDateModifier = 0;
  float SuccessfullSuperDateLevelModifier = 0;
  float FarmCountModifier = 0;
  int WinGameSoftReward = 0;
  int LoseGameSoftReward = 0;
  int WinTalkSoftReward = 0;
  int FactTalkSoftReward = 0;
  int LoseTalkSoftReward = 0;
  bool IsShowAds = false;
  int InterstitialStartDate = 0;
  bool InterstitialAds = false;
};

struct TooltipData {
  std::string Id;
  std::string DescriptionLocalizationId;
};

struct SettingsData {
  /// The keys of the settings store, where 1 means on.
  static constexpr char SOUND_KEY[] = "SoundOn";
  static constexpr char REPLICAS_KEY[] = "ReplicasOn";

  bool IsReplicasOn = false;
  bool IsSoundOn = false;
  int DataVersion = 0;
  std::string ClientVersion;
};

/// Every definition that the server's content holds, in the server's order, with the player's progress merged
/// into the same records. New content replaces the records; a profile updates them in place.
struct StaticData {
  /// The name of the built-in resource that holds what the server does not send.
  static constexpr std::string_view FILE_NAME = "StaticDatabase";
  static constexpr std::string_view SETTINGS_FILE_NAME = "settings.ini";

  /// The running game's data.
  static StaticData& Data();
  static void SetData(std::shared_ptr<StaticData> data);

  ConstsData Consts;
  Match3StaticData Match3Data;
  ProfileStaticData Profile;
  Records<PhotoStaticData> Photos;
  Records<GirlStaticData> Girls;
  Records<MessageStaticData> Messages;
  Records<Gem> Gems;
  std::vector<TooltipData> Tooltips;
  Records<ZoneStaticData> Zones;
  Records<ItemStaticData> Items;
  Records<UserSkillStaticData> UserSkills;
  velmora::SettingsData SettingsData;
  Records<ShopPackInfo> ShopPacks;
  Records<QuestInfo> Quests;
  Records<PromoInfo> Promo;
  Records<EventInfo> Events;
  Records<DailyRewardInfo> DailyRewards;
  Records<GatchaRewardInfo> GatchaRewards;
  Records<CrosspromoData> Crosspromo;
  velmora::PuzzleEventData PuzzleEventData;
  RecordMap<DungeonEventInfo> DungeonEvents;
  RecordMap<BorrowGirlEventInfo> BorrowGirlEvent;

  /// Rebuilds the definitions and the dialog database, with all progress at its initial value. A required map
  /// that is missing is logged and counts as empty.
  void ParseServerStaticData(const std::optional<SRIStaticData>& dataToParse);
  /// Applies a whole profile or a difference, and raises the change events.
  void ParseServerProfileData(const std::optional<SRIProfile>& profile);
  /// Applies the whole profile that the server has just sent. A difference only adds gifts, the items handed
  /// over for super dates and facts, but here what it leaves out is not the player's: so a gift that was
  /// shown ahead of a refusal is taken back.
  void ParseWholeProfile(const SRIProfile& profile);
  /// Reads the stored sound settings, or writes them at the first start, and applies them.
  void ParsePlayerSettings();

  std::shared_ptr<UserSkillStaticData> GetUserSkill(UserSkillType type) const {
    return FindBy(UserSkills, &UserSkillStaticData::Type, type);
  }

  /// Rounds to the millisecond.
  static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
};

}  // namespace velmora

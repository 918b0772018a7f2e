/*
 * Turns the content that the server sends into the game's own records. ParseServerStaticData takes
 * the sections one after another and gives most of them to Convert with a Make function for a
 * single record, so each list is built anew. The order of its steps matters: the girls need the
 * balance and the items, and the offers need the items. The balance is different, as it is written
 * field by field into the existing Consts.
 */
#include "core/data/DialogDatabase.h"
#include "core/parse/ContentSteps.h"

namespace velmora {
namespace {

// The ID comes from the key of the section, which is why this function takes two arguments where
// the others read source.id or need none.
auto MakeCrosspromo(int key, const SRIStaticDataCrosspromoData& source) {
  return Share(CrosspromoData{.ID = key,
                              .AndroidLink = source.android_project_link,
                              .iOSLink = source.ios_project_link,
                              .ProjectType = source.project_type,
                              .GameResourceId = source.game_resource_id,
                              .IconResourceId = source.icon_resource_id,
                              .PhotoId = source.photo_id});
}

// The fields must be named in the order in which the struct declares them, here and in the other
// Make functions. A field that is not named keeps its default, so the Count that the player had is
// not carried over. An item without a usage type gets All.
auto MakeItem(const SRIStaticDataItem& source) {
  return Share(ItemStaticData{.TitleKey = source.title,
                              .Id = source.id,
                              .Type = source.type,
                              .PowerUpType = source.power_up_type,
                              .IconResourceId = source.resource_name,
                              .CostCurrencyType = source.currency,
                              .Cost = source.cost,
                              .PowerUpUsage = source.power_up_usage_type.value_or(PowerUpUsageType::All)});
}

auto MakeMessage(const SRIStaticDataMessage& source) {
  return Share(MessageStaticData{.TextKey = source.message,
                                 .Id = source.id,
                                 .Type = source.type,
                                 .GirlId = source.girl_id,
                                 .DateCount = source.dating_level_to_open,
                                 .PhotoId = source.photo_id});
}

// IsOpen and IsFavorite belong to the player and not to the content, so a new record starts with
// their defaults.
auto MakePhoto(const SRIStaticDataPhoto& source) {
  return Share(PhotoStaticData{.Id = source.id,
                               .Type = source.type,
                               .IconPhotoResId = source.icon,
                               .PhotoResId = source.image,
                               .IsAnimated = source.is_animated});
}

auto MakeGem(const SRIStaticDataGem& source) {
  return Share(Gem{.TitleLocalizationKey = source.title,
                   .IsInteractable = source.is_interactable,
                   .Type = source.type,
                   .Color = source.color,
                   .DescriptionLocalizationKey = source.description,
                   .BaseValue = source.base_value,
                   .IconResourceId = source.icon,
                   .Weight = source.weight});
}

// Returned as a plain value and not through Share, as is done for the skill that holds it.
UserSkillUpgrade MakeSkillUpgrade(const SRIStaticDataSkillUpgrade& source) {
  return {.Id = source.id,
          .Level = source.level,
          .UpgradeCost = source.cost,
          .ScoreMultiplyer = source.multiplier,
          .ExtraModifier = source.extra_modifier};
}

// The order of Upgrades matters later, because UpgradeSkill moves CurrentUpgrade through it by
// index. CurrentUpgrade itself is not set here.
auto MakeSkill(const SRIStaticDataSkill& source) {
  return Share(UserSkillStaticData{.Id = source.id,
                                   .Type = source.type,
                                   .TitleKey = source.title,
                                   .TooltipKey = source.tooltip,
                                   .TooltipMaxKey = source.tooltip_max,
                                   .SkillIconId = source.icon,
                                   .Upgrades = Convert(source.skill_upgrades, MakeSkillUpgrade)});
}

PassionLevel MakePassionLevel(const SRIStaticDataPassionLevel& source) {
  return {.Level = source.level, .ToNextLevel = source.gems_to_next_level, .Multiplyer = source.multiplier};
}

ZoneOpenCondition MakeOpenCondition(const SRIStaticDataZoneOpenCodition& source) {
  return {.Type = source.type,
          .Count = source.value,
          .Parameter = source.parameter,
          .LocalizationKey = source.title};
}

auto MakeZone(const SRIStaticDataZone& source) {
  // IsAvaliable is not set, so a new zone starts locked. The two optional fields for girls are
  // copied as they are, because a missing list and an empty one mean different things.
  ZoneStaticData zone{.Id = source.id,
                      .TitleKey = source.title,
                      .DescriptionKey = source.description,
                      .BackgroundResId = source.background,
                      .TimeToProfit = source.interval,
                      .Revenue = source.revenue,
                      .OpenConditions = Convert(source.open_conditions, MakeOpenCondition),
                      .UnlockedGirl = source.unlocked_girl_id,
                      .UnlockedGirls = source.unlocked_girls_ids,
                      .IsAvailableSoon = source.available_soon};
  // Four flags become one list in the order of the day: a zone open by day and at night gets Day,
  // Night, and one with no flag set gets an empty list.
  if (source.is_available_in_morning) zone.OpenDayTime.push_back(DayTimeType::Morning);
  if (source.is_available_in_day) zone.OpenDayTime.push_back(DayTimeType::Day);
  if (source.is_available_in_evening) zone.OpenDayTime.push_back(DayTimeType::Evening);
  if (source.is_available_in_night) zone.OpenDayTime.push_back(DayTimeType::Night);
  // The content gives bare item ids, so each reward keeps a Count of 0: the ids 7 and 9 become two
  // rewards without amounts.
  for (const int itemId : source.rewards) zone.ZoneRewards.push_back({.ItemId = itemId});
  return Share(std::move(zone));
}

/// These hold whatever the server sends.
void ApplyFixedBalance(ConstsData& consts) {
  consts.EnergyRefillCost = 20;
  consts.PhotoGalleryResizeCost = 9;
  consts.PhotoGalleryResizeValue = 5;
  consts.ExtraMovesCost = 9;
  consts.SuperDateItemUnlock = 9;
  consts.UnlockZoneCost = 50;
  consts.IsShowAds = false;
}

// Writes none of the fields that ApplyFixedBalance sets, and the fixed values hold for that
// reason. A field added to both would take the value of the later call, which is this one.
void ApplyMainBalance(ConstsData& consts, const SRIStaticDataMainBalance& source) {
  consts.GirlArrivalChance = source.girl_arrival_chance;
  consts.MaxEnergyCount = source.max_energy_count;
  // ParseServerStaticData passes this on to ParseGirls.
  consts.MaxGirlFatigue = source.max_girl_energy_count;
  consts.SuccessfullDateModifier = source.date_count_modifier;
  consts.SuccessfullSuperDateLevelModifier = source.super_date_level_modifier;
  consts.FarmCountModifier = source.farm_count_modifier;
  consts.WinGameSoftReward = source.win_game_soft_reward;
  consts.LoseGameSoftReward = source.lose_game_soft_reward;
  consts.WinTalkSoftReward = source.win_talk_soft_reward;
  consts.FactTalkSoftReward = source.fact_talk_soft_reward;
  consts.LoseTalkSoftReward = source.lose_talk_soft_reward;
}

/// The values of a record that is missing stay as they were.
void ParseBalance(ConstsData& consts, const SRIStaticData& content) {
  // Runs without a condition, so the fixed costs are set even when both records below are missing.
  ApplyFixedBalance(consts);
  // The balance is a keyed section, of which only the first record is used. An empty section
  // counts as missing, since it has no first record to read.
  if (content.main_balance && !content.main_balance->empty()) {
    ApplyMainBalance(consts, content.main_balance->begin()->second);
  } else {
    LogMissingContent("main_balance");
  }
  // Checked apart from the main balance, so either of the two can be missing without holding back
  // the other.
  if (content.ab_group_config) {
    consts.InterstitialAds = content.ab_group_config->interstitial_ads;
    consts.InterstitialStartDate = content.ab_group_config->interstitial_start_date;
  } else {
    LogMissingContent("ab_group_config");
  }
}

}  // namespace

void StaticData::ParseServerStaticData(const std::optional<SRIStaticData>& dataToParse) {
  // Without content all the lists, the constants and the dialogs stay as they are.
  if (!dataToParse) return;
  const SRIStaticData& content = *dataToParse;
  // The girls and the replicas are kept in references because the dialogs and ParseGirls both read
  // them.
  const auto& girls = Required(content.girl, "girl");
  const auto& replicas = Required(content.replica, "replica");

  // The dialogs go into the DialogDatabase and not into this object.
  DialogDatabase& dialogs = DialogDatabase::Data();
  dialogs.ParseReplicas(replicas);
  dialogs.ParseQuestions(girls, Required(content.question, "question"), Required(content.answer, "answer"));
  dialogs.ParseDialogStages(girls, Required(content.dialog_stage, "dialog_stage"));

  // Has to come before ParseGirls, which takes MaxGirlFatigue from these constants; in the other
  // order the girls would get the earlier value.
  ParseBalance(Consts, content);
  Crosspromo = Convert(Required(content.cross_promo, "cross_promo"), MakeCrosspromo);
  Items = Convert(Required(content.item, "item"), MakeItem);
  Messages = Convert(Required(content.message, "message"), MakeMessage);
  Photos = Convert(Required(content.photo, "photo"), MakePhoto);
  Gems = Convert(Required(content.gem, "gem"), MakeGem);
  UserSkills = Convert(Required(content.skill, "skill"), MakeSkill);
  Match3Data.PassionLevels = Convert(Required(content.passion_level, "passion_level"), MakePassionLevel);
  Zones = Convert(Required(content.zone, "zone"), MakeZone);

  // Built once Items holds the new records; any earlier it would index the items of the previous
  // content.
  const ItemIndex items(Items);
  Girls = ParseGirls(girls, Required(content.fact, "fact"), replicas, items, Consts.MaxGirlFatigue);
  // This step and the next receive the whole object, so they come last, when the lists above are
  // filled.
  ParseOffers(*this, content, items);
  ParseEvents(*this, content);
}

}  // namespace velmora

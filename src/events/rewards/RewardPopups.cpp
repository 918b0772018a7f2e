/*
 * Fills three popups from reward records and static data. The chest and girl popups read the
 * `ProfileRewardData` they were opened with: its reason picks the title and the look, its items
 * pick the contents. The list popup takes no reward and builds one shelf for each league in its
 * template. Prize cells are instantiated from `rewardPrefab` and drawn as won, by the `Init` that
 * takes only an item and a count.
 */
#include "events/rewards/RewardPopups.h"

#include "core/data/GirlItems.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizedText.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/rewards/RewardCells.h"
#include "girls/figure/UIGirl.h"

namespace velmora {
namespace {

constexpr char PUZZLE_TITLE_KEY[] = "puzzle_event_name";
constexpr char DUNGEON_TITLE_KEY[] = "dungeon_event_title";

// How the popup looks for one reason. `IsFromLeague` picks the title and decides whether
// `awesomeText` shows.
struct ChestLook {
  RewardReason Reason;
  const char* SpriteId;
  const char* NameKey;
  bool IsFromLeague;
};

// Each reason has one row, and the lookup takes the first match. The bronze, silver and gold rows
// of both events share pictures and names, so only the flag tells those apart.
constexpr ChestLook CHESTS[] = {
    {RewardReason::PuzzleEventGoldChest, "golden_chest_opened", "golden_chest", true},
    {RewardReason::PuzzleEventSilverChest, "silver_chest_opened", "silver_chest", true},
    {RewardReason::PuzzleEventBronzeChest, "bronze_chest_opened", "bronze_chest", true},
    {RewardReason::DungeonEventWinGameBronze, "bronze_chest_opened", "bronze_chest", false},
    {RewardReason::DungeonEventWinGameSilver, "silver_chest_opened", "silver_chest", false},
    {RewardReason::DungeonEventWinGameGold, "golden_chest_opened", "golden_chest", false},
    {RewardReason::DungeonEventWinGameEpic, "de_epic_chest_open", "epic_chest", false},
};

}  // namespace

void UIPuzzleEventRewardPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("takeItButton", takeItButton);
  fields.Required("rewardsTransform", rewardsTransform);
  fields.Required("rewardPrefab", rewardPrefab);
  fields.Required("chestImage", chestImage);
  fields.Required("chestText", chestText);
  fields.Required("title", title);
  fields.Required("awesomeText", awesomeText);
}

void UIPuzzleEventRewardPopup::OnInit() {
  // The popup's data must hold a reward, as it is dereferenced without a check.
  const ProfileRewardData& reward = *Data<std::shared_ptr<ProfileRewardData>>();
  ConfirmOn(closeButton);
  ConfirmOn(takeItButton);
  ShowChest(reward.reason);
  SetupRewards(reward.rewardItems);
}

void UIPuzzleEventRewardPopup::ShowChest(RewardReason reason) {
  const auto chest = std::ranges::find(CHESTS, reason, &ChestLook::Reason);
  // For a reason without a row the template's own picture and texts stay, while `OnInit` still
  // lists the items.
  if (chest == std::end(CHESTS)) return;
  awesomeText->SetActive(chest->IsFromLeague);
  chestText->SetText(Locale::Get(chest->NameKey));
  chestImage->SetSprite(SpriteById(chest->SpriteId));
  title->SetLocalizationKey(chest->IsFromLeague ? PUZZLE_TITLE_KEY : DUNGEON_TITLE_KEY);
}

void UIPuzzleEventRewardPopup::SetupRewards(const std::vector<ProfileRewardItemData>& items) {
  const Records<ItemStaticData>& catalogue = StaticData::Data().Items;
  for (const ProfileRewardItemData& won : items) {
    // For a girl `parameter` is the girl's id, not an item's, so her item has to be looked up
    // through her. For other types it is the item's id in the catalogue.
    const auto item = won.rewardType == RewardType::Girl ? FindGirlItem(catalogue, won.parameter)
                                                         : FindById(catalogue, won.parameter);
    // An item that the catalogue lacks gets no cell, so the popup may show fewer cells than the
    // reward has entries. A count of 0 still gets a cell, without its number.
    if (item)
      Instantiate<UIPuzzleEventRewardRatingElement>(rewardPrefab, *rewardsTransform)->Init(item, won.count);
  }
}

void UIPuzzleEventNewGirlPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("iLoveItButton", iLoveItButton);
  fields.Required("girlPlaceObject", girlPlaceObject);
  fields.Required("newGirlText", newGirlText);
  fields.Required("title", title);
}

void UIPuzzleEventNewGirlPopup::OnInit() {
  const ProfileRewardData& reward = *Data<std::shared_ptr<ProfileRewardData>>();
  // The buttons are wired before the check of the reason, so the popup can be closed even when the
  // rest is left as the template has it.
  CancelOn(closeButton);
  CancelOn(shadowButton);
  ConfirmOn(iLoveItButton);

  const bool isFromLeague = reward.reason == RewardReason::PuzzleEventNewGirl;
  if (!isFromLeague && reward.reason != RewardReason::DungeonEventWinGameGirl) return;
  title->SetLocalizationKey(isFromLeague ? PUZZLE_TITLE_KEY : DUNGEON_TITLE_KEY);
  // Only the first entry of type Girl is presented; other entries of the reward are not shown
  // here.
  if (const auto* won = FindBy(reward.rewardItems, &ProfileRewardItemData::rewardType, RewardType::Girl)) {
    ShowGirl(won->parameter);
  }
}

void UIPuzzleEventNewGirlPopup::ShowGirl(int girlId) {
  constexpr int FIGURE_ORDER = 300;
  const std::shared_ptr<GirlStaticData> girl = FindById(StaticData::Data().Girls, girlId);
  // For an unknown id neither the figure nor the text is set.
  if (!girl) return;
  // A girl just won is often still on her way.
  PresentGirl(*girlPlaceObject, {.ScaleModifier = 1,
                                 .Girl = girl,
                                 .SortingOrder = FIGURE_ORDER,
                                 .MaskInteraction = MaskInteraction::VisibleInsideMask,
                                 .Outfit = OutfitType::Standart,
                                 .StartIdleAnimation = true});
  // `Name` is itself a key, so it is translated first and then put into the translated title.
  newGirlText->SetText(Locale::Get("new_girl_title", Locale::Get(girl->Name)));
}

void UIPuzzleEventRewardListPopup::Shelf::Describe(Fields& fields) {
  fields.Required("league", league);
  fields.Required("container", container);
  fields.Required("rankText", rankText);
}

void UIPuzzleEventRewardListPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
  fields.Required("rewardPrefab", rewardPrefab);
  fields.List("shelf", shelves);
}

void UIPuzzleEventRewardListPopup::OnInit() {
  CancelOn(closeButton);
  CancelOn(shadowButton);
  // The template decides which leagues are listed and in what sequence.
  for (const Shelf& shelf : shelves) SetupRewards(shelf);
}

void UIPuzzleEventRewardListPopup::SetupRewards(const Shelf& shelf) {
  const LeagueBand& band = BandOf(shelf.league);
  shelf.rankText->SetText(Locale::Get("rank_title", band.FirstPlace, band.LastPlace));

  std::vector<PuzzleEventRangeReward> prizes = PrizesOf(StaticData::Data().PuzzleEventData, shelf.league);
  // The sort works on a local vector, so the static data keeps its sequence. Being stable, it
  // leaves prizes of equal `Order` as they came: orders 2, 1, 1 become 1, 1, 2 with the two 1s in
  // their former sequence.
  std::ranges::stable_sort(prizes, {}, &PuzzleEventRangeReward::Order);
  for (const PuzzleEventRangeReward& prize : prizes) {
    // These cells show what a league offers, with no regard to the player's own league, so the
    // overload without ratings is used: no badge and no checkmark.
    Instantiate<UIPuzzleEventRewardRatingElement>(rewardPrefab, *shelf.container)
        ->Init(prize.Item, prize.Count);
  }
}

}  // namespace velmora

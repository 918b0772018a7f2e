/*
 * Builds a list of named openers for screens and popups and offers the way back to the hub.
 * Nothing is opened while the list is built: an opener picks the girl and the zone where its
 * exhibit needs them, makes the popup's argument and calls the popup or window manager when it is
 * run. The arguments are drawn from the loaded static data and the player's data, so both must be
 * there before an opener runs. Screens that replace the hub hide all windows first, and
 * `CloseExhibit` undoes either kind by ending popups and a running match before it shows the main
 * window.
 */
#include "support/Showcase.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizationManager.h"
#include "dialog/screen/UIDialogController.h"
#include "dialog/visit/VisitGirlPopupInfo.h"
#include "engine/base/EnumName.h"
#include "events/ads/AdsOfferPopupInfo.h"
#include "events/crosspromo/UICrosspromoGamePopup.h"
#include "events/dungeon/UIDungeonEventZonePopup.h"
#include "events/puzzle/UIPuzzleEventLeagueChangedPopup.h"
#include "girls/menu/UIGirlMenuController.h"
#include "girls/outfits/UIOutfitController.h"
#include "girls/phone/UIPhoneController.h"
#include "girls/photos/NewPhotoPopupData.h"
#include "girls/profile/UIPersonalController.h"
#include "girls/profile/UISkillsScreen.h"
#include "map/quests/UIQuestsController.h"
#include "map/town/UIUnlockZonePopup.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/popups/MatchPopupInfos.h"
#include "match3/screen/UIMatch3Controller.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/shop/UIShopController.h"
#include "ui/splash/UILogin.h"

namespace velmora {
namespace {

constexpr int GIRL_ID = 3;

StaticData& Data() { return StaticData::Data(); }
auto Girl() { return FindById(Data().Girls, GIRL_ID); }
auto Beach() { return PlayerData().ZonesData.at(ZoneType::Beach); }
// The first event in the map's order; the static data must hold at least one, since `begin()` of
// an empty map may not be read.
auto Dungeon() { return Data().DungeonEvents.begin()->second; }

/// The beach with every item that the running events add to the zones, so that its row of finds is as full
/// as it ever gets.
auto CrowdedBeach() {
  // A reference to the zone's own static data, not a copy: what is added here stays there after
  // the popup has closed.
  ZoneStaticData& beach = *Beach()->ZoneInfo();
  const auto add = [&](int itemId) {
    // An id of 0 stands for no item. One that the beach already has is passed over, so drops of 0,
    // 7 and 7 add a single entry, and opening the popup again adds none.
    if (itemId && !FindBy(beach.ZoneRewards, &ZoneReward::ItemId, itemId))
      beach.ZoneRewards.push_back({itemId});
  };
  for (const auto& event : Data().Events) add(event->DropItemId);
  for (const auto& [id, event] : Data().DungeonEvents) add(event->ZoneDropItem);
  return Beach();
}

/// The zone that asks most to be unlocked.
auto HardestZone() {
  // Measures an entry of the map by the number of its conditions. With equal counts `max` gives
  // the first such zone, and the map must not be empty.
  const auto conditions = [](const auto& entry) { return entry.second->ZoneInfo()->OpenConditions.size(); };
  return std::ranges::max(PlayerData().ZonesData, {}, conditions).second;
}

// Popups, hub-replacing screens and the sample date read the selection from the shared main data,
// so this has to run before they are shown.
void ChooseGirl() {
  MainData().SetSelectedGirl(Girl());
  MainData().SetSelectedZone(Beach());
}

NewPhotoPopupData Photo() {
  // Takes a photo whose `IsOpen` is set, whichever girl it belongs to.
  return {.type = NewPhotoType::Photo,
          .girl = Girl(),
          .photoData = FindBy(Data().Photos, &PhotoStaticData::IsOpen, true)};
}

std::any Reward(RewardReason reason, ProfileRewardItemData item) {
  return Share(ProfileRewardData{.reason = reason, .rewardItems = {item}});
}

/// The chest of the league's winners, which holds the most.
std::any GoldChest() {
  ProfileRewardData chest{.reason = RewardReason::PuzzleEventGoldChest};
  // `at` throws when there is no entry 1, rather than showing an empty chest.
  for (const PuzzleEventRangeReward& prize : Data().PuzzleEventData.Rewards.at(1)) {
    chest.rewardItems.push_back({prize.Item->Id, prize.Count, RewardType::Item});
  }
  return Share(std::move(chest));
}

// The `any` remembers the exact type of what is returned, and a popup that expects another type
// does not open. A bare 20 therefore travels as an `int`, while `BuyPopupInfo` has to be spelled
// out.
std::any ArgumentOf(UIpopupType type) {
  using enum UIpopupType;
  switch (type) {
    case StandartPopup:
      return StandartPopupInfo{StandartPopupType::DoubleButton, Locale::Get("ok_button"), Locale::Get("back"),
                               Locale::Get("warning"), Locale::Get("clear_progress")};
    case InformPopup: return InformPopupInfo{"warning", "server_connection_problem"};
    case TechWorksPopup: return TechWorksPopupInfo{"warning", "server_works_in_progress"};
    case ResetPopup: return ResetPopupInfo{"warning", "clear_progress"};
    case BuyEnergyPopup: return BuyPopupInfo{"buy_energy", "buy_energy_description", 20, 5};
    case BuyGalleryPopup:
      return BuyPopupInfo{"resize_photogallery", "resize_photogallery_with_count_description", 20, 5};
    case SkipQuestPopup: return BuyPopupInfo{"buy_label", "buy_reward_label", 20};
    case NotEnoughCrystalsPopup: return 20;
    case CrystallShopPopup: return MenuButtonType::Crystals;
    case VisitGirlPopup:
      return VisitGirlPopupInfo{VisitGirlPopupType::VisitGirl, CrowdedBeach(), {GIRL_ID}, Girl()};
    case UnlockZonePopup: return UnlockZoneData{Girl(), HardestZone()};
    case StartMatchPopup: return StartMatchPopupData{MatchGameMode::Game, true};
    case ExtraMovesPopup: return ExtraMovesInfo{Beach(), 500, 20};
    case Match3ResultPopup: return Match3ResultPopupInfo{MatchGameMode::Game, true, Girl()};
    case SuperGamePopup:
    case NewGirlPopup:
    case LeaveMatchPopup:
    case DungeonEventLeaveMatchPopup: return Girl();
    case PhotoPopup:
    case NewPhotoPopup: return Photo();
    case AdsOfferPopup:
      return AdsOfferPopupInfo{"attention_title", AdsOfferPopupType::RefillGirlEnergy, Girl()};
    case PromoPopup: return Data().Promo.at(0);
    case EventPopup: return Data().Events.at(0);
    case CrosspromoGamePopup: return CrosspromoGamePopupInfo{Data().Crosspromo.at(0)};
    case PuzzleEventRewardPopup: return GoldChest();
    case PuzzleEventNewGirlPopup:
      return Reward(RewardReason::PuzzleEventNewGirl, {GIRL_ID, 1, RewardType::Girl});
    case PuzzleEventLeagueChangedPopup: return LeagueChangedData{RatingType::Bronze, RatingType::Silver};
    case DungeonEventPopup: return Dungeon();
    case DungeonEventZonePopup: return DungeonEventPopupInfo{{Dungeon()->Levels.begin()->second}};
    // Kinds that take no argument get an empty `any`. A new kind that does need one also ends up
    // here until it has a case of its own.
    default: return {};
  }
}

/// A screen that lies between the hub's bars.
template <class Controller, class... Args>
Exhibit TabOf(std::string name, Args... args) {
  // The arguments are captured by value, because the opener runs long after this call has
  // returned. The hub is left standing and no girl is chosen.
  return {std::move(name), [=] { UIManager::Instance().ShowWindow<Controller>(args...); }};
}

/// A screen that takes the hub's place.
template <class Controller>
Exhibit ScreenOf(std::string name) {
  // The selection is made before the window is shown, so that the screen finds its girl and zone
  // as it opens.
  return {std::move(name), [] {
            ChooseGirl();
            UIManager::Instance().HideAllWindows();
            UIManager::Instance().ShowWindow<Controller>();
          }};
}

}  // namespace

std::vector<Exhibit> Showcase() {
  std::vector<Exhibit> exhibits{
      TabOf<UIShopController>("ShopScreen", MenuButtonType::Sales),
      TabOf<UIQuestsController>("QuestsScreen", MenuButtonType::NormalQuests),
      TabOf<UIPhoneController>("PhoneScreen", MenuButtonType::Photos),
      TabOf<UIPersonalController>("ProfileScreen", MenuButtonType::Skills),
      TabOf<UISkillsController>("SkillsScreen"),
      ScreenOf<UIDialogController>("DialogScreen"),
      ScreenOf<UIGirlMenuController>("GirlMenuScreen"),
      ScreenOf<UIOutfitController>("OutfitScreen"),
      ScreenOf<UILoginController>("LoginScreen"),
      {"MatchScreen", StartSampleDate},
  };
  // Every kind, up to the first number that names none, as the showcase test counts them.
  for (int index = 0; EnumFromName<UIpopupType>(EnumName(UIpopupType{index})); ++index) {
    // The loop ends at the first number whose name does not lead back to a value, so the kinds
    // must be numbered from 0 without a gap: with 0, 1 and 3 named, it would stop at 2 and leave 3
    // out.
    const UIpopupType type{index};
    // Captures the kind by value, as each opener needs its own, and leaves the argument to be made
    // at opening time from the data as they then are.
    exhibits.push_back({std::string(EnumName(type)), [type] {
                          ChooseGirl();
                          Popups().ShowPopup(type, ArgumentOf(type));
                        }});
  }
  return exhibits;
}

// Works from any exhibit: the match is left only if its screen is active, and the main window is
// shown last, after whatever covered it has gone.
void CloseExhibit() {
  Popups().HideAll();
  if (UIManager::Instance().IsControllerActive<UIMatch3Controller>()) {
    Match3GameplayManager::Instance().ExitGame(LeaveReason::FromButton);
  }
  UIManager::Instance().ShowMainWindow();
}

void StartSampleDate() {
  // Clears popups first, so that none is left lying over the match.
  Popups().HideAll();
  ChooseGirl();
  Match3GameplayManager::Instance().StartGame(MatchGameMode::Game);
}

}  // namespace velmora

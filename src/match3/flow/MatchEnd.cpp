// How a date ends: the report to the server, the result, and the way back.

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/sound/SoundManager.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "engine/platform/Settings.h"
#include "girls/photos/GalleryPurchase.h"
#include "girls/photos/NewPhotoPopupData.h"
#include "map/quests/QuestRules.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/board/MainField.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/flow/MatchRules.h"
#include "match3/popups/MatchPopupInfos.h"
#include "match3/screen/UIMatch3Controller.h"
#include "server/NewServerManager.h"
#include "ui/feedback/RateUs.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

// The name under which the count is stored in the settings; under another name, counting would
// start afresh.
constexpr char FINISHED_MATCHES_KEY[] = "Current_game_count";
constexpr float TOAST_SECONDS = 3;

void ReportWonDate(const GirlStaticData& girl, bool isSuperDate) {
  const auto report = [&](QuestGoalType goal) { Areas().Quests.UpdateQuestProgress(goal, 1, girl.Id); };
  if (isSuperDate) {
    // Every won date reports the farm goal, but the plain goal only while the previous level is
    // below the maximum. With a maximum of 10, a win at 9 reports both, and a win at 10 just the
    // farm goal. Ordinary dates below work alike.
    if (girl.PreviousSuperDate < StaticConsts::MAX_SUPER_DATE_LEVEL) report(QuestGoalType::SuperDate);
    report(QuestGoalType::SuperDateFarm);
  } else {
    if (girl.PreviousDate < StaticConsts::MAX_DATE_LEVEL) report(QuestGoalType::Date);
    report(QuestGoalType::DateFarm);
  }
}

/// -1 when the reply brings no message with a photo.
int PhotoMessageId(const SRICompleteGame& reply) {
  // The first photo message wins, and ids without a known message are passed over.
  for (const SRICompleteGameMessage& received : reply.messages) {
    const auto message = FindById(StaticData::Data().Messages, received.message_id);
    if (message && message->Type == MessageType::GirlPhoto) return message->Id;
  }
  return -1;
}

/// The cash first, then the items.
std::vector<ZoneReward> RewardsOf(const SRICompleteGame& reply) {
  // The cash entry is there even when the amount is 0, so the list is never empty.
  std::vector<ZoneReward> rewards{{StaticConsts::SOFT_CURRENCY_ITEM_ID, static_cast<int>(reply.soft)}};
  if (!reply.items) return rewards;
  for (const SRICompleteGameReward& item : *reply.items) rewards.push_back({item.item_id, item.count});
  return rewards;
}

void Announce(const char* textKey, ActivityType badge, size_t count) {
  // Without this, a reply with no news would still show a tooltip.
  if (count == 0) return;
  Tooltips().ShowFloatingTooltip(Locale::Get(textKey));
  Areas().Activity.SetActivityItem(badge, static_cast<int>(count));
}

void ShowIncome(int count, const std::string& spriteId) {
  Areas().Tooltips.ShowIncomeTooltip(Format("+{0}", count), spriteId, TOAST_SECONDS);
}

// Drops the power-ups and the record's active flag, and overwrites both match ids in the settings.
// Analytics read MATCH_ID_KEY, so they must be sent before this runs.
void ForgetMatch() {
  MainData().SetSelectedPowerUp(PowerUpType::None);
  CurrentMatch().SetIsMatch3Active(false);
  Settings& settings = Service<Settings>();
  for (const char* key : {MATCH_ID_KEY, DUNGEON_MATCH_ID_KEY}) settings.SetString(key, "");
  settings.Save();
}

}  // namespace

void Match3GameplayManager::StopBoard(bool spawnFX) {
  // From here on TechnicalWorkCheck finds no match to stop, even while the server's answer is
  // awaited.
  isMatch3Active = false;
  CurrentMatch().SetInteractable(false);
  Board().EndGame(spawnFX);
}

void Match3GameplayManager::ShowGameResults(bool hasWon) {
  isWin = hasWon;
  StopBoard(true);
  PlaySound(isWin ? "level_win" : "level_lose");
  // A dungeon level shares the stop and the sound with a date, but has its own report, so it
  // leaves before the date's request is built.
  if (mode == MatchGameMode::DungeonEventGame) return CompleteDungeonLevel();

  const auto onComplete = [this, match = PlayerData().Match3Data](const SRICompleteGame& response,
                                                                  bool hasWon, bool isSuperDating) {
    // A late reply may come after a restart, which has left no match to show it in.
    if (match == PlayerData().Match3Data) OnCompleteGame(response, hasWon, isSuperDating);
  };
  const int zoneId = static_cast<int>(MainData().SelectedZone()->ZoneInfo()->Id);
  // Berries are sent only for a win; a lost date reports 0, whatever was collected.
  Server()
      .CompleteGame(Service<Settings>().GetString(MATCH_ID_KEY), MainData().SelectedGirl()->Id, zoneId, isWin,
                    mode == MatchGameMode::SuperGame, isWin ? CurrentMatch().Berries() : 0,
                    {this, onComplete})
      .OnFailure(CompletionFailure());
}

void Match3GameplayManager::OnCompleteGame(const SRICompleteGame& response, bool hasWon, bool isSuperDating) {
  // Matches played before the tutorial is complete do not count as finished.
  if (Areas().Tutorial.IsTutorialFullComplete()) {
    Settings& settings = Service<Settings>();
    settings.SetInt(FINISHED_MATCHES_KEY, settings.GetInt(FINISHED_MATCHES_KEY) + 1);
  }
  CurrentMatch().SetIsMatch3Active(false);
  const auto girl = FindById(StaticData::Data().Girls, MainData().SelectedGirl()->Id);
  // Without the girl's record, the map opens at once, and the quest report, the analytics and the
  // result popup are all left out.
  if (!girl) return ShowMap(std::nullopt);
  if (hasWon) ReportWonDate(*girl, isSuperDating);

  // The counts are copied because `response` is only a reference, while this runs later, after the
  // result popup.
  const auto announceNews = [messages = response.messages.size(), photos = response.photos.size()] {
    Announce("new_message", ActivityType::NewMessage, messages);
    Announce("new_photo", ActivityType::NewPhoto, photos);
  };
  ShowResultPopup(girl, RewardsOf(response), static_cast<int>(response.soft), PhotoMessageId(response),
                  response.items ? Callback<>(this, announceNews) : nullptr);
}

// Has to be called while the match it is for is still the current one: it captures that record now
// and compares it when the failure comes.
Callback<bool> Match3GameplayManager::CompletionFailure() {
  return {this, [this, match = PlayerData().Match3Data] {
            // A restart drops the request too, but leaves no match to come back from.
            if (match == PlayerData().Match3Data) ShowWarning("match_not_saved_description", std::nullopt);
          }};
}

void Match3GameplayManager::ShowWarning(std::string descriptionKey, std::optional<MapType> map) {
  // Keeps a later ReturnToMainMenu from showing a photo for a match whose result was not taken.
  newPhoto = nullptr;
  const PopupCallback leave{this, [this, map] {
                              if (StaticData::Data().Profile.IsFirstScenarioComplete) return ShowMap(map);
                              // The town's tutorial builds on the opening date. A restart finds out whether
                              // the server has it.
                              ForgetMatch();
                              // The match ids must be overwritten and saved before this, or the
                              // app would start again with those of the ended match.
                              Areas().App.ReInit();
                            }};
  // The same step is given for both outcomes of the popup, so either one leads away from the ended
  // match.
  Popups().ShowPopup(UIpopupType::InformPopup, InformPopupInfo{"warning", std::move(descriptionKey)}, 1,
                     leave, leave);
}

void Match3GameplayManager::ShowResultPopup(std::shared_ptr<GirlStaticData> girl,
                                            std::vector<ZoneReward> rewards, int count, int messageId,
                                            Callback<> messagesToDisplay) {
  const StaticData& data = StaticData::Data();
  const auto message = FindById(data.Messages, messageId);
  // Set anew for each result, so one without a photo clears the last. It is kept while the popup
  // is open, and ReturnToMainMenu picks it up afterwards.
  newPhoto = message ? FindById(data.Photos, message->PhotoId) : nullptr;

  // Takes the first reward that is not cash. With cash, two of item 7 and one of item 9, only item
  // 7 reaches the analytics and the income tooltip, while the popup gets the whole list.
  const auto itemReward = std::ranges::find_if(
      rewards, [](const ZoneReward& reward) { return reward.ItemId != StaticConsts::SOFT_CURRENCY_ITEM_ID; });
  const auto item = itemReward == rewards.end() ? nullptr : FindById(data.Items, itemReward->ItemId);

  // Sent now, while the match id is still stored; closing the popup leads to ForgetMatch.
  AnalyticCompleteMatchData record = GetCurrentAnalyticData();
  record.g_soft = count;
  if (item) record.item_id_reward = item->Id;
  Server().SendEvent(record);

  Callback<> notifications = messagesToDisplay;
  if (isWin && item) {
    // Copies the item's count, because `rewards` is moved into the popup's data below and
    // `itemReward` cannot be used when this runs. The news comes first, then the item, then the
    // cash. Without an item, no income is shown, not even the cash.
    notifications = {this, [messagesToDisplay, item, itemCount = itemReward->Count, count] {
                       messagesToDisplay();
                       ShowIncome(itemCount, item->IconResourceId);
                       ShowIncome(count, StaticConsts::SOFT_CURRENCY_RES_ID);
                     }};
  }

  const Match3ResultPopupInfo info{.Mode = mode,
                                   .IsWin = isWin,
                                   .Girl = std::move(girl),
                                   .newPhotoRes = newPhoto ? newPhoto->IconPhotoResId : "",
                                   .ZoneRewards = std::move(rewards),
                                   .PhotoId = newPhoto ? newPhoto->Id : -1};
  // The way back starts only when the player closes the popup, with the notices bound to it.
  Popups().ShowPopup(UIpopupType::Match3ResultPopup, info, 1,
                     {this, [this, notifications] { TakeResult(notifications); }});
}

void Match3GameplayManager::TakeResult(Callback<> notifications) {
  PlaySound("take_money");
  // These two matches are part of a dialog and return to it, so neither the map nor the popups
  // below are shown.
  if (mode == MatchGameMode::FirstGame || mode == MatchGameMode::Tutorial)
    return ReturnToDialog(notifications);

  // The map opens first, and the rating check or the extra tutorial follows. ForgetMatch runs
  // inside this call but does not touch isWin, which can still be read below.
  ReturnToMainMenu(notifications);
  if (isWin) {
    RateUs::Check();
  } else {
    Popups().ShowPopup(UIpopupType::ExtraTutorialPopup);
  }
}

void Match3GameplayManager::ReturnToDialog(Callback<> notifications) {
  ForgetMatch();
  UIManager::Instance().HideAllWindows();
  Areas().Dialog.Show(dialogStageId);
  // The notices wait until the dialog has ended, so they do not appear over it. The handler takes
  // itself off and so serves this one dialog only.
  Dialogs().OnDialogEnded.Add(this, [this, notifications] {
    Dialogs().OnDialogEnded.Remove(this);
    notifications();
  });
}

void Match3GameplayManager::ShowMap(std::optional<MapType> map) {
  UIManager::Instance().HideWindow<UIMatch3Controller>();
  Areas().MainMenu.Show(UIMainMenuButtonType::Map, map);
  // Shared by each way to the map, so whatever needs the match id has to be done before ShowMap is
  // called.
  ForgetMatch();
}

void Match3GameplayManager::ReturnToMainMenu(Callback<> messagesToDisplay) {
  ShowMap(std::nullopt);
  if (!newPhoto) return messagesToDisplay();
  // The photo is captured by value, since newPhoto may be cleared or replaced before room has been
  // made for it. If the player cancels, the messages run without the photo.
  const auto show = [this, photo = newPhoto, messagesToDisplay] { ShowNewPhoto(photo, messagesToDisplay); };
  CheckAndBuyPhotoMemory({this, show}, messagesToDisplay);
}

void Match3GameplayManager::ShowNewPhoto(std::shared_ptr<PhotoStaticData> photo,
                                         Callback<> messagesToDisplay) {
  // Cleared ahead of the tutorial check, so the photo is not offered again at the next return even
  // when the viewer stays shut. The parameter keeps the record alive.
  newPhoto = nullptr;
  PlaySound("phone_message");
  if (Tutorials().HaveUncompletedTutorial()) return;

  // Members are initialised in the order written: photo->Id must be read for the sender before
  // `photo` is moved from in the last one.
  const NewPhotoPopupData shown{.type = NewPhotoType::Photo,
                                .girl = SenderOfPhoto(StaticData::Data(), photo->Id),
                                .photoData = std::move(photo)};
  // Answers the count that Announce gave this badge, since the player now sees the photo. It is
  // not reached when a tutorial keeps the viewer shut.
  Areas().Activity.SetActivityItem(ActivityType::NewPhoto, -1);
  const PopupCallback onClosed{this, messagesToDisplay};
  Popups().ShowPopup(UIpopupType::PhotoPopup, shown, PHOTO_VIEWER_WEIGHT, onClosed, onClosed);
}

void Match3GameplayManager::CheckAndBuyPhotoMemory(Callback<> confirmCallback, Callback<> cancelCallback) {
  MakeRoomForMatchPhoto(std::move(confirmCallback), std::move(cancelCallback));
}

void Match3GameplayManager::ExitGame(LeaveReason reason) {
  StopBoard(false);
  // With no photo left, ReturnToMainMenu goes straight to the map and its messages.
  newPhoto = nullptr;
  // A dungeon level that is no longer open ends with its own notice, and no analytics are sent for
  // leaving it.
  if (mode == MatchGameMode::DungeonEventGame && !IsDungeonLevelOpen()) return ShowEventEnded();

  const GirlStaticData& girl = *MainData().SelectedGirl();
  // First, tutorial and dungeon matches are never farm.
  const bool isFarm = mode == MatchGameMode::SuperGame
                          ? girl.CurrentSuperDate == StaticConsts::MAX_SUPER_DATE_LEVEL
                          : mode == MatchGameMode::Game && girl.CurrentDate == StaticConsts::MAX_DATE_LEVEL;
  // Must come before the return to the map, where ForgetMatch overwrites the match id that is read
  // here.
  Server().SendEvent(AnalyticLeftMatchData{.match_id = Service<Settings>().GetString(MATCH_ID_KEY),
                                           .goal_score = CurrentMatch().GoalScore(),
                                           .score_count = CurrentMatch().Score(),
                                           .leave_reason = static_cast<int>(reason),
                                           .is_farm = isFarm});
  ReturnToMainMenu();
}

}  // namespace velmora

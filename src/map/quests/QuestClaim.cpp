// Claiming a quest: the server's part, the rewards, and the popups and toasts that show them.
#include <algorithm>

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticDataExtensions.h"
#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "girls/photos/Announcement.h"
#include "girls/photos/GalleryPurchase.h"
#include "map/activity/NewActivityManager.h"
#include "map/quests/QuestManager.h"
#include "map/quests/QuestRules.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

using namespace StaticConsts;

constexpr int NEW_GIRL_WEIGHT = 2;

// Announces an outfit only when the girl's assets are fully loaded; otherwise, or when the id is
// no outfit, it does nothing.
void AnnounceIfOutfit(int itemId) {
  const auto item = FindById(StaticData::Data().Items, itemId);
  if (!item || item->Type != ItemType::Outfit) return;
  const auto [girl, outfit] = StaticDataExtensions::GetGirlAndOutfitInfoByItemId(StaticData::Data(), itemId);
  if (girl && outfit && AssetBundleManager::Instance().IsGirlFullLoaded(girl->Id)) {
    AnnouncePicture({.type = NewPhotoType::Outfit, .girl = girl, .outfitData = outfit});
  }
}

/// Null for a reward that gets no toast.
SpritePtr ToastIcon(const QuestRewardInfo& reward) {
  switch (reward.Type) {
    case QuestRewardType::SoftCurrency: return SpriteById(SOFT_CURRENCY_RES_ID);
    case QuestRewardType::HardCurrency: return SpriteById(HARD_CURRENCY_RES_ID);
    case QuestRewardType::Girl: return SpriteById(QUEST_NEW_GIRL_RES_ID);
    case QuestRewardType::Item: {
      // An item id that is not in the static data gives null, and so no toast.
      const auto item = FindById(StaticData::Data().Items, reward.IntParameter);
      return item ? SpriteById(item->IconResourceId) : nullptr;
    }
    default: return nullptr;
  }
}

}  // namespace

// Takes the quest off the local list, sends the claim or queues it behind the one under way, and
// pays out. A quest without a girl among its rewards pays at once; one with a girl pays when the
// reply comes, all its other rewards included.
void QuestManager::TakeQuestReward(int questId, bool isForce) {
  StaticData& data = StaticData::Data();
  if (data.Quests.empty()) {
    MainLogger::LogFormat(LogErrorType::NotCriticalError, "Quest map does not have quest with id = {0}",
                          questId);
    return;
  }
  const auto quest = FindById(data.Quests, questId);
  // A quest that brings a girl stays on screen until the server answers, and could be tapped again.
  if (!quest || quest->CompleteState == QuestCompleteState::CompleteAndTakeReward) return;

  PlaySound("quest_complete");
  StaticDataExtensions::RemoveQuest(data, *quest);

  const bool waitsForServer =
      FindBy(quest->Rewards, &QuestRewardInfo::Type, QuestRewardType::Girl) != nullptr;
  // Pairs of goal and amount, shared by this call and the reply. heldGains points to the list
  // while PayOut runs below, and onReply sends what it then holds.
  const auto held = std::make_shared<std::vector<std::pair<int, int>>>();
  const auto onReply = [this, quest, waitsForServer, held](std::optional<int> nextId) {
    // A claim that is refused or fails has counted for nothing; the profile that follows says so.
    for (const auto& [goal, amount] : *held) Server().UpdateQuestGoal(goal, amount);
    // Comes before the check of nextId, so the rewards are paid even when no new quest follows.
    if (waitsForServer) PayOut(*quest);
    if (!nextId || *nextId < 0) return;
    ActualizeGoals(FindById(StaticData::Data().Quests, nextId));
    OnNewQuestTaken.Raise(nextId);
  };
  // The gains of the claims before it are sent with their replies, and a claim that they complete must not
  // reach the server ahead of them.
  const auto send = [this, questId, isForce, onReply] {
    // Counts claims that were sent, not those that wait. With A, B and C claimed in a row, A makes
    // it 1 and the others queue; A's reply takes it to 0, and B makes it 1 again.
    ++claimsUnderWay;
    const auto answered = [this, onReply](std::optional<int> nextId) {
      // The reply is handled before the next claim leaves, so the gains held for this claim go out
      // first.
      onReply(nextId);
      SendNextClaim();
    };
    // A purchase under way may be what completes the quest: its progress reaches the server first.
    Server().QuestGoalsSettled().OnSuccess({this, [this, questId, isForce, answered] {
                                              Server()
                                                  .TakeQuestReward(questId, isForce, {this, answered})
                                                  .OnFailure(this, &QuestManager::SendNextClaim);
                                            }});
  };
  if (claimsUnderWay > 0) {
    waitingClaims.push_back(send);
  } else {
    send();
  }
  if (waitsForServer) return;
  heldGains = held;
  PayOut(*quest);
  // Ends the holding, so that progress made after this payout does not join this claim's list.
  heldGains.reset();
}

void QuestManager::SendNextClaim() {
  --claimsUnderWay;
  // Technical works drop the queue, which the claims that wait here belong to, and the game then starts
  // afresh from the server's quests.
  if (Server().IsUnderTechnicalWorks()) waitingClaims.clear();
  if (waitingClaims.empty()) return;
  // Moved out before pop_front, which destroys the element in the queue; the call itself comes
  // last because it sends a claim and raises the count again.
  const std::function<void()> next = std::move(waitingClaims.front());
  waitingClaims.pop_front();
  next();
}

void QuestManager::PayOut(const QuestInfo& quest) {
  // Balances and items change first, so that the popups and the listeners of OnQuestsChanged find
  // the new values.
  ApplyRewards(quest);
  CheckQuestRewards(quest);
  OnQuestsChanged.Raise();
  if (quest.Id == COMPLETE_ALL_QUESTS_QUEST_ID) {
    Popups().ShowPopup(UIpopupType::ZynPopup);
  } else {
    AnimateRewards(quest);
  }
}

void QuestManager::ApplyRewards(const QuestInfo& quest) {
  StaticData& data = StaticData::Data();
  for (const QuestRewardInfo& reward : quest.Rewards) {
    switch (reward.Type) {
      case QuestRewardType::SoftCurrency: StaticDataExtensions::ChangeSoft(data, reward.Count); break;
      case QuestRewardType::HardCurrency: StaticDataExtensions::ChangeHard(data, reward.Count); break;
      case QuestRewardType::Item:
        StaticDataExtensions::ChangeItemCount(data, reward.IntParameter, reward.Count);
        break;
      case QuestRewardType::Photo: StaticDataExtensions::UnlockPhoto(data, reward.IntParameter); break;
      // A girl changes no data here; CheckQuestRewards shows her popup.
      default: break;
    }
  }
}

void QuestManager::CheckQuestRewards(const QuestInfo& quest) {
  // A claimed quest is itself progress. A daily one adds 1 to the goal of completing all dailies,
  // and another adds 1 to the goal of completing all quests. The two quests named by constants are
  // left out of the count for their own kind, and event quests count for neither.
  if (quest.IsDaily) {
    if (quest.Id != MAIN_DAILY_QUEST_ID) UpdateQuestProgress(QuestGoalType::CompleteAllDailyQuests, 1);
  } else if (quest.Id != COMPLETE_ALL_QUESTS_QUEST_ID && quest.Type != QuestType::Event) {
    UpdateQuestProgress(QuestGoalType::CompleteAllQuests, 1);
  }

  for (const QuestRewardInfo& reward : quest.Rewards) {
    if (reward.Type == QuestRewardType::Item) {
      AnnounceIfOutfit(reward.IntParameter);
      // Advances by the number of items, not by one for each reward: 5 pieces of an item add 5,
      // with the item's id as the parameter.
      UpdateQuestProgress(QuestGoalType::CollectItem, reward.Count, reward.IntParameter);
    } else if (reward.Type == QuestRewardType::Girl) {
      if (const auto girl = FindById(StaticData::Data().Girls, reward.IntParameter)) {
        Popups().ShowPopup(UIpopupType::NewGirlPopup, girl, NEW_GIRL_WEIGHT);
      }
    } else if (reward.Type == QuestRewardType::Photo) {
      NewActivityManager::Instance()
          .SetActivityItem(ActivityType::NewMessage, 1)
          .SetActivityItem(ActivityType::NewPhoto, 1);
      if (const auto photo = FindById(StaticData::Data().Photos, reward.IntParameter)) GetPhotoReward(photo);
    }
  }
}

void QuestManager::AnimateRewards(const QuestInfo& quest) {
  // Each reward gets its own toast; a photo has no icon in ToastIcon and is skipped.
  for (const QuestRewardInfo& reward : quest.Rewards) {
    if (const SpritePtr icon = ToastIcon(reward))
      Tooltips().ShowIncomeTooltip(std::to_string(reward.Count), icon);
  }
}

void QuestManager::GetPhotoReward(const std::shared_ptr<PhotoStaticData>& photo) {
  const NewPhotoPopupData data{
      .type = NewPhotoType::Photo, .girl = SenderOfPhoto(StaticData::Data(), photo->Id), .photoData = photo};
  // Undoes the 1 that CheckQuestRewards added for the photo: a counter at 0 goes to 1 and, once
  // this runs, back to 0. The NewMessage counter is left as it is.
  const Callback<> markSeen{
      this, [] { NewActivityManager::Instance().SetActivityItem(ActivityType::NewPhoto, -1); }};
  // The data and the callback are captured by value, so they outlive this method if the picture
  // has to wait for its turn.
  MakeRoomForQuestPhoto({this, [data, markSeen] { AnnouncePicture(data, markSeen); }});
}

}  // namespace velmora

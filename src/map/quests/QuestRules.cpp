/*
 * Answers questions about quests from the records passed in, without changing them or keeping any
 * state. The quest engine uses it to credit past achievements and choose icons, and the quests
 * window and the skip offer use it for row order, prices and whether a quest still counts as open.
 */
#include "map/quests/QuestRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "engine/base/EnumName.h"

namespace velmora {
namespace {

using namespace StaticConsts;

// The measure may be a lambda or a pointer to a member, since `std::invoke` takes both. A bool
// member adds 1 when true, so the same sum also counts flags. No records give 0.
template <class T, class Measure>
int Sum(const Records<T>& records, Measure measure) {
  int sum = 0;
  for (const auto& record : records) sum += std::invoke(measure, *record);
  return sum;
}

// A locked zone gives no value rather than 0, and `ActualizeGoals` then passes over the goal. Only
// a zone without a record is an error.
std::optional<int> OneIfUnlocked(const StaticData& data, ZoneType id) {
  const auto zone = FindById(data.Zones, id);
  if (!zone) throw std::runtime_error("there is no zone " + EnumName(id));
  return zone->IsAvaliable ? std::optional(1) : std::nullopt;
}

}  // namespace

std::optional<int> AchievedSoFar(const StaticData& data, QuestGoalType type) {
  using Girl = const GirlStaticData&;
  switch (type) {
    case QuestGoalType::Date:
      // The cap applies to each girl before adding: were it 5, girls at 3 and 7 would give 3 + 5 =
      // 8, not 10.
      return Sum(data.Girls, [](Girl girl) { return std::min(girl.CurrentDate, MAX_DATE_LEVEL); });
    case QuestGoalType::SuperDate:
      return Sum(data.Girls, [](Girl girl) { return std::min(girl.CurrentSuperDate, MAX_SUPER_DATE_LEVEL); });
    case QuestGoalType::OpenFact:
      return Sum(data.Girls, [](Girl girl) { return Sum(girl.Facts, &GirlFact::IsOpen); });
    case QuestGoalType::BuyGirlGift:
      return Sum(data.Girls, [](Girl girl) { return Sum(girl.Gifts, &GiftStaticData::Owned); });
    case QuestGoalType::UpgradeUserSkill:
      return Sum(data.UserSkills, [](const UserSkillStaticData& skill) {
        const UserSkillUpgrade* upgrade = skill.CurrentUpgradeLevel();
        // A skill with no current upgrade counts as level 0.
        return upgrade ? upgrade->Level : 0;
      });
    case QuestGoalType::UpgradeGirlSkill:
      return Sum(data.Girls, [](Girl girl) { return Sum(girl.Affections, &AffectionInfo::CurrentProgress); });
    case QuestGoalType::OpenPhoto: return Sum(data.Photos, &PhotoStaticData::IsOpen);
    case QuestGoalType::UnlockHotel: return OneIfUnlocked(data, ZoneType::Hotel);
    case QuestGoalType::UnlockNighClub: return OneIfUnlocked(data, ZoneType::NightClub);
    case QuestGoalType::UnlockBeach: return OneIfUnlocked(data, ZoneType::Beach);
    // No total is worked out for the other kinds, so their goals move only through
    // `UpdateQuestProgress`.
    default: return std::nullopt;
  }
}

bool IsListed(const QuestInfo& quest) {
  return quest.CompleteState == QuestCompleteState::InProgress ||
         quest.CompleteState == QuestCompleteState::Complete;
}

Records<QuestInfo> ListedQuests(const Records<QuestInfo>& quests, QuestType type) {
  Records<QuestInfo> listed;
  std::ranges::copy_if(quests, std::back_inserter(listed),
                       [&](const auto& quest) { return quest->Type == type && IsListed(*quest); });
  // `std::greater` puts the larger pair first. Event quests start with the main one, then run from
  // the highest id down. The others start with those ready to claim, then run from the highest
  // group value down, so a complete quest of group 2 comes before an unfinished one of group 5.
  // The sort is stable, so quests with equal pairs keep the order of the records. Both returns
  // must give the same pair type, hence the cast of the group.
  std::ranges::stable_sort(listed, std::greater(), [&](const auto& quest) {
    if (type == QuestType::Event) return std::pair(quest->IsMain, quest->Id);
    return std::pair(quest->CompleteState == QuestCompleteState::Complete, static_cast<int>(quest->Group));
  });
  return listed;
}

int SkipPrice(const QuestGoalInfo& goal) {
  // Progress beyond the goal would make this negative; the floor of 0 keeps the price from
  // dropping below zero.
  const int missing = std::max(0, goal.GoalValue - goal.CurrentProgress);
  // Rounded up to whole crystals: 3 missing at 0.5 each is 1.5, so the price is 2.
  return static_cast<int>(std::ceil(goal.SkipCost * static_cast<float>(missing)));
}

std::shared_ptr<GirlStaticData> SenderOfPhoto(const StaticData& data, int photoId) {
  const auto message = FindBy(data.Messages, &MessageStaticData::PhotoId, photoId);
  // Null both when no message carries the photo and when the message's girl has no record.
  return message ? FindById(data.Girls, message->GirlId) : nullptr;
}

const char* QuestIconId(QuestGroup group) {
  switch (group) {
    case QuestGroup::SpendHardCurrency: return QUEST_SPEND_HARD_CURRENCY_ICON_RES_ID;
    case QuestGroup::Date: return QUEST_DATE_ICON_RES_ID;
    case QuestGroup::Dialog: return QUEST_DIALOG_ICON_RES_ID;
    case QuestGroup::Items:
    case QuestGroup::GirlUpgrade: return QUEST_ITEMS_ICON_RES_ID;
    case QuestGroup::Gifts: return QUEST_GIFTS_ICON_RES_ID;
    case QuestGroup::Daily: return QUEST_DAILY_ICON_RES_ID;
    case QuestGroup::SuperDate: return QUEST_SUPER_DATE_ICON_RES_ID;
    case QuestGroup::OpenPhoto: return QUEST_OPEN_PHOTO_ICON_RES_ID;
    case QuestGroup::UnlockZone: return QUEST_UNLOCK_ZONE_ICON_RES_ID;
    case QuestGroup::UpgradeUserSkill: return QUEST_SKILL_UPGRADE_ICON_RES_ID;
    case QuestGroup::EventHalloween: return QUEST_EVENT_HALLOWEEN_ICON_RES_ID;
    case QuestGroup::EventCorvallo: return QUEST_EVENT_CORVALLO_ICON_RES_ID;
    case QuestGroup::EventMaristel: return QUEST_EVENT_MARISTEL_ICON_RES_ID;
    case QuestGroup::EventBelcarro: return QUEST_EVENT_BELCARRO_ICON_RES_ID;
    case QuestGroup::CompleteAllQuests: return QUEST_COMPLETE_ALL_QUESTS_ICON_RES_ID;
    default: return QUEST_OTHER_ICON_RES_ID;
  }
}

}  // namespace velmora

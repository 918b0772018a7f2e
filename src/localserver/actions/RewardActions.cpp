// Quests, the calendar, the gacha and the other things that are claimed.
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

constexpr int MAX_GOAL_PROGRESS = 1'000'000;
constexpr int SOCIAL_REWARD_CRYSTALS = 3;
constexpr int SINGLE_ROLL_PRICE = 9;
constexpr int MULTIPLE_ROLLS = 10;
constexpr int MULTIPLE_ROLLS_PRICE = 69;

// Quests

QuestProgress& UnclaimedQuest(Player& player, int id) {
  QuestProgress* quest = player.progress.quests.Find(id);
  Require(quest && !quest->claimed, "That quest is not open");
  return *quest;
}

// The request names a goal without its quest, so the quest is found by searching the definitions.
// The goal's progress is then stored in the player's own record, which must be open and unclaimed.
void UpdateQuestGoal(Player& player, const ServerUpdateQuestGoalRequestData& request) {
  const auto quest = std::ranges::find_if(
      *player.wire.quest, [&](const auto& entry) { return entry.second.goals.contains(request.goal_id); });
  Require(quest != player.wire.quest->end(), "Unknown goal");
  Require(request.goal_progress >= 0 && request.goal_progress <= MAX_GOAL_PROGRESS,
          "Wrong amount of progress");
  int& reached = UnclaimedQuest(player, quest->first).goals[request.goal_id];
  // The request carries an increase, not a total. At 999,990 a report of 50 is stored as
  // 1,000,000. As the increase has been checked against the same cap, the sum cannot overflow an
  // int.
  reached = std::min(reached + request.goal_progress, MAX_GOAL_PROGRESS);
}

/// As in the client's popup, only the first goal counts.
int SkipPrice(const SRIStaticDataQuest& definition, const QuestProgress& quest) {
  const auto& [id, goal] = *definition.goals.begin();
  // A goal that has been passed gives 0 rather than a negative price.
  const int missing = std::max(goal.goal_value - ValueOr(quest.goals, id), 0);
  // Rounded up once, after multiplying: with 3 steps missing at 0.5 each, 1.5 becomes 2.
  return static_cast<int>(std::ceil(goal.skip_cost * static_cast<float>(missing)));
}

// Claims a quest, paying to skip what is missing if need be, then opens the one that follows it.
// The reply names that next quest, or is left empty at the end of a chain.
SRITakeQuestReward TakeQuestReward(Player& player, const ServerTakeQuestRewardRequestData& request) {
  const SRIStaticDataQuest& definition = Known(*player.wire.quest, request.quest_id, "Unknown quest");
  QuestProgress& quest = UnclaimedQuest(player, definition.id);
  if (!player.IsQuestComplete(definition.id)) {
    // Only an event quest can be bought out. A complete quest skips this branch, so it costs
    // nothing even if the request is forced.
    Require(request.is_force && definition.type == QuestType::Event, "That quest is not complete");
    player.Pay(CurrencyType::Hard, player.Promoted(CurrencyType::Hard, SkipPrice(definition, quest)));
  }
  // Set after the payment, which may throw, and before the rewards, so that a later claim stops in
  // UnclaimedQuest.
  quest.claimed = true;
  for (const auto& [id, reward] : definition.rewards) {
    // The secret reward is the popup that the client shows.
    if (reward.type != QuestRewardType::Secret)
      player.Give({reward.parameter, reward.count, RewardType(reward.type)});
  }

  const int* next = player.content.NextQuests.Find(definition.id);
  if (!next) return {};
  player.OpenQuest(*next);
  return {*next};
}

// The calendar and one-off rewards

RewardType AsRewardType(DailyRewardType type) {
  switch (type) {
    case DailyRewardType::HardCurrency: return RewardType::HardCurrency;
    case DailyRewardType::SoftCurrency: return RewardType::SoftCurrency;
    case DailyRewardType::Girl: return RewardType::Girl;
    // Items share the fallback below, as does a value outside the listed ones.
    case DailyRewardType::Item: break;
  }
  return RewardType::Item;
}

void TakeDailyReward(Player& player, const ServerTakeDailyRewardRequestData& request) {
  Progress& progress = player.progress;
  // Looked up with the current day, before the day moves on below. Past the last defined day there
  // is no entry, and the claim is refused.
  const auto& reward = Known(*player.wire.daily_rewards, progress.calendar_day, "The calendar is over");
  Require(player.IsTutorialOver() && player.now >= progress.calendar_at, "No calendar day is due");
  ++progress.calendar_day;
  // Counted from now and not from the date that was due, so missed days are not made up at once: a
  // player who returns after a week gets one day's reward and waits for the next midnight.
  progress.calendar_at = NextMidnight(player.now);
  player.Give({reward.parameter, reward.count * (request.is_doubled ? 2 : 1), AsRewardType(reward.type)});
}

void TakePendingReward(Player& player, const ServerTakeRewardRequestData& request) {
  // This must be a copy, because the next line erases the entry that a reference would point into.
  const SRIProfileReward reward = Known(player.progress.pending_rewards, request.reward_id, "Unknown reward");
  player.progress.pending_rewards.erase(request.reward_id);
  for (const SRIRewardItem& item : reward.items) player.Give(item);
}

void TakeSocialReward(Player& player) {
  Require(!player.progress.social_reward_taken, "That reward has been taken");
  player.progress.social_reward_taken = true;
  player.GiveItem(CRYSTALS_ITEM, SOCIAL_REWARD_CRYSTALS);
}

// Adverts

SRIGetVideoReward TakeVideoReward(Player& player, const ServerGetVideoRewardRequestData& request) {
  const auto group = VideoRewardGroup(request.reward_group);
  // The number comes from the client and the cast accepts whatever it holds, so it is checked
  // here. This happens before WatchVideo, so that an unknown group does not start the pause.
  Require(group == VideoRewardGroup::MainMenuReward || group == VideoRewardGroup::EnergyReward,
          "Unknown group");
  const VideoRewardRules& rules = WatchVideo(player);
  if (group == VideoRewardGroup::EnergyReward) {
    player.GiveEnergy(rules.energy);
    return {SRIGetVideoRewardData{static_cast<int>(VideoRewardType::Energy), rules.energy}};
  }
  player.GiveItem(CASH_ITEM, rules.cash);
  return {SRIGetVideoRewardData{static_cast<int>(VideoRewardType::SoftCurrency), rules.cash}};
}

// Shares its pause with TakeVideoReward, as both go through WatchVideo. Asking for less than the
// full amount still starts the whole pause.
void AddEnergy(Player& player, const ServerAddEnergyRequestData& request) {
  // The order matters: a value of zero or less fails first, and WatchVideo is then not called.
  Require(request.value > 0 && request.value <= WatchVideo(player).energy, "Wrong amount of energy");
  player.GiveEnergy(request.value);
}

// The gacha

/// What a prize puts into the player's hands. An outfit is owned through its item.
SRIRewardItem AsReward(const SRIStaticData& wire, const SRIStaticDataGatchaReward& prize) {
  switch (prize.type) {
    case GatchaRewardType::Girl: return {prize.parameter, 1, RewardType::Girl};
    case GatchaRewardType::Photo:
    // Animations are kept among the photos, so IsOwned looks for both in the same list.
    case GatchaRewardType::Animation: return {prize.parameter, 1, RewardType::Photo};
    case GatchaRewardType::Outfit:
      for (const auto& [id, girl] : *wire.girl) {
        // The prize's parameter is the outfit's id, which has to be turned into the item that
        // SaveOutfit counts. No girl is named, so each one's outfits are searched. If none has it,
        // the parameter itself is used as an item below.
        if (const auto* outfit = girl.girl_outfits.Find(prize.parameter))
          return {outfit->item_id, 1, RewardType::Item};
      }
      break;
    case GatchaRewardType::Item: break;
  }
  return {prize.parameter, 1, RewardType::Item};
}

bool IsOwned(const Player& player, const SRIRewardItem& reward) {
  if (reward.reward_type == RewardType::Girl) return player.Owns(reward.parameter);
  if (reward.reward_type == RewardType::Photo) return Has(player.progress.photos, reward.parameter);
  return player.Count(reward.parameter) > 0;
}

// Draws one prize and gives it at once. The weights are built afresh for each roll, so in a batch
// of ten a unique prize that IsOwned already finds among the player's things is left out of the
// later rolls.
SRIRollGatchaReward Roll(Player& player) {
  IdMap<int> weights;
  for (const auto& [id, prize] : *player.wire.gacha_rewards) {
    if (!prize.is_test && !(prize.is_unique && IsOwned(player, AsReward(player.wire, prize))))
      weights[id] = prize.weight;
  }
  const int id = player.DrawWeighted(weights);
  const SRIRewardItem reward = AsReward(player.wire, player.wire.gacha_rewards->at(id));
  player.Give(reward);
  // A girl's photo and its message have the same id.
  const int photo = reward.reward_type == RewardType::Photo ? reward.parameter : 0;
  // Prizes that are not photos report 0 for both.
  return {id, photo, photo};
}

// A roll is either free, single and on a timer, or forced and paid in hard currency. Ten rolls
// must be forced.
SRIRollGatcha RollGacha(Player& player, const ServerRollGatchaRequestData& request) {
  const int mall = static_cast<int>(ZoneType::Mall);
  Require(player.progress.zones.contains(mall), "The gacha is locked");
  Require(request.times == 1 || (request.times == MULTIPLE_ROLLS && request.is_force),
          "Wrong count of rolls");
  if (request.is_force) {
    const int price = request.times == 1 ? SINGLE_ROLL_PRICE : MULTIPLE_ROLLS_PRICE;
    // A promotion applies to the price of the whole batch, 69 for ten rolls, not to each roll.
    // Paid rolls leave the free roll's timer alone.
    player.Pay(CurrencyType::Hard, player.Promoted(CurrencyType::Hard, price));
  } else {
    Require(player.now + CLOCK_SLACK >= player.progress.free_roll_at, "The free roll is not ready");
    // The next free roll is counted from the moment this one is taken, by the mall's own interval,
    // so waiting longer does not save up several.
    player.progress.free_roll_at = player.now + player.wire.zone->at(mall).interval;
  }
  SRIRollGatcha rolled;
  for (int roll = 0; roll < request.times; ++roll) rolled.rewards.push_back(Roll(player));
  return rolled;
}

}  // namespace

// Each call uses up the offer, so a handler should call it once per request. With a pause of 300,
// a call at 1000 makes the next one possible at 1300.
const VideoRewardRules& WatchVideo(Player& player) {
  Require(player.now >= player.progress.video_reward_at, "No video is on offer yet");
  const VideoRewardRules& rules = player.content.Numbers.video_reward;
  player.progress.video_reward_at = player.now + rules.pause_seconds;
  return rules;
}

void AddRewardActions(Actions& actions) {
  actions.Add(UpdateQuestGoal);
  actions.Add(TakeQuestReward);
  actions.Add(TakeDailyReward);
  actions.Add(TakePendingReward);
  // This one takes no payload, so its name is given here instead of coming from a request type.
  actions.Add(TAKE_FACEBOOK_REWARD_ACTION, TakeSocialReward);
  actions.Add(TakeVideoReward);
  actions.Add(AddEnergy);
  actions.Add(RollGacha);
}

}  // namespace velmora::localserver

/*
 * Changes what a player owns and draws the random numbers for it. Rewards come in through Give,
 * which passes each kind on to its own method, and prices go out through Pay. Everything is kept
 * in progress, and a Require stands before the change that it guards.
 */
#include "localserver/game/Player.h"

namespace velmora::localserver {
namespace {

constexpr int CRYSTALS_PER_MISSING_ITEM = 3;

/// Balances travel as single-precision numbers, which hold every whole number only up to about 16 million.
constexpr int64_t MAX_BALANCE = 9'999'999;

void Add(int& balance, int amount) {
  // The sum is made in 64 bits so that it cannot overflow an int. What goes over the limit is
  // lost: 9,999,990 plus 20 gives 9,999,999.
  balance = static_cast<int>(std::min(int64_t{balance} + amount, MAX_BALANCE));
}

}  // namespace

void Player::GiveItem(int item, int count) {
  if (item == CASH_ITEM) return Add(progress.cash, count);
  if (item == CRYSTALS_ITEM) return Add(progress.crystals, count);
  Add(progress.items[item], count);
}

void Player::TakeItem(int item, int count) {
  // Looks only among the items. Cash and crystals are kept in the wallet and go out through Pay.
  Require(Count(item) >= count, "Not enough items");
  progress.items[item] -= count;
}

void Player::GiveEnergy(int amount) {
  progress.energy = std::min(progress.energy + amount, content.Balance().max_energy_count);
}

void Player::TakeEnergy(int amount) {
  // The tutorial leads into its talks and matches whatever the energy is.
  Require(progress.energy >= amount || !IsTutorialOver(), "Not enough energy");
  // During the tutorial the energy may be less than the amount: 3 minus 5 leaves 0.
  progress.energy = std::max(progress.energy - amount, 0);
}

void Player::Pay(CurrencyType currency, int price) {
  Require(currency != CurrencyType::Ads, "That is not for sale");
  const bool isHard = currency == CurrencyType::Hard;
  int& balance = isHard ? progress.crystals : progress.cash;
  Require(balance >= price, isHard ? "Not enough crystals" : "Not enough cash");
  balance -= price;
  if (const std::optional<int> event = FirstRunning(HappeningKind::PuzzleEvent); event && isHard) {
    AddLeaguePoints(static_cast<int>(price * wire.puzzle_event->at(*event).score_per_hard));
  }
}

int Player::Promoted(CurrencyType currency, int price) const {
  const bool isHard = currency == CurrencyType::Hard;
  // Halves round down, so 15 becomes 7.
  return RunningPromo(isHard ? PromoType::HardHalfSpending : PromoType::SoftHalfSpending) ? price / 2 : price;
}

void Player::PayWithItems(int item, int count, bool isForced) {
  // With 2 of 5 items, 3 are missing and cost 9 crystals, or 4 during the promotion; the 2 are
  // then taken. Unforced, nothing is charged and TakeItem refuses if there are too few.
  const int missing = isForced ? std::max(count - Count(item), 0) : 0;
  Pay(CurrencyType::Hard, Promoted(CurrencyType::Hard, missing * CRYSTALS_PER_MISSING_ITEM));
  TakeItem(item, count - missing);
}

bool Player::GivePhoto(int photo) {
  if (Has(progress.photos, photo)) return false;
  progress.photos.push_back(photo);
  for (const auto& [id, message] : *wire.message) {
    if (message.photo_id == photo) GiveMessage(id);
  }
  return true;
}

void Player::GiveMessage(int message) {
  if (!Has(progress.messages, message)) progress.messages.push_back(message);
}

void Player::Give(const SRIRewardItem& reward) {
  switch (reward.reward_type) {
    case RewardType::SoftCurrency: GiveItem(CASH_ITEM, reward.count); break;
    case RewardType::HardCurrency: GiveItem(CRYSTALS_ITEM, reward.count); break;
    case RewardType::Item: GiveItem(reward.parameter, reward.count); break;
    case RewardType::Girl: GiveGirl(reward.parameter); break;
    case RewardType::Photo: GivePhoto(reward.parameter); break;
  }
}

void Player::Promise(RewardReason reason, std::vector<SRIRewardItem> rewards) {
  std::erase_if(rewards, [this](const SRIRewardItem& reward) {
    return reward.reward_type == RewardType::Girl && Owns(reward.parameter);
  });
  // The counter only goes up, so a new promise does not take the number of an earlier one, and an
  // empty promise uses none.
  if (!rewards.empty()) progress.pending_rewards[++progress.rewards_given] = {std::move(rewards), reason};
}

int Player::Draw(int least, int most) { return std::uniform_int_distribution(least, most)(random); }

int Player::DrawWeighted(const IdMap<int>& weights) {
  int total = 0;
  for (const auto& [id, weight] : weights) total += weight;
  // With a total of 0 the range below would be 0 to -1, which the distribution does not allow.
  Require(total > 0, "There is nothing to draw");
  int drawn = Draw(0, total - 1);
  auto entry = weights.begin();
  // For weights 2 and 3, a draw of 3 passes the first entry, leaves 1 and stops at the second. The
  // draw is below the total, so the loop ends before the map does, and an entry of weight 0 is
  // always passed over.
  for (; drawn >= entry->second; ++entry) drawn -= entry->second;
  return entry->first;
}

}  // namespace velmora::localserver

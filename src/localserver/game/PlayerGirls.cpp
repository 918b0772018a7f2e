// Who is in town, where she is and how she feels.
#include "localserver/game/Player.h"

namespace velmora::localserver {

bool Player::Owns(int girl) const {
  const GirlProgress* known = progress.girls.Find(girl);
  return known && known->owned;
}

// A girl is in town if she is owned or if the first running loan is for her. An id that the static
// data does not know is never in town, even if a save lists it as owned.
bool Player::IsInTown(int girl) const {
  if (!wire.girl->contains(girl)) return false;
  const std::optional<int> loan = FirstRunning(HappeningKind::BorrowGirl);
  return Owns(girl) || (loan && wire.borrow_girl_event->at(*loan).girl_to_open_id == girl);
}

GirlProgress& Player::Girl(int girl) {
  Require(IsInTown(girl), "That girl is not in town");
  return progress.girls[girl];
}

void Player::GiveGirl(int girl) {
  // Tested before `owned` is set, because ownership alone puts her in town. A girl who is already
  // here on loan keeps her present zone.
  if (!IsInTown(girl)) Welcome(girl);
  progress.girls[girl].owned = true;
  for (const auto& [id, loan] : *wire.borrow_girl_event) {
    // A girl who is owned no longer needs lending. Finish covers loans that have not begun as
    // well, so none of them will start later.
    if (loan.girl_to_open_id == girl) Finish(HappeningKind::BorrowGirl, id);
  }
}

/// Puts a newcomer where the player can reach her.
void Player::Welcome(int girl) {
  const ZoneType home = wire.girl->at(girl).default_zone_id;
  // Home is set first as the fallback, since MoveGirl leaves the zone alone when nothing is open.
  progress.girls[girl].zone = home;
  if (!IsOpenNow(home)) MoveGirl(girl);
}

// A zone is open when the player has it and the static data allows it at the present time of day.
// The mall is ruled out at all hours, so MoveGirl never picks it.
bool Player::IsOpenNow(ZoneType id) const {
  const SRIStaticDataZone* zone = wire.zone->Find(static_cast<int>(id));
  if (!zone || id == ZoneType::Mall || !progress.zones.contains(static_cast<int>(id))) return false;
  switch (progress.time_of_day) {
    case DayTimeType::Morning: return zone->is_available_in_morning;
    case DayTimeType::Day: return zone->is_available_in_day;
    case DayTimeType::Evening: return zone->is_available_in_evening;
    case DayTimeType::Night: return zone->is_available_in_night;
  }
  return false;
}

void Player::MoveGirl(int girl) {
  IdMap<int> weights;
  for (const auto& [zone, weight] : content.GirlSheets.at(girl).haunts) {
    if (IsOpenNow(ZoneType(zone))) weights[zone] = weight;
  }
  // If none of her haunts is open, every open zone gets the same weight. If there is no open zone
  // either, she stays where she is.
  if (weights.empty()) {
    for (const auto& [zone, collectedAt] : progress.zones) {
      if (IsOpenNow(ZoneType(zone))) weights[zone] = 1;
    }
  }
  if (!weights.empty()) progress.girls[girl].zone = ZoneType(DrawWeighted(weights));
}

void Player::AdvanceTimeOfDay() {
  if (progress.time_of_day == DayTimeType::Night) {
    progress.time_of_day = DayTimeType::Morning;
    ++progress.day;
  } else {
    // Relies on the DayTimeType values following one another from Morning to Night without gaps.
    progress.time_of_day = DayTimeType(static_cast<int>(progress.time_of_day) + 1);
  }
  for (const auto& [id, girl] : progress.girls) {
    // Girls whose zone is still open stay put here; LetGirlsWander is what moves girls without
    // need.
    if (IsInTown(id) && !IsOpenNow(girl.zone)) MoveGirl(id);
  }
}

void Player::LetGirlsWander() {
  if (!IsTutorialOver()) return;
  // The balance holds a fraction: 0.25 becomes 25, and a girl moves when the number drawn is 25 or
  // less.
  const int chancePercent = static_cast<int>(content.Balance().girl_arrival_chance * 100);
  for (const auto& [id, girl] : progress.girls) {
    if (IsInTown(id) && girl.met && Draw(1, 100) <= chancePercent) MoveGirl(id);
  }
}

// Looks her up with at(), so she needs an entry in progress.girls. StateOf makes sure of it by
// checking IsInTown first.
bool Player::IsSleepy(int girl) const {
  return IsTutorialOver() && progress.girls.at(girl).met &&
         content.GirlSheets.at(girl).asleep == progress.time_of_day;
}

GirlState Player::StateOf(int girl) const {
  if (!IsInTown(girl)) return GirlState::Locked;
  // Only a date moves the time on, so a town where everybody slept would never wake up.
  const auto isAwake = [this](const auto& other) { return IsInTown(other.first) && !IsSleepy(other.first); };
  // Sleep blocks her only while somebody else in town is awake. Otherwise the sleeper is judged by
  // her fatigue below, like anyone else.
  if (IsSleepy(girl) && std::ranges::any_of(progress.girls, isAwake)) return GirlState::NotAvaliable;
  // Fatigue counts upwards: with a maximum of 5, she is still available at 4 and tired at 5.
  const bool isSpent = progress.girls.at(girl).fatigue >= content.Balance().max_girl_energy_count;
  return isSpent ? GirlState::Tired : GirlState::Avaliable;
}

// Percentages of the gifts she has are added up, not compounded, and the result is cut to a whole
// number. Gifts of 10 and 15 percent turn a reward of 50 into 62, from 62.5.
int Player::WithGiftBonus(int girl, GiftModifierType type, int reward) const {
  int percent = 0;
  for (const auto& [id, gift] : wire.girl->at(girl).gifts) {
    if (!Has(progress.girls.at(girl).gifts, id)) continue;
    for (const auto& [number, modifier] : gift.gift_modifiers) {
      if (modifier.type == type) percent += modifier.percent_value;
    }
  }
  // In single precision and in this order, to arrive at the sum that the client has already shown.
  return static_cast<int>((static_cast<float>(percent) / 100 + 1) * static_cast<float>(reward));
}

int Player::AffectionProgress(int id, AffectionType type) const {
  const GirlProgress* girl = progress.girls.Find(id);
  if (!girl) return 0;
  switch (type) {
    case AffectionType::Facts: return static_cast<int>(girl->facts.size());
    case AffectionType::Gifts: return static_cast<int>(girl->gifts.size());
    case AffectionType::SuperDate: return girl->stars;
    // Progress here is the sum of her upgrade levels over the gems, so levels 2, 1 and 3 make 6.
    case AffectionType::Personality: {
      int levels = 0;
      for (const auto& [gem, level] : girl->upgrades) levels += level;
      return levels;
    }
    case AffectionType::None: break;
  }
  return 0;
}

void Player::SendIdleMessages(int girl) {
  for (const auto& [id, message] : *wire.message) {
    if (message.girl_id != girl || message.type != MessageType::GirlIdle) continue;
    // Every idle message up to her present hearts is passed on, not just those that the latest
    // heart opened.
    if (message.dating_level_to_open <= progress.girls.at(girl).hearts) GiveMessage(id);
  }
}

}  // namespace velmora::localserver

// How a player begins, and what the passing of real time does.
#include "localserver/game/Player.h"

namespace velmora::localserver {
namespace {

constexpr int LAST_TUTORIAL_STEP = 180;

}  // namespace

void Player::StartOver() {
  const StartingKit& kit = content.Numbers.new_player;
  // Everything not named here falls back to its default. The account survives because the new
  // record is built in full, old account included, before it is assigned.
  progress = {.account = progress.account,
              .cash = kit.cash,
              .crystals = kit.crystals,
              .items = kit.items,
              .gallery_size = kit.gallery_size};
  FillInBasics();
  // Girl() requires her to be in town, so this has to follow FillInBasics, which hands out the
  // starting girls.
  for (int girl : kit.met) Girl(girl).met = true;
}

void Player::StartFrom(const SampleSave& sample) {
  progress = sample.progress;
  FillInBasics();
  if (sample.everything_running) {
    // Begins each happening without regard to its schedule. Begin replaces the round, so even a
    // loan that FillInBasics has just finished runs again.
    for (const Happening& happening : content.Happenings) Begin(happening.Kind, happening.Id);
  } else {
    progress.calendar_at = NextMidnight(now);
  }
}

/// Adds what every player has from the start.
void Player::FillInBasics() {
  const StartingKit& kit = content.Numbers.new_player;
  progress.energy = content.Balance().max_energy_count;
  // Zones come before girls, because GiveGirl places a newcomer by asking which zones are open.
  for (int zone : kit.zones) progress.zones[zone] = 0;
  for (int girl : kit.girls) GiveGirl(girl);
  for (const auto& [id, girl] : *wire.girl)
    progress.items[girl.girl_outfits.at(girl.current_outfit_id).item_id] = 1;

  // Quests that follow another one wait for their turn. In a chain 1, 2, 3 the list holds 2 and 3,
  // so only 1 is opened here. Quests already in a sample save are left as they are.
  std::vector<int> laterQuests;
  for (const auto& [quest, next] : content.NextQuests) laterQuests.push_back(next);
  for (const auto& [id, quest] : *wire.quest) {
    if (quest.type == QuestType::Normal && !Has(laterQuests, id) && !progress.quests.contains(id))
      OpenQuest(id);
  }
  CatchUp();
}

// Energy is regained before the schedules move on, so the time that has passed is counted at the
// speed of the promotion that was still running.
void Player::CatchUp() {
  RegainEnergy();
  RestGirls();
  RenewDailyQuests();
  if (IsTutorialOver()) FollowSchedules();
}

bool Player::IsTutorialOver() const { return Has(progress.tutorial_steps, LAST_TUTORIAL_STEP); }

void Player::NoteTutorialStep(int step) {
  if (!Has(progress.tutorial_steps, step)) progress.tutorial_steps.push_back(step);
}

void Player::RestForTutorial() {
  if (IsTutorialOver()) return;
  // Takes the larger value so that energy above the maximum is kept.
  progress.energy = std::max(progress.energy, content.Balance().max_energy_count);
  for (auto& [id, girl] : progress.girls) girl.fatigue = 0;
}

int Player::SecondsUntil(Moment moment) const {
  // A moment in the past gives 0, and one too far away gives the largest int rather than
  // overflowing.
  return static_cast<int>(std::clamp<Moment>(moment - now, 0, std::numeric_limits<int>::max()));
}

int Player::SecondsPerEnergy() const {
  const SRIStaticDataPromo* promo = RunningPromo(PromoType::EnergyRecoverySpeed);
  // A promotion can speed recovery up but not slow it down: 300 seconds at a value of 2 become
  // 150, and a value of 0.5 counts as 1. The floor of one second below keeps Regained from
  // dividing by zero.
  const float speed = promo ? std::max(promo->value, 1.0f) : 1;
  return std::max(static_cast<int>(content.Numbers.energy_seconds / speed), 1);
}

int Player::SecondsToNextEnergy() const {
  const bool isFull = progress.energy >= content.Balance().max_energy_count;
  return isFull ? 0 : SecondsUntil(progress.energy_at + SecondsPerEnergy());
}

namespace {

/// How many of the missing points have grown back since `since`, which moves on by the time that they took.
int Regained(int missing, Moment& since, Moment now, int secondsEach) {
  since = std::min(since, now);  // The clock may have been set back.
  // With 250 seconds gone, 100 seconds a point and 5 points missing, this gives 2 points.
  const int points = static_cast<int>(std::min<Moment>((now - since) / secondsEach, missing));
  // In that example `since` moves on by 200 seconds, and the other 50 count towards the next
  // point. Once nothing is missing it jumps to now, so no time is saved up while full.
  since = points == missing ? now : since + Moment{points} * secondsEach;
  return points;
}

}  // namespace

void Player::RegainEnergy() {
  const int missing = std::max(content.Balance().max_energy_count - progress.energy, 0);
  progress.energy += Regained(missing, progress.energy_at, now, SecondsPerEnergy());
}

void Player::RestGirls() {
  const int secondsEach = std::max(content.Numbers.girl_energy_seconds, 1);
  for (auto& [id, girl] : progress.girls)
    girl.fatigue -= Regained(girl.fatigue, girl.rested_at, now, secondsEach);
}

void Player::RenewDailyQuests() {
  // Renewal happens at most once between two midnights. A new player's quests_renewed_at is 0, so
  // the first call opens the daily quests at once.
  if (now < NextMidnight(progress.quests_renewed_at)) return;
  progress.quests_renewed_at = now;
  for (const auto& [id, quest] : *wire.quest) {
    if (quest.type == QuestType::Daily) OpenQuest(id);
  }
}

bool Player::IsQuestComplete(int quest) const {
  // The quest must have been opened, since at() needs its entry. Goals without progress count as
  // 0, and a quest without goals is complete.
  const IdMap<int>& reached = progress.quests.at(quest).goals;
  return std::ranges::all_of(wire.quest->at(quest).goals, [&](const auto& goal) {
    return ValueOr(reached, goal.first) >= goal.second.goal_value;
  });
}

}  // namespace velmora::localserver

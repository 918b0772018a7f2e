#pragma once

#include <algorithm>
#include <random>

#include "localserver/content/Content.h"
#include "localserver/game/Progress.h"
#include "localserver/game/Refusal.h"

namespace velmora::localserver {

inline constexpr int SECONDS_PER_MINUTE = 60;
inline constexpr int SECONDS_PER_HOUR = 3600;
inline constexpr int SECONDS_PER_DAY = 86400;

/// The client counts down in whole seconds, so it may come this much too early for a timed reward.
inline constexpr int CLOCK_SLACK = 2;

constexpr Moment NextMidnight(Moment now) { return (now / SECONDS_PER_DAY + 1) * SECONDS_PER_DAY; }

inline bool Has(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

template <class Value>
Value ValueOr(const IdMap<Value>& values, int id, Value fallback = {}) {
  const Value* value = values.Find(id);
  return value ? *value : fallback;
}

/// One player for the length of one request: the progress, with the content, the time and the chance that the
/// rules need. It holds the steps that several actions share. A step that is not allowed throws a Refusal.
class Player {
 public:
  Player(const Content& content, Progress& progress, Moment now, std::mt19937& random)
      : content(content), wire(content.Wire), progress(progress), now(now), random(random) {}

  const Content& content;
  const SRIStaticData& wire;
  Progress& progress;
  const Moment now;

  // Beginning and time (PlayerTime.cpp)

  /// Makes this a new player on the same account.
  void StartOver();
  void StartFrom(const SampleSave& sample);
  /// Lets happen what was due since the last request. Every request begins with it.
  void CatchUp();
  bool IsTutorialOver() const;
  void NoteTutorialStep(int step);
  /// Restores everyone's energy until the tutorial is over: each launch may repeat its talk or its date.
  void RestForTutorial();
  int SecondsToNextEnergy() const;
  int SecondsUntil(Moment moment) const;
  /// Hands a quest out with no progress.
  void OpenQuest(int quest) { progress.quests[quest] = {}; }
  bool IsQuestComplete(int quest) const;

  // Possessions (Player.cpp)

  int Count(int item) const { return ValueOr(progress.items, item); }
  /// The items for cash and crystals go to the wallet.
  void GiveItem(int item, int count);
  void TakeItem(int item, int count);
  void GiveEnergy(int amount);
  void TakeEnergy(int amount);
  /// Crystals spent earn league points.
  void Pay(CurrencyType currency, int price);
  /// The price, halved while that currency's promotion runs.
  int Promoted(CurrencyType currency, int price) const;
  /// Hands over the items; when forced, those that are missing are paid for in crystals.
  void PayWithItems(int item, int count, bool isForced);
  /// A girl's photo comes with its message. Tells whether the photo is new.
  bool GivePhoto(int photo);
  void GiveMessage(int message);
  void Give(const SRIRewardItem& reward);
  /// Keeps rewards until the client has shown them. Girls that the player has are left out.
  void Promise(RewardReason reason, std::vector<SRIRewardItem> rewards);

  // Girls and the town (PlayerGirls.cpp)

  bool Owns(int girl) const;
  /// Whether she is the player's for good, or lent by an event.
  bool IsInTown(int girl) const;
  /// Her progress; refuses a girl who is not in town.
  GirlProgress& Girl(int girl);
  void GiveGirl(int girl);
  /// Sends her to one of her haunts that is open now.
  void MoveGirl(int girl);
  /// Moves the time of day on, and the girls out of the zones that close.
  void AdvanceTimeOfDay();
  void LetGirlsWander();
  GirlState StateOf(int girl) const;
  /// A reward raised by the gifts that she has been given.
  int WithGiftBonus(int girl, GiftModifierType type, int reward) const;
  int AffectionProgress(int girl, AffectionType type) const;
  /// Sends those of her idle messages that her hearts have earned.
  void SendIdleMessages(int girl);

  // Promotions and events (PlayerEvents.cpp)

  /// Its round, while one is running.
  const Round* Running(HappeningKind kind, int id) const;
  /// The id of the first of that kind that is running.
  std::optional<int> FirstRunning(HappeningKind kind) const;
  Round RoundOf(HappeningKind kind, int id) const;
  const SRIStaticDataPromo* RunningPromo(PromoType type) const;
  /// Starts a round now, whatever the schedule says.
  void Begin(HappeningKind kind, int id);
  void End(HappeningKind kind, int id);
  /// Ends it for good.
  void Finish(HappeningKind kind, int id);
  void MarkAnnounced(HappeningKind kind, int id);
  /// Counts only while the player takes part in a puzzle event.
  void AddLeaguePoints(int points);
  DungeonLevelState StateOfLevel(int dungeon, int level) const;

  // Chance (Player.cpp)

  /// From least to most, both included.
  int Draw(int least, int most);
  /// One of the ids, in proportion to its weight. The weights must not all be 0.
  int DrawWeighted(const IdMap<int>& weights);

 private:
  void FillInBasics();
  void RegainEnergy();
  void RestGirls();
  void RenewDailyQuests();
  void FollowSchedules();
  void AwardLeaguePlace(int event);
  int SecondsPerEnergy() const;
  bool IsOpenNow(ZoneType zone) const;
  bool IsSleepy(int girl) const;
  void Welcome(int girl);

  std::mt19937& random;
};

}  // namespace velmora::localserver

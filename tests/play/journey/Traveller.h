#pragma once

#include "core/data/GirlRecords.h"
#include "core/data/Match3Data.h"
#include "engine/testing/Driver.h"

namespace velmora {

class UIBasePopup;

/// How one match went.
struct MatchRecord {
  MatchGameMode Mode{};
  int Day = 0;
  /// The girl and her hearts and stars, or the dungeon's level.
  std::string Title;
  int Goal = 0;
  int Score = 0;
  int MovesLeft = 0;

  bool IsWon() const { return Score >= Goal; }
};

/// A sensible player who pays for nothing and buys no extra moves. He reads the client's records, as far as
/// the screens show them, and acts by pointer alone. Every errand begins and ends on the town's map; one that
/// cannot be carried out throws.
class Traveller {
 public:
  explicit Traveller(Driver& driver) : driver(driver) {}

  /// Gets through whatever is going on, be it the whole tutorial, until the map lies still.
  void ReturnToMap();

  void UnlockZones();
  void CollectIncome();
  void ClaimQuests();
  void BuySkills();
  void RollFreeGacha();
  /// Plays the dungeon's next level, if he has what it asks for.
  bool TryDungeonLevel();
  /// Takes out the girl who brings him furthest, if he has the energy.
  bool TryDate();

  const std::vector<MatchRecord>& Matches() const { return matches; }

 private:
  /// Taps this as soon as it can be reached, and deals with whatever is in the way.
  void Tap(std::string_view path);
  bool TryTap(std::string_view path);
  /// Responds until the condition holds. `what` completes "Gave up on the way to ...".
  void RespondUntil(const std::function<bool()>& condition, std::string_view what);
  /// Does one thing that the game waits for, if there is any.
  void Respond();
  void Dismiss(const UIBasePopup& popup);
  void PlayMatch();
  bool IsMapStill() const;

  void Talk();
  void DevelopPersonality(const GirlStaticData& girl);
  /// Pays the rows of the open popup.
  void HandOverItems(size_t rows);
  /// Responds until one more has been played.
  void AwaitMatch();

  Driver& driver;
  std::vector<MatchRecord> matches;
};

}  // namespace velmora

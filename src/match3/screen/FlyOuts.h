#pragma once

#include <optional>
#include <span>

#include "core/data/BoardRecords.h"
#include "core/data/EventRecords.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Graphic;
class Image;
class Text;

/// The point that the curve of a flight from `from` to `to` passes through: three quarters of the way across
/// and half of the way up, or the nearest to that from which what flies crosses none of the words on its way;
/// none when there is no way round. `look` is where what flies lies round each point of the curve. All in
/// world space.
std::optional<Vec2> WayRoundWords(Vec2 from, Vec2 to, const Rect& look, std::span<const Rect> words);

/// What a destroyed gem was worth. It pops up where the gem burst, waits for the board's signal, flies to its
/// counter, and hands its value over on arrival.
class RewardFlyOut : public Component {
 public:
  using Arrival = Callback<const Gem&, int>;

  void Describe(Fields& fields) override;

  /// Where its counter is, in world space, and whether it is on its way there.
  Vec2 Target() const { return finalPosition; }
  bool IsFlying() const { return isAlreadyMoving; }
  /// Hands its value over at once and goes, as when a popup comes in front of the board.
  void Land();
  /// The point that the curve to the counter would pass through if it left from where it is now: three
  /// quarters of the way across and half of the way up, or the nearest to that round the words on the way;
  /// none when there is no way round.
  std::optional<Vec2> MiddleOfFlight() const;

 protected:
  /// `look` is what swells and fades. `headStart` is the seconds that it lets the numbers go ahead.
  void Launch(Graphic& look, float headStart, int amount, Vec2 worldTarget, std::shared_ptr<Gem> source,
              Arrival onArrival);

 private:
  void OnFrame() override;
  void Pop(size_t step);
  /// A pop that would rise into the words above the place where it burst, as under the score's bar, only
  /// fades in, in place, and one that would rest on them rests just below them.
  void KeepPopClearOfWords();
  /// Where what swells and fades lies at a scale of 1, in world space.
  Rect LookAtFullSize() const;
  void StartMoving();
  void Fly();
  std::optional<Vec2> MiddleOfFlight(Vec2 from) const;
  void StopTweens();
  void FinishMovingAnimation();

  /// Seconds after which it disappears, whether or not it has arrived.
  float lifeTime = 0;

  Ref<Graphic> graphic;
  std::shared_ptr<Gem> gem;
  int value = 0;
  Arrival callback;
  Vec2 finalPosition;
  double startTime = 0;
  /// Seconds from the signal to its departure.
  float departureDelay = 0;
  bool isAlreadyMoving = false;
  bool popsInPlace = false;
  Tween moveTween;
  Tween scaleTween;
  Tween alphaTween;
};

/// A number: points, a step of passion, or a move won or lost.
class UIGemRewardText : public RewardFlyOut {
 public:
  void Init(int amount, Color color, Vec2 worldTarget, std::shared_ptr<Gem> source, Arrival onArrival);

  void Describe(Fields& fields) override;

 private:
  Ref<Text> text;
};

/// A berry or a feather.
class UIBerryRewardImage : public RewardFlyOut {
 public:
  void Init(BerryType berryType, int amount, Vec2 worldTarget, std::shared_ptr<Gem> source,
            Arrival onArrival);

  void Describe(Fields& fields) override;

 private:
  Ref<Image> image;
};

}  // namespace velmora

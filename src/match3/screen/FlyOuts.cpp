#include "match3/screen/FlyOuts.h"

#include "core/data/Session.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Curve.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeptClear.h"

namespace velmora {
namespace {

struct PopStep {
  float rise;
  float alpha;
  float scale;
  float seconds;
};

constexpr float MOVE_FIRST_OFFSET = 40;
constexpr float MOVE_SECOND_OFFSET = 30;
constexpr float ALPHA_FIRST_VALUE = 0.5f;
constexpr float ALPHA_SECOND_VALUE = 0.8f;
constexpr PopStep POP_STEPS[] = {{MOVE_FIRST_OFFSET, ALPHA_FIRST_VALUE, 1.25f, 0.125f},
                                 {-MOVE_FIRST_OFFSET, ALPHA_SECOND_VALUE, 1.5f, 0.125f},
                                 {-MOVE_SECOND_OFFSET, 1, 1.1f, 0.085f},
                                 {MOVE_SECOND_OFFSET, 1, 1, 0.085f}};

/// The most that a pop swells.
constexpr float LARGEST_POP = 1.5f;
/// Seconds between the departures of two fly-outs of a move.
constexpr float START_MOVING_DELAY = 0.05f;
constexpr float BERRY_DELAY = 0.3f;
constexpr float FLIGHT_SECONDS = 0.5f;
/// How far towards the counter the middle of the curve lies, across and up.
constexpr Vec2 CURVE_MIDDLE{0.75f, 0.5f};
/// The last part of the flight, in which it shrinks into the counter.
constexpr float SHRINK_SECONDS = 0.15f;
constexpr float ARRIVAL_ALPHA = 0.3f;

constexpr float BRIGHT = 0.8f;

/// The steps, in world units, in which the middle of a flight is moved across to find a way round words, and
/// how far it may go.
constexpr float DETOUR_STEP = 0.5f;
constexpr float MAX_DETOUR = 10;
/// And how far down and up, in steps of one, so that a curve may first go aside under the words.
constexpr float MAX_DETOUR_DOWN = 12;
constexpr float MAX_DETOUR_UP = 4;

/// The letters on the screen that a flight keeps clear of, and what pictures mark, in world space: all but
/// those of the fly-outs and of the counter that it goes to.
std::vector<Rect> WordsOnTheWay(const Node& flyOuts, Vec2 target) {
  std::vector<Rect> words;
  for (const auto& [node, box] : KeptClear::WordsAndParts()) {
    if (!node->IsWithin(flyOuts) && !node->WorldRect().Union(box).Contains(target)) words.push_back(box);
  }
  return words;
}

}  // namespace

std::optional<Vec2> WayRoundWords(Vec2 from, Vec2 to, const Rect& look, std::span<const Rect> words) {
  const Vec2 usual = from + (to - from) * CURVE_MIDDLE;
  const Vec2 below = look.min, above = look.max;
  // Along each of the curve's lines too, which are longer than a corner of the look may cut.
  constexpr int STEPS_PER_LINE = 4;
  // What a look between these points may reach, with room for the rounding of a point between two samples,
  // which may take it a little beyond them.
  constexpr float ROUNDING = 1e-3f;
  const auto reach = [&](Vec2 low, Vec2 high) {
    return Rect{low + below - Vec2{ROUNDING, ROUNDING}, high + above + Vec2{ROUNDING, ROUNDING}};
  };
  const auto crosses = [](const Rect& box, const Rect* word) { return !box.Intersect(*word).IsEmpty(); };
  // Kept from one curve to the next: several hundred may be tried for one flight.
  std::vector<Vec2> points;
  std::vector<const Rect*> near;
  const auto isClear = [&](Vec2 middle) {
    const Vec2 ends[] = {from, middle, to};
    tween::Curve::Sample(ends, points);
    Vec2 low = points.front(), high = low;
    for (const Vec2 point : points) {
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    // Only the words that the whole curve may reach can cross it, and a line that reaches none is clear.
    const Rect whole = reach(low, high);
    near.clear();
    for (const Rect& word : words) {
      if (crosses(whole, &word)) near.push_back(&word);
    }
    for (size_t line = 1; line < points.size() && !near.empty(); ++line) {
      const Vec2 a = points[line - 1], b = points[line];
      const Rect span =
          reach({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
      if (std::ranges::none_of(near, [&](const Rect* word) { return crosses(span, word); })) continue;
      for (int step = 0; step < STEPS_PER_LINE; ++step) {
        const Vec2 point = Lerp(a, b, static_cast<float>(step) / STEPS_PER_LINE);
        const Rect box{point + below, point + above};
        if (std::ranges::any_of(near, [&](const Rect* word) { return crosses(box, word); })) return false;
      }
    }
    return true;
  };
  // The nearest first, each with its distance from the usual middle.
  std::vector<std::pair<float, Vec2>> middles;
  for (float rise = -MAX_DETOUR_DOWN; rise <= MAX_DETOUR_UP; ++rise) {
    for (float across = -MAX_DETOUR; across <= MAX_DETOUR; across += DETOUR_STEP) {
      const Vec2 middle = usual + Vec2{across, rise};
      middles.emplace_back((middle - usual).Length(), middle);
    }
  }
  std::ranges::stable_sort(middles, {}, &std::pair<float, Vec2>::first);
  for (const auto& [distance, middle] : middles) {
    if (isClear(middle)) return middle;
  }
  return std::nullopt;
}

void RewardFlyOut::Describe(Fields& fields) { fields.Required("lifeTime", lifeTime); }

void RewardFlyOut::Launch(Graphic& look, float headStart, int amount, Vec2 worldTarget,
                          std::shared_ptr<Gem> source, Arrival onArrival) {
  graphic = look;
  gem = std::move(source);
  value = amount;
  callback = std::move(onArrival);
  finalPosition = worldTarget;
  startTime = Time().now;

  Match3Data& match = CurrentMatch();
  departureDelay = headStart + static_cast<float>(match.GemDestroyCounter++) * START_MOVING_DELAY;
  match.OnLinkedGemsStartDestroy.Replace(this, &RewardFlyOut::StartMoving);
  KeepPopClearOfWords();
  Pop(0);
}

void RewardFlyOut::OnFrame() {
  if (Time().now <= startTime + lifeTime) return;
  StopTweens();
  GetNode().Destroy();
}

Rect RewardFlyOut::LookAtFullSize() const {
  const Node& look = graphic->GetNode();
  const Rect own = look.LocalRect();
  const Vec2 at = look.LocalPosition();
  return look.Parent()->ToWorld().Bounds({own.min + at, own.max + at});
}

void RewardFlyOut::KeepPopClearOfWords() {
  const std::vector<Rect> words = WordsOnTheWay(*GetNode().Parent(), finalPosition);
  const Rect look = LookAtFullSize();
  const Vec2 rise = GetNode().Parent()->ToWorld().Direction({0, MOVE_FIRST_OFFSET});
  const Rect highest = Rect::Around(look.Center() + rise, look.Size() * LARGEST_POP);
  const auto crosses = [](const Rect& box) {
    return [&box](const Rect& word) { return !box.Intersect(word).IsEmpty(); };
  };
  popsInPlace = std::ranges::any_of(words, crosses(highest));
  if (!popsInPlace) return;
  // Where it burst right under them, it settles just below them.
  float lowest = look.max.y;
  for (const Rect& word : words) {
    if (crosses(look)(word)) lowest = std::min(lowest, word.min.y);
  }
  GetNode().SetWorldPosition(GetNode().WorldPosition() - Vec2{0, look.max.y - lowest});
}

void RewardFlyOut::Pop(size_t step) {
  if (step == std::size(POP_STEPS)) return;
  auto [rise, alpha, scale, seconds] = POP_STEPS[step];
  if (popsInPlace) {
    rise = 0;
    scale = std::min(scale, 1.f);
  }
  alphaTween = tween::Fade(*graphic, alpha, seconds);
  scaleTween = tween::Scale(graphic->GetNode(), scale, seconds);
  moveTween = tween::MoveAnchoredY(GetNode(), GetNode().AnchoredPosition().y + rise, seconds)
                  .OnComplete(this, [this, step] { Pop(step + 1); });
}

void RewardFlyOut::StartMoving() {
  if (!isAlreadyMoving) tween::After(departureDelay, this, &RewardFlyOut::Fly);
}

void RewardFlyOut::Fly() {
  if (GetNode().IsDoomed()) return;
  isAlreadyMoving = true;
  StopTweens();
  graphic->GetNode().SetScale(1);
  graphic->color.a = 1;

  const Vec2 from = GetNode().WorldPosition();
  const std::optional<Vec2> middle = MiddleOfFlight(from);
  // With no way round the words, it hands its value over at once rather than cross them.
  if (!middle) return FinishMovingAnimation();
  moveTween = tween::Path(GetNode(), {*middle, finalPosition}, FLIGHT_SECONDS)
                  .OnComplete(this, &RewardFlyOut::FinishMovingAnimation);
  scaleTween = tween::Scale(graphic->GetNode(), 0, SHRINK_SECONDS).SetDelay(FLIGHT_SECONDS - SHRINK_SECONDS);
  alphaTween = tween::Fade(*graphic, ARRIVAL_ALPHA, SHRINK_SECONDS).SetDelay(FLIGHT_SECONDS - SHRINK_SECONDS);
}

std::optional<Vec2> RewardFlyOut::MiddleOfFlight() const { return MiddleOfFlight(GetNode().WorldPosition()); }

std::optional<Vec2> RewardFlyOut::MiddleOfFlight(Vec2 from) const {
  const std::vector<Rect> words = WordsOnTheWay(*GetNode().Parent(), finalPosition);
  if (words.empty()) return from + (finalPosition - from) * CURVE_MIDDLE;
  // Where the look lies round the node's place, at its full size.
  const Rect look = LookAtFullSize();
  const Vec2 at = GetNode().WorldPosition();
  return WayRoundWords(from, finalPosition, {look.min - at, look.max - at}, words);
}

void RewardFlyOut::StopTweens() {
  for (const Tween& running : {moveTween, scaleTween, alphaTween}) running.Kill();
}

void RewardFlyOut::Land() {
  StopTweens();
  FinishMovingAnimation();
}

void RewardFlyOut::FinishMovingAnimation() {
  if (GetNode().IsDoomed()) return;
  callback(*gem, value);
  GetNode().Destroy();
}

void UIGemRewardText::Describe(Fields& fields) {
  RewardFlyOut::Describe(fields);
  fields.Required("text", text);
}

void UIGemRewardText::Init(int amount, Color color, Vec2 worldTarget, std::shared_ptr<Gem> source,
                           Arrival onArrival) {
  text->color = color;
  text->SetText(ToText(amount));
  // Yellow would drown in the white outline that the darker colours need.
  if (std::min(color.r, color.g) > BRIGHT) text->outlineColor = text->shadowColor;
  Launch(*text, 0, amount, worldTarget, std::move(source), std::move(onArrival));
}

void UIBerryRewardImage::Describe(Fields& fields) {
  RewardFlyOut::Describe(fields);
  fields.Required("image", image);
}

void UIBerryRewardImage::Init(BerryType berryType, int amount, Vec2 worldTarget, std::shared_ptr<Gem> source,
                              Arrival onArrival) {
  image->SetSprite(SpriteById(berryType == BerryType::DungeonEventFeather ? "feather" : "mojo-icon-mini"));
  Launch(*image, BERRY_DELAY, amount, worldTarget, std::move(source), std::move(onArrival));
}

}  // namespace velmora

#include "match3/screen/FlyOuts.h"

#include "core/data/Session.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Time.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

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

}  // namespace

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
  Pop(0);
}

void RewardFlyOut::OnFrame() {
  if (Time().now <= startTime + lifeTime) return;
  StopTweens();
  GetNode().Destroy();
}

void RewardFlyOut::Pop(size_t step) {
  if (step == std::size(POP_STEPS)) return;
  const auto [rise, alpha, scale, seconds] = POP_STEPS[step];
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
  moveTween =
      tween::Path(GetNode(), {from + (finalPosition - from) * CURVE_MIDDLE, finalPosition}, FLIGHT_SECONDS)
          .OnComplete(this, &RewardFlyOut::FinishMovingAnimation);
  scaleTween = tween::Scale(graphic->GetNode(), 0, SHRINK_SECONDS).SetDelay(FLIGHT_SECONDS - SHRINK_SECONDS);
  alphaTween = tween::Fade(*graphic, ARRIVAL_ALPHA, SHRINK_SECONDS).SetDelay(FLIGHT_SECONDS - SHRINK_SECONDS);
}

void RewardFlyOut::StopTweens() {
  for (const Tween& running : {moveTween, scaleTween, alphaTween}) running.Kill();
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

/*
 * Judges the drops that the items report. An item that is its own and near enough goes to one of
 * the two callbacks from Initialize, which must therefore run before the first drop.
 */
#include "events/crosspromo/MagnetPoint.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Image.h"
#include "events/crosspromo/DragableItem.h"

namespace velmora {

void MagnetPoint::Describe(Fields& fields) {
  fields.Optional("correctPoint", correctPoint);
  fields.Optional("minDistanceToApply", minDistanceToApply);
  fields.Required("items", items);
}

void MagnetPoint::Initialize(DropCallback onCorrect, DropCallback onIncorrect) {
  correctCallback = std::move(onCorrect);
  incorrectCallback = std::move(onIncorrect);
}

void MagnetPoint::Update(IObservable& changed) {
  const auto item = std::ranges::find_if(items, [&](const auto& own) { return own.Get() == &changed; });
  if (item == items.end()) return;
  const Vec2 way = changed.GetNode().WorldPosition() - GetNode().WorldPosition();
  // The limit itself is outside: with the default of 2, a drop at 1.9 counts and one at 2 does
  // not.
  if (std::hypot(way.x, way.y) >= minDistanceToApply) return;

  const CallbackData drop{*item, this};
  if (!correctPoint) return incorrectCallback(drop);
  // Only a right target shows itself, before the callback runs.
  AppearLinkedItem();
  correctCallback(drop);
}

void MagnetPoint::AppearLinkedItem() {
  constexpr float FADE_SECONDS = 0.4f;
  SetActive(true);
  if (Image* image = GetNode().Get<Image>()) {
    image->color.a = 0;
    tween::Fade(*image, 1, FADE_SECONDS);
  }
}

}  // namespace velmora

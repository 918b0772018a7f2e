/*
 * Shows the gallery's fill as a label that changes at once and a bar that glides to its new share.
 * Each step of the tween passes through `ShowShare`, which keeps the bar's length and its colour
 * in step.
 */
#include "girls/phone/PhotosHandle.h"

#include "core/localization/Locale.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

namespace velmora {
namespace {

constexpr float FILL_TIME = 1;
/// Up to this share the bar stays green.
constexpr float WARNING_SHARE = 0.7f;

}  // namespace

void PhotosHandle::Describe(Fields& fields) {
  fields.Required("photoText", photoText);
  fields.Required("bar", bar);
  fields.Required("handle", handle);
}

void PhotosHandle::UpdateScrollbar(int count, int capacity) {
  photoText->SetText(Locale::Get("photos_in_memory_label", count, capacity));
  // A full or overfull gallery gives 1, which also keeps a capacity of zero out of the division.
  const float share = count < capacity ? static_cast<float>(count) / static_cast<float>(capacity) : 1;
  // The old tween has to stop first, or two of them would set the bar in turn. The new one starts
  // from wherever the bar stands.
  filling.Kill();
  filling = tween::Float(*this, bar->Size(), share, FILL_TIME, [this](float value) { ShowShare(value); });
  filling.SetEase(Ease::OutCubic);
}

void PhotosHandle::ShowShare(float share) {
  bar->SetSize(share);
  // At a share of 0.8 the colour is 0.8 red and 0.2 green; at 0.7 it is still pure green.
  handle->color = share > WARNING_SHARE ? Color{share, 1 - share, 0, 1} : Color{0, 1, 0, 1};
}

}  // namespace velmora

/*
 * Writes a whole number into a label and moves the label to a fixed offset for the button it
 * belongs to.
 */
#include "match3/screen/UIBerryCountElement.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {

void UIBerryCountElement::Describe(Fields& fields) { fields.Required("countText", countText); }

// The cast also picks the int overload; without it this would call itself. 2.9 shows as 2.
void UIBerryCountElement::SetCount(float count) { SetCount(static_cast<int>(std::floor(count))); }

void UIBerryCountElement::SetCount(int count) { countText->SetText(ToText(count)); }

void UIBerryCountElement::SetPlace(BerryPlace place) {
  // In the order of `BerryPlace`.
  constexpr Vec2 POSITIONS[] = {{20, -52},  {110, -62}, {110, -62}, {76, -53},
                                {42, -162}, {171, -56}, {76, -56},  {144, -56}};
  // The value is the index, so GirlGifts, 3, lands at (76, -53), and a new place needs its entry
  // at the same position. A value past the table leaves the label where it is.
  const auto index = static_cast<size_t>(place);
  if (index < std::size(POSITIONS)) GetNode().SetAnchoredPosition(POSITIONS[index]);
}

}  // namespace velmora

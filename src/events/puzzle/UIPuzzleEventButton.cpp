/*
 * Passes a tap on the hub button to the callback given in Init, and shows the badge where the
 * template has one.
 */
#include "events/puzzle/UIPuzzleEventButton.h"

#include "core/data/SettingKeys.h"
#include "engine/base/Service.h"
#include "engine/platform/Settings.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "events/puzzle/UIPuzzleEventRatingControl.h"

namespace velmora {

void UIPuzzleEventButton::Describe(Fields& fields) {
  fields.Required("button", button);
  fields.Optional("notifyBadge", notifyBadge);
}

void UIPuzzleEventButton::Init(Callback<bool> onClick) {
  callback = std::move(onClick);
  button->OnClick.Replace(this, &UIPuzzleEventButton::OnClick);
}

void UIPuzzleEventButton::ShowNotification() {
  if (notifyBadge) notifyBadge->SetActive(true);
}

void UIPuzzleEventButton::OnClick() {
  // Before a first place is stored this yields -1, which equals no place counted from 1, so the
  // callback gets true.
  const int storedPlace = Service<Settings>().GetInt(LAST_PLACE_KEY, -1);
  callback(storedPlace != PuzzleEvent().place);
}

}  // namespace velmora

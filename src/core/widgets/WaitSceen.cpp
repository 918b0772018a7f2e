/*
 * Runs one of two endless animations as a routine, chosen by whether the template has a picture.
 * Once a routine has ended, it takes another Init to start it again.
 */
#include "core/widgets/WaitSceen.h"

#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace velmora {

namespace {

constexpr float TURN_DEGREES = 45;
// Eight steps of 45 degrees make one full turn a second.
constexpr float TURN_SECONDS = 0.125f;
constexpr float DOT_SECONDS = 0.8f;

}  // namespace

void WaitSceen::Init() {
  // Without this a second Init would leave two routines running, and the picture would turn twice
  // as fast.
  StopAllRoutines();
  StartRoutine(preloaderImage ? TurnImage() : GrowDots());
}

void WaitSceen::Describe(Fields& fields) {
  if (fields.Optional("preloaderImage", preloaderImage)) {
    fields.Optional("waitText", waitText);
  } else {
    // GrowDots uses the text unchecked, so it may not be missing here.
    fields.Required("waitText", waitText);
  }
  fields.Optional("animate", animate);
}

Routine WaitSceen::TurnImage() {
  while (animate) {
    Node& image = preloaderImage->GetNode();
    image.SetRotation(image.Rotation() + TURN_DEGREES);
    co_await Seconds(TURN_SECONDS);
  }
}

Routine WaitSceen::GrowDots() {
  dots.clear();
  while (animate) {
    // Goes from one dot to three, then to none, and repeats after four steps or 3.2 seconds.
    dots = dots == "..." ? "" : dots + ".";
    LocalizationManager::Instance().HieroglyphCheck(*waitText);
    waitText->SetText(Locale::Get(WAIT_TEXT) + dots);
    co_await Seconds(DOT_SECONDS);
  }
}

}  // namespace velmora

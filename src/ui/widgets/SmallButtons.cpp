/*
 * Implements a control that raises its event on press, a switch that flips between two images, and
 * a button with its own click sound. The switch and the sound hang on a Button's click, while the
 * press control only asks a Button on its node whether it may fire.
 */
#include "ui/widgets/SmallButtons.h"

#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"

namespace velmora {

void UICustomButton::OnPointerDown(const PointerEvent&) {
  if (const Button* button = GetNode().Get<Button>();
      button && (!button->Responds() || button->IsHoldingOff() || !button->IsSeenWhole()))
    return;
  callback.Raise();
}

void UIToggleButton::Describe(Fields& fields) {
  fields.Required("onImage", onImage);
  fields.Required("offImage", offImage);
  fields.Required("button", button);
}

void UIToggleButton::Init(bool startState, Callback<bool> onChange) {
  SetState(startState);
  // The state flips first, so the callback gets the new value; the start state is not reported.
  button->OnClick.Replace(this, [this, onChange] {
    SetState(!state);
    onChange(state);
  });
}

void UIToggleButton::SetState(bool isOn) {
  state = isOn;
  onImage->SetActive(isOn);
  offImage->SetActive(!isOn);
}

void UISoundButton::Describe(Fields& fields) {
  fields.Required("soundId", soundId);
  fields.Optional("button", button);
}

void UISoundButton::OnCreate() {
  if (!button) button = GetNode().Get<Button>();
  if (!button) return;
  button->OnClick.Add(this, [this] {
    Console::Info("Play sound " + soundId);
    PlaySound(soundId);
  });
}

}  // namespace velmora

/*
 * Animates one tab's icon, name and glow, and passes a tap on to its owner. Init must run before
 * the first tap, since it stores the callback and hooks up the button. SetState moves the icon and
 * ends in ShowSelection; a tap goes through it too, after the sound and before the callback.
 */
#include "events/hub/UIMainMenuButton.h"

#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

constexpr float MOVE_SECONDS = 0.1f;
constexpr float SETTLE_SECONDS = 0.05f;
constexpr float OVERSHOOT = 1.2f;
constexpr Color GLOW_COLOR{1, 1, 1, 0.5f};

}  // namespace

void UIMainMenuButton::Describe(Fields& fields) {
  fields.Required("type", Type);
  fields.Required("button", button);
  fields.Required("text", text);
  fields.Required("icon", icon);
  fields.Required("glow", glow);
  fields.Required("defaultPosition", defaultPosition);
  fields.Required("offset", offset);
}

void UIMainMenuButton::Init(Callback<UIMainMenuButton&> onClick) {
  callback = std::move(onClick);
  SetState(MenuButtonState::NotSelected);
  // Replace rather than Add, so that a repeated Init still leaves one click handler.
  button->OnClick.Replace(this, &UIMainMenuButton::OnButtonClick);
}

void UIMainMenuButton::SetState(MenuButtonState state) {
  // Stops a move that is still under way. Otherwise an unfinished raise could end by showing the
  // name and glow of a tab that has just been deselected.
  tween::KillAll(*icon);
  if (state == MenuButtonState::Selected) {
    // With an offset of 50 the icon rises to 60 in 0.1 s and settles at 50 in another 0.05 s. The
    // name and the glow appear only then.
    tween::Sequence(*icon)
        .Append(tween::MoveAnchoredY(*icon, offset * OVERSHOOT, MOVE_SECONDS))
        .Append(tween::MoveAnchoredY(*icon, offset, SETTLE_SECONDS))
        .OnComplete(this, [this] { ShowSelection(true); });
  } else if (state == MenuButtonState::NotSelected) {
    tween::MoveAnchoredY(*icon, defaultPosition, MOVE_SECONDS);
    ShowSelection(false);
  }
}

void UIMainMenuButton::ShowSelection(bool isShown) {
  text->SetActive(isShown);
  glow->SetActive(isShown);
  glow->color = GLOW_COLOR;
}

void UIMainMenuButton::PlayTapSound() const {
  switch (Type) {
    case UIMainMenuButtonType::Phone: return PlaySound("tap_phone");
    case UIMainMenuButtonType::Map: return PlaySound("tap_map");
    case UIMainMenuButtonType::Profile: return PlaySound("tap_book");
    case UIMainMenuButtonType::Shop: return PlaySound("tap_shop");
    case UIMainMenuButtonType::Quest: return PlaySound("tap_quest");
  }
}

void UIMainMenuButton::OnButtonClick() {
  PlayTapSound();
  SetState(MenuButtonState::Selected);
  callback(*this);
}

}  // namespace velmora

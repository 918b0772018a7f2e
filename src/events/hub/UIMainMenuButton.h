#pragma once

#include "core/Areas.h"
#include "engine/scene/Component.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {

class Button;
class Image;
class Text;

/// One of the hub's bottom tabs. The selected one raises its icon, and shows its name and a glow.
class UIMainMenuButton : public Component {
 public:
  void Init(Callback<UIMainMenuButton&> onClick);
  void SetState(MenuButtonState state);
  void PlayTapSound() const;

  void Describe(Fields& fields) override;

  UIMainMenuButtonType Type{};

 private:
  void OnButtonClick();
  void ShowSelection(bool isShown);

  Ref<Button> button;
  Ref<Text> text;
  Ref<Node> icon;
  Ref<Image> glow;
  /// The icon's height at rest and when selected.
  float defaultPosition = 0;
  float offset = 0;
  Callback<UIMainMenuButton&> callback;
};

}  // namespace velmora

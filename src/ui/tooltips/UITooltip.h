#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;
class Text;

/// An info bubble. It grows into place by what was tapped, keeps itself on screen, and may carry a link.
class UITooltip : public Component {
 public:
  void Init(const std::string& text, Vec2 worldPosition, const std::string& link, const std::string& linkText,
            Callback<> onClosed);
  void Show();

  void Describe(Fields& fields) override;

 private:
  Routine Appear();
  void KeepOnScreen(Vec2 size);

  Ref<Node> mainRect;
  Ref<Node> backgroundImage;
  /// Holds the two texts.
  Ref<Node> texts;
  Ref<Text> mainText;
  Ref<Text> linkTextGO;
  Ref<Button> closeButton;
  Ref<Button> linkTextButton;
  /// The room round the texts.
  Vec2 offset;
};

/// A button that opens an info bubble with a localized text.
class UITooltipButton : public Component {
 public:
  /// The parameters fill the text's {0}, {1}, ...
  void SetTooltipId(std::string id, std::vector<FormatArgument> values = {});

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnClick();

  std::string tooltipId;
  Ref<Button> button;
  std::string link;
  std::string linkText;
  std::vector<FormatArgument> parameters;
};

}  // namespace velmora

#pragma once

#include <vector>

#include "engine/templates/Template.h"
#include "ui/tooltips/Toasts.h"
#include "wire/Enums.h"

namespace velmora {

class Button;
class UIGatchaRewardItem;

/// A bubble with every prize of one kind, and a mark on those that the player has. It grows to its content,
/// keeps itself on the screen and stays until it is tapped away.
class UIGatchaGroupTooltip : public IToolTip {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Gacha/GroupTooltip";

  void Init(const std::string& text, GatchaRewardType rewardGroup, Vec2 worldPosition);
  void Show() override { SetActive(true); }

  /// The node's size in the world, round its world position.
  static Rect RectTransformToScreenSpace(const Node& node);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void FitToContent();
  void KeepOnScreen(Vec2 size);

  Ref<Node> mainRect;
  Ref<Node> backgroundImage;
  Ref<Text> mainText;
  Ref<Button> closeButton;
  /// Holds the title and the grid.
  Ref<Node> rewardGroupTransform;
  Ref<Node> rewardsGrid;
  TemplatePtr itemTemplate;
  /// The room round the content.
  float offset = 0;

  std::vector<Ref<UIGatchaRewardItem>> rewardElements;
};

}  // namespace velmora

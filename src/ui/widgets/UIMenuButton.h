#pragma once

#include <optional>

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

namespace velmora {

class Button;

enum class MenuButtonState { NotSelected, Selected, Inactive };

/// The tabs within screens and popups.
enum class MenuButtonType {
  Overview,
  Personality,
  Gifts,
  Skills,
  Inventory,
  Settings,
  Photos,
  Messages,
  Girls,
  Sales,
  Crystals,
  Cash,
  Affection,
  NormalQuests,
  DailyQuests,
  EventQuests,
  GoldRating,
  SilverRating,
  BronzeRating,
  AllRating
};

/// A tab with a look for each of its states ("Prefabs/UI/TabButton").
class UIMenuButton : public Component {
 public:
  /// Makes this the button's only listener.
  void Init(Callback<UIMenuButton&> onClick);
  /// Selects it when it is of this type, deselects it otherwise, and says which.
  bool SetStateByType(MenuButtonType type);
  /// A button that is not interactable keeps its state unless it is forced.
  void SetState(MenuButtonState state, bool isForce = false);

  void Describe(Fields& fields) override;

  MenuButtonType Type{};
  MenuButtonState State{};

 private:
  Ref<Button> button;
  Ref<Node> selectedTransform;
  Ref<Node> notSelectedTransform;
  Ref<Node> disabledTransform;
  /// For tabs that overlap. Without them it lies where its parent does.
  std::optional<int> activeSortingOrder;
  std::optional<int> inactiveSortingOrder;
};

}  // namespace velmora

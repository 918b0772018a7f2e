#pragma once

#include <vector>

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"
#include "wire/Enums.h"

namespace velmora {

class Button;
class Image;
class Text;

enum class ButtonState { Default, PromoDiscount };

struct MultyStateButtonInfo {
  /// The full price.
  int Value = 0;
  /// Shows half of it while a half-price promotion runs.
  bool AutoCheckState = true;
  /// Never shows the puzzle-event points that paying earns.
  bool BerryForceDisable = false;
  CurrencyType Currency = CurrencyType::Hard;
  velmora::Callback<> Callback;
};

/// One look of a price button.
struct ButtonStateAssociator {
  void Describe(Fields& fields);

  ButtonState State{};
  Ref<Node> Target;
  Ref<Button> MainButton;
  Ref<Text> MainText;
  /// The old price.
  Ref<Text> DiscountText;
  Ref<Image> CurrencyIcon;
  Ref<Image> DiscountCurrencyIcon;
  /// Where the counter of puzzle-event points goes, and that counter once it is needed.
  Ref<Node> BerryTransform;
  Ref<Node> Berry;
};

/// A button that shows a price, in full or halved ("Prefabs/UI/PriceButton").
class UIMultyStateButton : public Component {
 public:
  void Init(MultyStateButtonInfo newInfo);
  /// A look that the template lacks changes nothing.
  void SetState(ButtonState state);
  void SetInteractable(bool interactable);

  void Describe(Fields& fields) override;

 private:
  ButtonStateAssociator* FindLook(ButtonState state);
  void Prepare(ButtonStateAssociator& look);
  void ShowBerries();

  std::vector<ButtonStateAssociator> buttonStates;
  ButtonStateAssociator* currentState = nullptr;
  MultyStateButtonInfo info;
};

}  // namespace velmora

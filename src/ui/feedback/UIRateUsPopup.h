#pragma once

#include "engine/draw/Sprite.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class TextInput;

/// Asks for one to five stars. It thanks for a good rating at once, and asks what is wrong after a poor one.
class UIRateUsPopup : public UIBasePopup {
 public:
  enum class RateState { None, Rate, Feedback, Thanks };

  RateState State() const { return state; }
  void OnStarClicked(int index);

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnConfirmClick();
  void SubmitRating();
  void RefreshConfirmButton();

  void SetState(RateState next);
  void ShowRateLook();
  void ShowFeedbackLook();
  void ShowThanksLook();

  /// The panel's height and the stars' place, without the text field and with it.
  float smallSizeHeight = 0;
  float bigSizeHeight = 0;
  float starsSmallSizePosition = 0;
  float starsBigSizePosition = 0;
  SpritePtr starActive;
  SpritePtr starInactive;

  std::vector<Ref<Button>> stars;
  Ref<Button> closeButton;
  Ref<Button> shadow;
  Ref<Button> confirmButton;
  Ref<TextInput> input;
  Ref<Node> inputTitle;
  Ref<Node> mainTransform;
  Ref<Node> starsTransform;
  Ref<Node> description;
  Ref<Node> thanks;

  RateState state = RateState::None;
  int currentRating = 0;
};

}  // namespace velmora

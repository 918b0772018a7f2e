// The popups that lead out of the game, and the buttons with which a screen can offer them.
#pragma once

#include <string>

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;

/// Opens the game's page on the social network, and pays a few crystals the first time.
class UIFacebookPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnConfirm() override;

  std::string page;
  Ref<Button> confirmButton;
  Ref<Button> cancelButton;
  Ref<Image> followImage;
  Ref<Image> background;
  Ref<Text> description;
};

/// "Prefabs/UI/SocialPromo".
class UIFacebookPromo : public Component {
 public:
  void Init(Callback<> callback);
  /// Hides the button once the reward has been taken. False when this call has hidden it.
  bool ResetIfItShould();

  void Describe(Fields& fields) override;

 private:
  Ref<Button> mainButton;
  Ref<Image> img;
};

/// Advertises another of our games and opens its store page.
class UIZynPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnOpenButtonClick();

  std::string store;
  Ref<Button> closeButton;
  Ref<Button> openButton;
};

/// "Prefabs/UI/OtherGamePromo".
class UIZynPromo : public Component {
 public:
  void Init(Callback<> callback);

  void Describe(Fields& fields) override;

 private:
  Ref<Button> mainButton;
};

}  // namespace velmora

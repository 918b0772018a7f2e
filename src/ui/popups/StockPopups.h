#pragma once

#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;

/// What the stock popups share: a title, a description, a button that confirms and one that closes.
class UIMessagePopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 protected:
  void OnInit() override;
  /// The description is the finished text.
  void ShowNotice(const std::string& titleKey, const std::string& description);

  Ref<Text> title;
  Ref<Text> descriptionText;
  Ref<Button> confirmButton;
  Ref<Button> closeButton;
  /// Optional.
  Ref<Button> cancelButton;
};

/// A warning with one button. Takes an `InformPopupInfo`.
class UIInformPopup : public UIMessagePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Image> icon;
};

/// Takes a `TechWorksPopupInfo`.
class UITechnicalWorksPopup : public UIMessagePopup {
  void OnInit() override;
};

/// Asks whether to wipe the progress, and takes no yes for the first seconds. Takes a `ResetPopupInfo`.
class UIResetPopup : public UIMessagePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowCount(int secondsLeft);

  Ref<Text> yesButtonText;
};

/// Any texts, with one button or two. Takes a `StandartPopupInfo`.
class UIStandartPopup : public UIMessagePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Text> confirmText;
  Ref<Text> cancelText;
};

/// Takes the number of crystals that are missing.
class UINotEnoughCrystallsPopup : public UIMessagePopup {
  void OnInit() override;
};

/// Takes its `Data`; without one it keeps the template's texts.
class UINotEnoughResourcesPopup : public UIMessagePopup {
 public:
  struct Data {
    int count = 0;
    std::string title_key;
    std::string description_key;
  };

 private:
  void OnInit() override;
};

}  // namespace velmora

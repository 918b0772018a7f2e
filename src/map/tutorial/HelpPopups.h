#pragma once

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class UIPageContainer;

/// Pages of tips for a player who has lost a date, with a way into the shop.
class UIExtraTutorialPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OpenShop();

  Ref<Button> closeButton;
  Ref<Button> confirmButton;
  Ref<Button> shadowButton;
  Ref<UIPageContainer> pageContainer;
};

/// One page of `UITutorialPopup`, with the dot that shows it.
class UITutorialStep : public Component {
 public:
  void Init(Callback<UITutorialStep&> onClick);
  /// Shows or hides the page; its dot always stays.
  void SetActive(bool isShown);

  void Describe(Fields& fields) override;

 private:
  Ref<Button> button;
  Ref<Node> transform;
  Ref<Image> buttonImage;
};

/// The rules of a date, on pages with a dot each.
class UITutorialPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void ShowOnly(UITutorialStep& shown);

  std::vector<Ref<UITutorialStep>> tutorialSteps;
  Ref<Button> closeButton;
};

}  // namespace velmora

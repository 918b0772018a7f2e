#pragma once

#include "dialog/visit/VisitGirlPopupInfo.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class LocalizedText;
class Template;
class Text;

/// The popup of one zone; it takes a `VisitGirlPopupInfo`. It lets the player choose a girl to visit, or
/// unlock the zone (LockedFaces.cpp), or says why there is nothing to do there. A confirmed visit leaves the
/// girl and the zone selected in the main data.
class UIVisitGirlPopup : public UIBasePopup {
 public:
  /// By which the tutorial finds the main button.
  static constexpr char MAIN_BUTTON_NAME[] = "VisitButton (Tutorial)";

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnCancel() override;

  void SetUpPanels();
  void SetupVisitGirl();
  void SetupRefusal(const char* textKey);
  void SetupAvailableSoon();
  void SetupZoneLocked();
  void SetMainLabel(const char* key);

  void ShowGirlAt(int index);
  std::shared_ptr<GirlStaticData> ChosenGirl() const;
  /// Her figure, her greeting, her name and how far the player has come with her.
  void SetUpGirlData(const std::shared_ptr<GirlStaticData>& girl, Node& anchor);
  void SetUpMultyGirlsData(const Records<GirlStaticData>& group);
  /// Empty while her bundle is still on its way.
  Ref<Node> AddFigure(const std::shared_ptr<GirlStaticData>& girl, Node& anchor, int layer);
  void ShowProgress(const GirlStaticData& girl);

  void AddConditionLine(const std::string& textKey, const char* markId);
  void ShowTooltipZoneCondition();
  void OnVisitButtonClick();

  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  Ref<Text> mainTitle;
  Ref<Image> zoneImage;
  Ref<Button> visitButton;
  Ref<Text> mainButtonText;
  /// Lies over the main button, and takes the taps while that is disabled.
  Ref<Button> invisibleButton;

  std::vector<Ref<Node>> visitGirlPanels;
  Ref<Node> visitAnchor;
  Ref<LocalizedText> girlName;
  Ref<Text> girlReplicaText;
  std::vector<Ref<Image>> hearts;
  std::vector<Ref<Image>> stars;
  Ref<Button> arrowleft;
  Ref<Button> arrowRight;

  std::vector<Ref<Node>> unlockZonePanels;
  Ref<Node> unlockAnchor;
  /// How far apart several girls stand.
  float figureSpacing = 0;
  Ref<Text> unlockZoneText;
  Ref<Node> conditions;
  std::shared_ptr<const Template> conditionTemplate;

  Ref<Node> noGirlPanel;
  Ref<Text> noGirlText;

  Ref<Node> rewardsPanel;
  Ref<Node> rewards;
  std::shared_ptr<const Template> rewardTemplate;

  VisitGirlPopupInfo info;
  /// Ids, in the order in which the arrows go through them.
  std::vector<int> girls;
  int currentGirlindex = 0;
};

}  // namespace velmora

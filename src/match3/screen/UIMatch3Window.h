#pragma once

#include "core/data/BoardRecords.h"
#include "core/data/Maindata.h"
#include "girls/bubble/UIGirlImageBubble.h"
#include "ui/screens/UIBaseWindow.h"

namespace velmora {

class Button;
class Template;
class UIMatch3Controller;
class UIProgressBar;

/// Shows the girl, the score, the moves and the passion of the running match. Its counters are the match's
/// visual ones, which it advances as the fly-outs arrive.
class UIMatch3Window : public UIBaseWindow {
 public:
  void Init(UIMatch3Controller& owner);
  void Refresh() override;
  void ShowPreviousWindow() override;
  void SetBackgroundTextures(MapType mapType, ZoneType type);
  /// The room that is left to the board.
  Ref<Node> Stage() const { return stage; }

  /// Both send a fly-out from that point, in canvas units from the screen's middle.
  void OnGemDestroyed(int value, std::shared_ptr<Gem> gem, Vec2 position);
  void OnBerryDropped(std::shared_ptr<Gem> gem, Vec2 position);

  /// Lets the girl praise a big move, unless she is still speaking.
  void ShowReplic();
  /// The selected girl's lines of a type: each in its turn, across matches and runs, or any. Null when she
  /// has none.
  static std::shared_ptr<ReplicInfo> SequenceReplic(ReplicType type);
  static std::shared_ptr<ReplicInfo> GetRandomReplic(ReplicType type);

  void Describe(Fields& fields) override;

 private:
  void OnDisable() override;
  void RefreshBackButton();
  void SetVisualProgress();
  void SetPassionProgress();

  template <class FlyOut>
  FlyOut& CreateFlyOut(const std::shared_ptr<const Template>& source, Vec2 position);
  void OnFinishTextMoving(const Gem& gem, int value);
  void OnFinishBerryMoving(const Gem& gem, int value);
  void OnFinishFeatherMoving(const Gem& gem, int value);
  void UpdateVisualParameters(const Gem& gem, int value);
  void AdvanceVisualPassion();

  Ref<Image> middleBackgroundImage;
  Ref<Image> botBackgroundImage;
  Ref<Image> backButtonBackgroundImage;
  Ref<Button> backButton;
  Ref<Node> stage;

  Ref<Text> scoreText;
  Ref<UIProgressBar> scoreProgressBar;
  /// What the score counts: one of the two is shown.
  Ref<Node> scoreIcon;
  Ref<Node> featherIcon;
  Ref<Node> turnsPanel;
  Ref<Text> turnsLeftText;
  Ref<Node> passionLevelTransform;
  Ref<Text> passionLevelText;
  Ref<Text> passionLevelProgressText;
  Ref<UIProgressBar> passionLevelProgressBar;
  Ref<Node> passionBurst;
  Ref<Node> mojoPannel;
  Ref<Text> berryText;

  Ref<Node> flyOuts;
  std::shared_ptr<const Template> scoreTextTemplate;
  std::shared_ptr<const Template> berryImageTemplate;

  Ref<Image> girlImage;
  /// Takes the girl's place in a dungeon match.
  Ref<Node> levelFrame;
  Ref<Image> levelImage;
  GirlImagesSettings girlImagesSettings;
  std::shared_ptr<const Template> bubbleTemplate;

  Ref<UIMatch3Controller> controller;
  Ref<UIGirlImageBubble> bubble;
};

}  // namespace velmora

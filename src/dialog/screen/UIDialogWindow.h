#pragma once

#include "core/data/Match3Data.h"
#include "dialog/screen/UIAnswerGroup.h"
#include "girls/figure/UIGirl.h"
#include "ui/screens/UIBaseWindow.h"

namespace velmora {

class DateButton;
class DSButton;
class LocalizedText;
class SuperdateButton;
class UIDialogController;
class UIReplicaElement;
class ZoneData;

/// A girl on her zone's backdrop. Between dialogs it shows two bars of controls; during one it carries out
/// the stages that `DialogGameplayManager` starts.
class UIDialogWindow : public UIBaseWindow {
 public:
  /// Starts at the stage with that key. Without one the girl says hello, or begins her first dialog.
  void Init(UIDialogController& owner, std::string stageKey);
  /// Stops following the dialog, and the voice. This cannot wait for the end of the frame, when the window is
  /// destroyed: the next one may be running its first stages by then.
  void Release();

  void Refresh() override;
  void ShowPreviousWindow() override { OnBackButtonClick(); }

  void Describe(Fields& fields) override;

  /// From a dialog's first showing of the girl to its end. The player cannot leave meanwhile.
  bool IsDialogInProgress = false;
  /// After each of her random lines.
  Event<const ReplicInfo&> onReplicaComplete;

 private:
  using Parameters = std::vector<std::string>;
  using Emotion = UIGirl::GirlAnimationType;

  // The room and her random lines (UIDialogWindow.cpp).

  /// Keeps her in proportion when the game's window changes its shape.
  void OnFrame() override;
  static GirlStaticData& Girl();
  /// 1 on a 9:16 screen, more on a taller one.
  static float GirlScale();
  static void PlayBackgroundSound(ZoneType zone);
  void Greet();
  void ForceStartDialog(const std::string& stageKey);
  void ClearForDialog();
  void ShowBars(bool areShown);
  UIGirl& GirlAndZonePrepare(const std::shared_ptr<GirlStaticData>& girl,
                             const std::shared_ptr<ZoneData>& zone);
  UIGirl& CreateGirl(const std::shared_ptr<GirlStaticData>& girl, OutfitType outfit);
  void ShowDateProgress(const GirlStaticData& girl);
  void CalculateResoulutionMultiplier() { MULTIPLYER = GirlScale(); }
  void PlayIdle();
  TrackEntryPtr PlayTalking();
  void PlayTalkingOnce();
  void OnReplicaStarted(const ReplicInfo& line);
  void OnReplicaComplete(const ReplicInfo& line);
  void AfterNextReplica(Callback<> action);
  void BlockInputWhileReplica();
  /// Says a line after which the screen is left. When she has none, it is left at once.
  void SayPartingLine(ReplicType type);

  // The stages of a dialog (DialogStages.cpp).

  void OnDialogStageStarted(const DialogStageInfo& stage);
  void ShowGirl(const Parameters& parameters);
  void SayLine(const Parameters& parameters, bool isHers);
  void Voice(const ReplicInfo& line);
  void OnDialogReplicaComplete(const ReplicInfo& line);
  void AskQuestion(const Parameters& parameters, AnswerMode mode);
  void OfferAnswers(AnswerMode mode, const QuestionInfo* question);
  void OnAnswerClick(const ChosenAnswer& answer);
  void ChangeBackground(const Parameters& parameters);
  void SetGirlAndZone(const Parameters& parameters);
  void StartGame(const Parameters& parameters);
  void GoToMap();
  void EndDialog();

  // The controls of the bars (DialogBars.cpp).

  void InitializeButtons();
  void UpdateButtonsState();
  /// The handler, made deaf while the screen is being left.
  Callback<> Tap(void (UIDialogWindow::*handler)());
  void OnTalkActiveClick();
  void StartRandomTalk();
  void OnTalkInactiveClick();
  void OnRefillGirlEnergyClick();
  void RefillGirlEnergy(bool isAds);
  void OnDateActiveClick();
  void OnDateInactiveClick();
  void OnSuperDateActiveClick();
  void OnSuperDateInactiveClick();
  void OfferMatch(MatchGameMode mode);
  void ReactTired();
  void OnMenuButtonClick();
  void OnOutfitButtonClick();
  void OnBackButtonClick();

  Ref<Node> topPanel, botPanel;
  Ref<Image> zoneBackground;
  Ref<UIAnswerGroup> answerGroup;
  /// One for the lines of dialogs, one for her random lines.
  Ref<UIReplicaElement> dialogBubble, replicaBubble;
  Ref<Node> girlTransform;
  Ref<LocalizedText> girlName;
  Ref<Node> heartsTransform, starsTransform;
  std::vector<Ref<Image>> hearts, stars;
  Ref<DSButton> talkButton, refillGirlEnergy;
  Ref<DateButton> dateButton;
  Ref<SuperdateButton> superDateButton;
  Ref<Node> superdateLock;
  Ref<Button> menuButton, backButton, outfitButton;
  Ref<Text> energyText, fatigueText;

  Ref<UIDialogController> controller;
  Ref<UIGirl> figure;
  int figureGirlId = 0;
  Vec2 girlTransformInitialPosition;
  float MULTIPLYER = 1;
  bool isExiting = false;
  /// A talk is paid for but has not begun. Leaving now would lose it.
  bool isTalkStarting = false;
  /// The cash that the answers of this talk have earned.
  int income = 0;
  MatchGameMode matchMode{};
  int nextStageId = 0;
};

}  // namespace velmora

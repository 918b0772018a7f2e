// How the dialog screen carries out each kind of stage.
#include "core/data/DialogDatabase.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticDataExtensions.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "dialog/bubble/UIReplicaElement.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "dialog/screen/TalkRules.h"
#include "dialog/screen/UIDialogController.h"
#include "dialog/screen/UIDialogWindow.h"
#include "engine/ui/Image.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/popups/MatchPopupInfos.h"
#include "server/NewServerManager.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

/// During a dialog she stands lower and closer.
constexpr Vec2 DIALOG_ANCHORED_POSITION{0, -50};
constexpr float DIALOG_SCALE = 1.15f;
constexpr float BUBBLE_DELAY = 0.2f;
constexpr char FACT_DIALOG_KEY[] = "open_fact_dialog";

}  // namespace

// Some stages move the dialog on at once by calling NextStage, as ChangeBackground does. Others
// leave that to a callback, such as the end of a printed line or a tapped answer, so calling
// NextStage here as well would skip a stage.
void UIDialogWindow::OnDialogStageStarted(const DialogStageInfo& stage) {
  const Parameters& parameters = stage.Parameters;
  switch (stage.Type) {
    case StageType::ShowGirl: return ShowGirl(parameters);
    case StageType::Dialog: return SayLine(parameters, true);
    case StageType::UserDialog: return SayLine(parameters, false);
    case StageType::GirlQuestion: return AskQuestion(parameters, AnswerMode::GirlQuestions);
    case StageType::FirstDialogQuestion: return AskQuestion(parameters, AnswerMode::FirstDialogQuestion);
    case StageType::UserQuestion: return OfferAnswers(AnswerMode::UserQuestion, nullptr);
    case StageType::BackgroundChange: return ChangeBackground(parameters);
    case StageType::SetGirlAndZone: return SetGirlAndZone(parameters);
    case StageType::Game: return StartGame(parameters);
    case StageType::ToMap: return GoToMap();
    case StageType::EndDialog: return EndDialog();
    case StageType::StartDialogStage:
      if (!parameters.empty()) Dialogs().StartDialog(parameters[0]);
      return;
    case StageType::GirlChange: return;
  }
}

void UIDialogWindow::ShowGirl(const Parameters& parameters) {
  girlTransform->SetAnchoredPosition(DIALOG_ANCHORED_POSITION);
  IsDialogInProgress = true;
  // Computed from InitialScale rather than from the current scale, so repeated ShowGirl stages do
  // not add up. With MULTIPLYER at 1 she is drawn at 1.15 times her initial size.
  figure->SetLocalScale(figure->InitialScale() * DIALOG_SCALE * MULTIPLYER);
  if (parameters.empty() || parameters[0] != "SelectedGirl") return;
  figure->Show();
  Dialogs().NextStage();
}

void UIDialogWindow::SayLine(const Parameters& parameters, bool isHers) {
  if (isHers) girlTransform->SetAnchoredPosition(DIALOG_ANCHORED_POSITION);
  if (parameters.empty()) return;
  const std::shared_ptr<ReplicInfo> line = DialogDatabase::Data().GetReplic(parameters[0]);
  // A key with no line in the database is passed over, so the dialog goes on instead of waiting
  // for a bubble that never prints.
  if (!line) return Dialogs().NextStage();

  dialogBubble->StartPrinting(*line,
                              {.delayToStart = BUBBLE_DELAY,
                               .delayToComplete = BUBBLE_DELAY,
                               .fullCompleteCallback = {this, &UIDialogWindow::OnDialogReplicaComplete}});
  if (isHers) Voice(*line);
}

void UIDialogWindow::Voice(const ReplicInfo& line) {
  SoundManager& sounds = SoundManager::Instance();
  // Without a recording there is no end of sound to wait for, so the gesture plays once and
  // returns to idle by itself. With one, the gesture loops until the handler below stops it.
  if (!sounds.PlayReplica(line.LocalizationKey, MainData().SelectedGirl(), true)) return PlayTalkingOnce();
  sounds.OnReplicaComplete.Add(this, [this, talking = PlayTalking()] {
    // A voice that outlasts its line must not cut short the reaction that the dialog is waiting for.
    if (figure && figure->Animation().Current(0) == talking) PlayIdle();
  });
}

void UIDialogWindow::OnDialogReplicaComplete(const ReplicInfo& line) {
  // The panel is opened before the dialog moves on. If the stage that follows names an unknown
  // question, AskQuestion closes it again.
  if (line.Type == ReplicType::Question) answerGroup->SetActive(true);
  Dialogs().NextStage();
}

void UIDialogWindow::AskQuestion(const Parameters& parameters, AnswerMode mode) {
  if (parameters.empty()) return;
  if (const auto question = DialogDatabase::Data().GetQuestion(parameters[0])) {
    return OfferAnswers(mode, question.get());
  }
  // Reached when the question is not in the database: the panel may still be open from the line
  // before, so it is hidden and the stage skipped.
  answerGroup->SetActive(false);
  Dialogs().NextStage();
}

// The question may be null only for UserQuestion, where the group builds its choices from the
// girl's unopened facts.
void UIDialogWindow::OfferAnswers(AnswerMode mode, const QuestionInfo* question) {
  if (mode != AnswerMode::FirstDialogQuestion) PlaySound("dialogue_window_show");
  answerGroup->SetActive(true);
  answerGroup->Init(mode, question, {this, &UIDialogWindow::OnAnswerClick});
}

void UIDialogWindow::OnAnswerClick(const ChosenAnswer& answer) {
  GirlStaticData& girl = Girl();
  // Kept in a member because the next stage starts later, from the handler added at the end of
  // this method.
  nextStageId = answer.NextStageId;
  dialogBubble->SetActive(true);
  answerGroup->SetActive(false);
  PlaySound("tap_choise_dialogue");
  SoundManager::Instance().PlaySound(Format(answer.IsCorrect ? "girl_{0}_joy" : "girl_{0}_negative", girl.Id),
                                     false, true);
  figure->PlayEmotion(
      {.AnimationType = answer.IsFact || answer.IsCorrect ? Emotion::Positive : Emotion::Negative,
       .Loop = answer.IsFact});

  // Worked out once, so that the player's cash, the running income and the amount sent to the
  // server agree.
  const int reward = TalkReward(girl, StaticData::Data().Consts, answer.IsCorrect, answer.IsFact);
  StaticDataExtensions::ChangeSoft(StaticData::Data(), reward);
  income += reward;
  // Answers given before her first dialog is finished go out as an analytics event; later ones are
  // reported through CompleteDialog with their verdict and reward.
  if (girl.IsFirstDialogFinished) {
    Server().CompleteDialog(MainData().SelectedGirl(), answer.IsCorrect, answer.IsFact, reward,
                            answer.QuestionId);
  } else {
    Server().SendEvent(AnalyticTalkGirlData{.girl_id = girl.Id,
                                            .question_id = answer.QuestionId,
                                            .zone_id = int(MainData().SelectedZone()->ZoneInfo()->Id),
                                            .is_correct = answer.IsCorrect,
                                            .s_energy = StaticConsts::DIALOG_ENERGY_COST});
  }
  // The next stage waits for the figure's completion signal, which leaves time for the reaction
  // started above to be seen.
  figure->OnCompleteAny.Add(this, [this] { Dialogs().StartDialogStage(nextStageId); });
}

void UIDialogWindow::ChangeBackground(const Parameters& parameters) {
  if (parameters.empty()) return;
  zoneBackground->SetSprite(SpriteById(parameters[0]));
  Dialogs().NextStage();
}

// One parameter changes the girl and two change the zone as well; whatever is not given stays as
// selected. Both are numeric ids, and std::stoi throws on text that is not a number.
void UIDialogWindow::SetGirlAndZone(const Parameters& parameters) {
  ClearForDialog();
  if (!parameters.empty())
    MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, std::stoi(parameters[0])));
  if (parameters.size() >= 2) {
    const std::shared_ptr<ZoneData>* zone = PlayerData().ZonesData.Find(ZoneType(std::stoi(parameters[1])));
    // An id that the player's zones lack selects null, which GirlAndZonePrepare below rejects with
    // an exception.
    MainData().SetSelectedZone(zone ? *zone : nullptr);
  }
  // This leaves the figure hidden, so she appears only once a later stage such as ShowGirl shows
  // her.
  GirlAndZonePrepare(MainData().SelectedGirl(), MainData().SelectedZone());
  Dialogs().NextStage();
}

void UIDialogWindow::StartGame(const Parameters& parameters) {
  MainData().SetEnergyCount(MainData().EnergyCount() - StaticConsts::MATCH_ENERGY_COST);
  if (parameters.size() < 2) return;
  // Stored in the window because the start may come later from the popup, and because a Match line
  // in OnReplicaComplete starts its game with the same mode.
  matchMode = MatchGameMode(std::stoi(parameters[1]));
  // The stage key is copied into the closure, since the popup can call it after the parameters of
  // this stage are gone.
  const auto start = [this, stageKey = parameters[0]] {
    Match3GameplayManager::Instance().StartGame(matchMode, stageKey);
  };
  // Until the first scenario is complete the match begins directly, without the popup.
  if (!StaticData::Data().Profile.IsFirstScenarioComplete) return start();
  // Her last line has been read, and would only peep out from under the popup.
  dialogBubble->Clear();
  replicaBubble->SetActive(false);
  Popups().ShowPopup(UIpopupType::StartMatchPopup, StartMatchPopupData{matchMode, false}, 1, {this, start});
}

void UIDialogWindow::GoToMap() {
  // With the key emptied, the next window no longer opens on this scene but greets the player or
  // runs her first dialog.
  controller->dialogStageId.clear();
  Dialogs().EndCurrentDialog();
  Match3GameplayManager::Instance().ReturnToMainMenu();
}

void UIDialogWindow::EndDialog() {
  girlTransform->SetAnchoredPosition(girlTransformInitialPosition);
  // The secret that a talk has earned belongs to it: it shows no girl anew, so the talk stays in progress.
  if (HasEarnedFact(Girl())) {
    Dialogs().StartDialogStage(FACT_DIALOG_KEY);
    // With the count at zero HasEarnedFact is false, so the end of the fact scene goes on to the
    // normal closing below.
    Girl().CorrectQuestionAnswersCount = 0;
    return;
  }
  IsDialogInProgress = false;
  // Takes DIALOG_SCALE out again and keeps the screen factor: from 1.15 times MULTIPLYER back to
  // MULTIPLYER alone.
  figure->SetLocalScale(figure->InitialScale() * MULTIPLYER);
  // Has to come before ShowBars(true), because clearing hides both bars.
  ClearForDialog();
  dialogBubble->SetActive(false);
  ShowBars(true);
  Tooltips().ShowIncomeTooltip(Format("+{0}", income), SpriteById(StaticConsts::SOFT_CURRENCY_RES_ID));
  PlayIdle();
  Dialogs().EndCurrentDialog();
}

}  // namespace velmora

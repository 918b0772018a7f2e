/*
 * Runs the screen on which the player meets a girl: it draws her, her zone and her progress, then
 * opens with a greeting or a scripted dialog. Init subscribes to the dialog runner, whose replicas
 * go to the replica bubble and whose stages go to OnDialogStageStarted, and Release undoes both
 * subscriptions. A finished replica may leave the screen or start a match, and then wakes the
 * actions queued by AfterNextReplica. The figure is sized by the screen's proportions, and OnFrame
 * corrects it when those change.
 */
#include "dialog/screen/UIDialogWindow.h"

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/localization/LocalizedText.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "dialog/bubble/UIReplicaElement.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "dialog/screen/DialogButtons.h"
#include "dialog/screen/UIDialogController.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/flow/Match3GameplayManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

constexpr float REFERENCE_ASPECT = 1.7777778f;
constexpr int FIGURE_ORDER = 10;

/// Null for a zone that has none.
const char* AmbienceOf(ZoneType zone) {
  switch (zone) {
    case ZoneType::Beach: return "beach_amb";
    case ZoneType::NightClub: return "club_amb";
    case ZoneType::Square: return "square_amb";
    case ZoneType::Airport: return "airport_amb";
    case ZoneType::Hotel: return "hotel_amb";
    default: return nullptr;
  }
}

// The first count marks are full and the rest empty: with five marks and a count of 2, indexes 0
// and 1 are full. A count above the number of marks fills them all.
void FillMarks(const std::vector<Ref<Image>>& marks, int count, const char* full, const char* empty) {
  for (int i = 0; i < std::ssize(marks); ++i) marks[i]->SetSprite(SpriteById(i < count ? full : empty));
}

}  // namespace

void UIDialogWindow::Describe(Fields& fields) {
  fields.Required("topPanel", topPanel);
  fields.Required("botPanel", botPanel);
  fields.Required("zoneBackground", zoneBackground);
  fields.Required("answerGroup", answerGroup);
  fields.Required("dialogBubble", dialogBubble);
  fields.Required("replicaBubble", replicaBubble);
  fields.Required("girlTransform", girlTransform);
  fields.Required("girlName", girlName);
  fields.Required("heartsTransform", heartsTransform);
  fields.Required("starsTransform", starsTransform);
  fields.Required("hearts", hearts);
  fields.Required("stars", stars);
  fields.Required("talkButton", talkButton);
  fields.Required("refillGirlEnergy", refillGirlEnergy);
  fields.Required("dateButton", dateButton);
  fields.Required("superDateButton", superDateButton);
  fields.Required("superdateLock", superdateLock);
  fields.Required("menuButton", menuButton);
  fields.Required("backButton", backButton);
  fields.Required("outfitButton", outfitButton);
  fields.Required("energyText", energyText);
  fields.Required("fatigueText", fatigueText);
}

void UIDialogWindow::Init(UIDialogController& owner, std::string stageKey) {
  controller = owner;
  ShowBars(true);
  dialogBubble->SetActive(false);
  replicaBubble->SetActive(false);
  answerGroup->SetActive(false);
  InitializeButtons();
  UpdateButtonsState();
  // Both handlers must be in place before a dialog is started below, or its first stage could pass
  // unheard.
  Dialogs().OnReplicaStarted.Replace(this, &UIDialogWindow::OnReplicaStarted);
  Dialogs().OnDialogStageStarted.Replace(this, &UIDialogWindow::OnDialogStageStarted);

  // A stage key from the controller outranks everything; without one, a girl whose first dialog is
  // unfinished starts it, and only then does the greeting get its turn.
  if (!stageKey.empty()) {
    ForceStartDialog(stageKey);
  } else if (Girl().IsFirstDialogFinished) {
    Greet();
  } else {
    ForceStartDialog(Girl().FirstDialogStageTitle);
  }
  // A scene may have left the screen already.
  const std::shared_ptr<ZoneData> zone = MainData().SelectedZone();
  if (zone && !GetNode().IsDoomed()) PlayBackgroundSound(ZoneType(zone->ZoneInfo()->Id));
}

void UIDialogWindow::Release() {
  // The handlers point at this window, so they must be gone before it is.
  Dialogs().OnReplicaStarted.Remove(this);
  Dialogs().OnDialogStageStarted.Remove(this);
  SoundManager::Instance().StopReplica();
}

void UIDialogWindow::OnFrame() {
  if (!figure || MULTIPLYER == GirlScale()) return;
  // Scaling by the ratio of new to old factor keeps any dialog enlargement: at 1.15 with the
  // factor going from 1 to 1.2, she becomes 1.38. The stored factor is updated afterwards, because
  // the ratio needs the old one.
  figure->SetLocalScale(figure->LocalScale() * (GirlScale() / MULTIPLYER));
  CalculateResoulutionMultiplier();
}

GirlStaticData& UIDialogWindow::Girl() {
  if (!MainData().SelectedGirl()) throw std::logic_error("The dialog screen needs a selected girl");
  return *MainData().SelectedGirl();
}

// Height over width, relative to the reference: a 1080 by 2160 screen gives 2 / 1.7778, about
// 1.125, so taller screens get a larger figure.
float UIDialogWindow::GirlScale() { return Screen::Size().y / Screen::Size().x / REFERENCE_ASPECT; }

void UIDialogWindow::PlayBackgroundSound(ZoneType zone) {
  SoundManager::Instance().PlayMusic("talk_theme");
  if (const char* ambience = AmbienceOf(zone)) SoundManager::Instance().PlayAmbient(ambience);
}

void UIDialogWindow::Greet() {
  // CreateGirl leaves the figure hidden, hence the Show.
  GirlAndZonePrepare(MainData().SelectedGirl(), MainData().SelectedZone()).Show();
  if (Tutorials().IsTutorialActive) return PlayIdle();
  PlayTalking();
  // Queued before the line is requested, so that even a line that completes at once returns her to
  // idle.
  AfterNextReplica({this, &UIDialogWindow::PlayIdle});
  Dialogs().ShowRandomReplic(ReplicType::Start);
}

void UIDialogWindow::ForceStartDialog(const std::string& stageKey) {
  ClearForDialog();
  Dialogs().StartDialog(stageKey);
}

void UIDialogWindow::ClearForDialog() {
  replicaBubble->Clear();
  replicaBubble->SetActive(false);
  // The dialog bubble is emptied but not hidden here; EndDialog hides it separately.
  dialogBubble->Clear();
  ShowBars(false);
  answerGroup->SetActive(false);
}

void UIDialogWindow::ShowBars(bool areShown) {
  topPanel->SetActive(areShown);
  botPanel->SetActive(areShown);
}

UIGirl& UIDialogWindow::GirlAndZonePrepare(const std::shared_ptr<GirlStaticData>& girl,
                                           const std::shared_ptr<ZoneData>& zone) {
  // Checked before anything is drawn, so a missing girl or zone leaves the screen as it was.
  if (!girl || !zone) throw std::invalid_argument("One of requred arguments was null");
  CalculateResoulutionMultiplier();
  // Standart does not force the standard outfit: CreateGirl replaces it with the one she is
  // wearing.
  CreateGirl(girl, OutfitType::Standart);
  zoneBackground->SetSprite(SpriteById(zone->ZoneInfo()->BackgroundResId));
  girlName->SetLocalizationKey(girl->Name);
  ShowDateProgress(*girl);
  dialogBubble->Init(girl);
  replicaBubble->Init(girl);
  return *figure;
}

UIGirl& UIDialogWindow::CreateGirl(const std::shared_ptr<GirlStaticData>& girl, OutfitType outfit) {
  const UIGirl::UIGirlData info{.ScaleModifier = GirlScale(),
                                .Girl = girl,
                                .SortingOrder = FIGURE_ORDER,
                                .MaskInteraction = MaskInteraction::VisibleOutsideMask,
                                .Outfit = outfit == OutfitType::Standart ? girl->WornOutfitType() : outfit,
                                .StartIdleAnimation = true};
  // The same girl keeps her figure, which goes back to its initial scale before Init so that a
  // dialog's enlargement is not carried over. Another girl needs a new figure.
  if (figure && figureGirlId == girl->Id) {
    figure->SetLocalScale(figure->InitialScale());
    figure->Init(info);
  } else {
    // The roads here ask first; a screen without her would have nothing to show.
    if (!AssetBundleManager::Instance().IsGirlBaseConetntLoaded(girl->Id)) {
      throw std::runtime_error(Format("The figure of girl {0} is not downloaded", girl->Id));
    }
    // Removes the previous girl's figure, which would otherwise stand beside the new one.
    girlTransform->DestroyChildren();
    figure = CreateGirlFigure(*girlTransform, info);
    figureGirlId = girl->Id;
  }
  girlTransformInitialPosition = girlTransform->AnchoredPosition();
  figure->Hide();
  return *figure;
}

void UIDialogWindow::ShowDateProgress(const GirlStaticData& girl) {
  using namespace StaticConsts;
  // Hearts count dates until the limit is reached, then stars count superdates. With a limit of 5,
  // a CurrentDate of 4 shows four full hearts, and 5 switches to the stars.
  const bool hasDatesLeft = girl.CurrentDate < girl.MaxDateCount;
  heartsTransform->SetActive(hasDatesLeft);
  starsTransform->SetActive(!hasDatesLeft);
  if (hasDatesLeft) {
    FillMarks(hearts, girl.CurrentDate, HEART_FULL_DIALOG, HEART_EMPTY_DIALOG);
  } else {
    FillMarks(stars, girl.CurrentSuperDate, STAR_FULL_DIALOG, STAR_EMPTY_DIALOG);
  }
}

void UIDialogWindow::PlayIdle() { figure->PlayIdleAnimationLooped(); }

// The returned entry lets Voice check later whether this very loop is still playing.
TrackEntryPtr UIDialogWindow::PlayTalking() {
  return figure->PlayEmotion({.AnimationType = Emotion::Conversation, .Loop = true});
}

void UIDialogWindow::PlayTalkingOnce() {
  figure->PlayEmotion(
      {.AnimationType = Emotion::Conversation, .OnComplete = {this, &UIDialogWindow::PlayIdle}});
}

void UIDialogWindow::OnReplicaStarted(const ReplicInfo& line) {
  replicaBubble->StartPrinting(
      line, {.fullCompleteCallback = {this, &UIDialogWindow::OnReplicaComplete}, .needHide = true});
}

void UIDialogWindow::OnReplicaComplete(const ReplicInfo& line) {
  replicaBubble->SetActive(false);
  // An End line leaves for the main window; a Match line pays the energy and starts the game in
  // the mode that is stored in the window.
  if (line.Type == ReplicType::End) {
    UIManager::Instance().ShowMainWindow();
  } else if (line.Type == ReplicType::Match) {
    MainData().SetEnergyCount(MainData().EnergyCount() - StaticConsts::MATCH_ENERGY_COST);
    Match3GameplayManager::Instance().StartGame(matchMode);
  }
  onReplicaComplete.Raise(line);
}

// Runs the action once. The closure has to remove its own subscription, which exists only after
// Add returns, so both share a holder that is filled in afterwards.
void UIDialogWindow::AfterNextReplica(Callback<> action) {
  const auto subscription = std::make_shared<Subscription>();
  *subscription = onReplicaComplete.Add(this, [this, action, subscription] {
    onReplicaComplete.Remove(*subscription);
    action();
  });
}

void UIDialogWindow::BlockInputWhileReplica() {
  isExiting = true;
  // Input opens again when the next replica completes, so a replica must follow this call.
  AfterNextReplica({this, [this] { isExiting = false; }});
}

void UIDialogWindow::SayPartingLine(ReplicType type) {
  PlayTalking();
  // If there is no line of this type to say, completion is reported directly with an empty one, so
  // the exit or the match still happens and queued actions still run.
  if (!Dialogs().ShowRandomReplic(type)) OnReplicaComplete({.Type = type});
}

}  // namespace velmora

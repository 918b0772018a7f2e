/*
 * Takes a speech bubble through one line of dialogue at a time. Init prepares it for a speaker;
 * StartPrinting loads a line and enters Showing, from where delayed calls lead to Printing,
 * FullText and, if the options ask for it, Hiding. A tap takes the next step sooner. Callbacks in
 * the options report the start of talking, the full text and the end of the line. The last one may
 * start another line on the same bubble, so calls left over from an earlier line have to be killed
 * or check the state.
 */
#include "dialog/bubble/UIReplicaElement.h"

#include "core/data/GirlRecords.h"
#include "core/localization/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

// Seconds for each character.
constexpr float TYPING_STEP = 0.035f;
constexpr float READING_HOLD = 0.055f;
/// So long that the bubble waits for a tap.
constexpr float STAYING_HOLD = 30.055f;

}  // namespace

void UIReplicaElement::Describe(Fields& fields) {
  fields.Required("text", text);
  fields.Required("background", background);
  fields.Required("button", button);
  fields.Optional("girlName", girlName);
  fields.Optional("tapableZone", tapableZone);
  fields.Optional("rotateReplicaBubble", rotateReplicaBubble);
}

void UIReplicaElement::OnCreate() { button->OnClick.Replace(this, &UIReplicaElement::OnButtonClick); }

void UIReplicaElement::Init(std::shared_ptr<const GirlStaticData> speaker) {
  const LocalizationManager& localization = LocalizationManager::Instance();
  printing.needHide = false;
  girl = std::move(speaker);
  if (girlName) {
    girlName->SetText(Locale::Get(girl->Name));
    localization.HieroglyphCheck(*girlName);
  }
  if (tapableZone) tapableZone->SetActive(true);
  // Drops the handler from OnCreate as well, so that one tap advances the bubble by one step only.
  button->OnClick.Clear();
  button->OnClick.Add(this, &UIReplicaElement::OnButtonClick);
  State = PrintingState::Hidden;
  text->SetText("");
  localization.HieroglyphCheck(*text);
}

void UIReplicaElement::StartPrinting(ReplicInfo line, Printing options) {
  PlaySound("dialogue_window_show");
  fullReplic = Locale::Get(line.LocalizationKey);
  info = std::move(line);
  printing = std::move(options);
  Clear();
  SetActive(true);
  isMCReplic = info.Type == ReplicType::UserDialog;
  // With no girl set, a line that is not the user's leaves the name as it was.
  if (girlName && (isMCReplic || girl)) girlName->SetText(Locale::Get(isMCReplic ? "you" : girl->Name));
  ChangeState(PrintingState::Showing);
}

void UIReplicaElement::Clear() {
  text->SetText("");
  text->GetNode().opacity = background->GetNode().opacity = 0;
  if (girlName) girlName->GetNode().opacity = 0;
  textTweener.Complete();
  imageTweener.Complete();
  for (const Tween& running :
       {girlNameTweener, showingDelayedCall, textPrinter, fullTextDelayedCall, completeDelayedCall}) {
    // Killed, not completed, because completing them would run their steps: a leftover call to
    // Finish would report the new line as over.
    running.Kill();
  }
}

void UIReplicaElement::OnButtonClick() {
  if (State == PrintingState::Showing) {
    ChangeState(PrintingState::Printing);
  } else if (State == PrintingState::Printing) {
    ChangeState(PrintingState::FullText);
  } else if (State == PrintingState::FullText) {
    fullTextDelayedCall.Complete();
  }
  // The first tap in any state puts the zone away, and Init brings it back.
  if (tapableZone) tapableZone->SetActive(false);
}

void UIReplicaElement::ChangeState(PrintingState state) {
  // Stored first, so that callbacks run by the Enter methods already see the new state.
  State = state;
  switch (state) {
    case PrintingState::Showing: return EnterShowing();
    case PrintingState::Printing: return EnterPrinting();
    case PrintingState::FullText: return EnterFullText();
    case PrintingState::Hiding: return EnterHiding();
    case PrintingState::Hidden: return;
  }
}

void UIReplicaElement::EnterShowing() {
  if (rotateReplicaBubble) Mirror(!isMCReplic);
  SetActive(true);
  FadeTo(1, printing.delayToStart);
  // As long as the fade, so typing starts when the bubble is fully visible.
  showingDelayedCall =
      tween::After(printing.delayToStart, this, [this] { ChangeState(PrintingState::Printing); });
}

void UIReplicaElement::EnterPrinting() {
  // A tap can lead here early, and the pending call would then start the typing a second time.
  showingDelayedCall.Kill();
  textPrinter.Kill();
  // The whole line is laid out at once, so that no word jumps to the next row while it is typed.
  text->SetText(fullReplic);
  text->visibleCharacters = currentCharIndex = 0;
  printing.startTalkingCallback();
  // One call for each character, so 20 characters take 0.7 seconds. An empty line still needs one
  // call, which finds 0 of 0 typed and moves on to FullText.
  textPrinter = tween::After(TYPING_STEP, this, &UIReplicaElement::TypeCharacter)
                    .SetLoops(std::max(utf8::Length(fullReplic), 1));
}

void UIReplicaElement::TypeCharacter() {
  if (State != PrintingState::Printing) return;
  // Counts characters, not bytes, to match visibleCharacters.
  const int length = utf8::Length(fullReplic);
  if (currentCharIndex < length) {
    PlaySound(isMCReplic ? "text_hero" : "text_interlocutor");
    text->visibleCharacters = ++currentCharIndex;
  }
  if (currentCharIndex == length) ChangeState(PrintingState::FullText);
}

void UIReplicaElement::EnterFullText() {
  // After a tap there are still characters to type, and their calls must not go on.
  textPrinter.Kill();
  text->SetText(fullReplic);
  text->visibleCharacters = -1;
  printing.completeTalkingCallback();
  // A line of 40 characters is held for 2.2 seconds if it hides by itself, otherwise for about 20
  // minutes.
  const float hold = printing.needHide ? READING_HOLD : STAYING_HOLD;
  fullTextDelayedCall =
      tween::After(hold * static_cast<float>(utf8::Length(fullReplic)), this, &UIReplicaElement::EndHold);
}

// Reached when the hold runs out or a tap completes it. Without needHide the state stays FullText,
// and the line is reported as over while the bubble remains.
void UIReplicaElement::EndHold() {
  if (printing.needHide) ChangeState(PrintingState::Hiding);
  completeDelayedCall = tween::After(printing.delayToComplete, this, &UIReplicaElement::Finish);
}

void UIReplicaElement::EnterHiding() {
  FadeTo(0, printing.delayToComplete);
  tween::After(printing.delayToComplete, this, [this] {
    // Clear cannot kill this call, as its handle is not kept. The check spares a bubble that has
    // begun another line meanwhile.
    if (State == PrintingState::Hiding) SetActive(false);
  });
}

void UIReplicaElement::Finish() {
  // A copy, since the callback may start the next line. That one must not be hidden either.
  printing.fullCompleteCallback(ReplicInfo(info));
  // Also returns for a bubble that stays, which is still in FullText.
  if (State != PrintingState::Hiding) return;
  SetActive(false);
  State = PrintingState::Hidden;
}

void UIReplicaElement::FadeTo(float opacity, float seconds) {
  textTweener = tween::Fade(text->GetNode(), opacity, seconds);
  imageTweener = tween::Fade(background->GetNode(), opacity, seconds);
  if (girlName) girlNameTweener = tween::Fade(girlName->GetNode(), opacity, seconds);
}

void UIReplicaElement::Mirror(bool isMirrored) {
  // Flipping the name along with its parent gives -1 times -1, so its letters face the right way.
  const Vec2 scale{isMirrored ? -1.f : 1.f, 1};
  background->GetNode().SetScale(scale);
  // A name that rides on the background changes sides, but has to stay readable.
  if (girlName && girlName->GetNode().IsWithin(background->GetNode())) girlName->GetNode().SetScale(scale);
}

}  // namespace velmora

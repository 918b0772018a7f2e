/*
 * Runs a speech bubble as a chain of timed states. `StartPrinting` places the bubble, wipes what
 * the last line left and enters `Showing`; from there each state sets `nextStep`, whose end calls
 * `ChangeState` for the next one, until `Hidden`. The fades run beside that chain in tweens of
 * their own and do not drive it.
 */
#include "girls/bubble/UIGirlImageBubble.h"

#include "core/localization/Locale.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

// Lengths count UTF-16 code units, so a character beyond U+FFFF takes two steps of typing and holds twice as
// long.
constexpr float TYPING_SECONDS_PER_CHARACTER = 0.035f;
constexpr float HOLD_SECONDS = 2;
// A line of 20 units is typed in 0.7 seconds and then held for 2 + 20 * 0.055 = 3.1 seconds.
constexpr float HOLD_SECONDS_PER_CHARACTER = 0.055f;

}  // namespace

void GirlImagesSettings::GirlImageSettings::Describe(Fields& fields) {
  fields.Required("girlId", girlId);
  fields.Required("bubblePosition", bubblePosition);
  fields.Optional("isLeft", isLeft);
}

void UIGirlImageBubble::Describe(Fields& fields) {
  fields.Required("text", text);
  fields.Required("background", background);
  fields.Optional("delayToStart", delayToStart);
  fields.Optional("delayToComplete", delayToComplete);
}

void UIGirlImageBubble::StartPrinting(const GirlImagesSettings::GirlImageSettings& placement,
                                      const ReplicInfo& line) {
  GetNode().SetAnchoredPosition(placement.bubblePosition);
  // The unflipped picture is the one that points to the left.
  background->flipX = !placement.isLeft;
  replic = Locale::Get(line.LocalizationKey);
  // Stops the fades of a former line and makes the bubble clear, so that the new one fades in from
  // nothing.
  Clear();
  ChangeState(PrintingState::Showing);
}

void UIGirlImageBubble::ChangeState(PrintingState state) {
  State = state;
  // Drops the pending step first; otherwise the timer of an interrupted state could still fire and
  // move the new one on.
  nextStep.Kill();
  switch (state) {
    case PrintingState::Showing: return Show();
    case PrintingState::Printing: return StartTyping();
    case PrintingState::FullText: return HoldFullText();
    case PrintingState::Hiding: return Hide();
    case PrintingState::Hidden: return;
  }
}

void UIGirlImageBubble::Clear() {
  textTweener.Kill();
  imageTweener.Kill();
  text->visibleCharacters = 0;
  text->color.a = 0;
  background->color.a = 0;
}

void UIGirlImageBubble::Show() {
  // The whole line is set at once and revealed bit by bit, so that its words do not jump between lines.
  SetCheckedText(*text, replic);
  SetActive(true);
  FadeTo(1, delayToStart);
  nextStep = tween::After(delayToStart, this, [this] { ChangeState(PrintingState::Printing); }).InRealTime();
}

void UIGirlImageBubble::StartTyping() {
  currentCharIndex = 0;
  text->visibleCharacters = 0;
  // A character shows once all of its units have been typed.
  const auto typeCharacter = [this] {
    // For a line of one plain letter, one character beyond U+FFFF and another letter, the four
    // steps show 1, 1, 2 and 3 characters.
    text->visibleCharacters = utf8::CharactersInUtf16(replic, ++currentCharIndex);
  };
  // An empty line still gets one step, so that there is a completion to lead to `FullText`.
  nextStep = tween::After(TYPING_SECONDS_PER_CHARACTER, this, typeCharacter)
                 .SetLoops(std::max(utf8::Utf16Length(replic), 1))
                 .InRealTime()
                 .OnComplete(this, [this] { ChangeState(PrintingState::FullText); });
}

void UIGirlImageBubble::HoldFullText() {
  // Needed when this state is entered before the typing is done. It counts characters, whereas the
  // hold below counts units.
  text->visibleCharacters = utf8::Length(replic);
  const float seconds =
      HOLD_SECONDS + HOLD_SECONDS_PER_CHARACTER * static_cast<float>(utf8::Utf16Length(replic));
  nextStep = tween::After(seconds, this, [this] { ChangeState(PrintingState::Hiding); }).InRealTime();
}

void UIGirlImageBubble::Hide() {
  FadeTo(0, delayToComplete);
  const auto finish = [this] {
    // The node goes inactive before the state changes, so `isReady` turns true only once the
    // bubble is gone.
    SetActive(false);
    ChangeState(PrintingState::Hidden);
  };
  nextStep = tween::After(delayToComplete, this, finish).InRealTime();
}

void UIGirlImageBubble::FadeTo(float alpha, float seconds) {
  textTweener = tween::Fade(*text, alpha, seconds);
  imageTweener = tween::Fade(*background, alpha, seconds);
}

}  // namespace velmora

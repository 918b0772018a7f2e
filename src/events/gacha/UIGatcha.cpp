/*
 * Runs the gacha's building on a map: once Init has bound the taps, the end of the timer swaps the
 * countdown for the ready button. The flash repeats by restarting itself, while the warning sign
 * jumps through a repeating delayed call that starts a short routine.
 */
#include "events/gacha/UIGatcha.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/town/ProfitTimer.h"
#include "map/town/ZoneRules.h"

namespace velmora {
namespace {

constexpr float FLASH_SECONDS = 1;

constexpr float JUMP_INTERVAL = 1.7f;
constexpr int JUMP_COUNT = 999;
constexpr float JUMP_MOVE_SECONDS = 0.7f;
constexpr float JUMP_HALF_SECONDS = 0.8f;
constexpr float WARNING_TOP = 60;
constexpr float WARNING_REST = 30;

}  // namespace

void UIGatcha::Describe(Fields& fields) {
  fields.Required("button", button);
  fields.Required("flashImage", flashImage);
  fields.Required("lockTransform", lockTransform);
  fields.Required("timerCompleteButton", timerCompleteButton);
  fields.Required("gatchaTimer", gatchaTimer);
  fields.Required("warning", warning);
}

void UIGatcha::Init(Callback<> onTap) {
  callback = std::move(onTap);
  for (const Ref<Button>& tapped : {button, timerCompleteButton})
    tapped->OnClick.Replace(this, [this] { callback(); });
  gatchaTimer->OnTimerComplete.Replace(this, [this] { ShowReady(true); });
  Refresh();
  ShowReady(false);
}

void UIGatcha::Refresh() {
  lockTransform->SetActive(false);
  flashImage->SetActive(true);
  StartFlashing();
  HideWarning();
}

void UIGatcha::ShowReady(bool isReady) {
  timerCompleteButton->SetActive(isReady);
  gatchaTimer->SetActive(!isReady);
}

// The sequence calls this method again when it ends, so the flash goes on in cycles of 2 seconds,
// 1 out and 1 back. The Kill keeps a repeated Refresh from running two fades on one image.
void UIGatcha::StartFlashing() {
  highlightFlashing.Kill();
  highlightFlashing = tween::Sequence(*this)
                          .Append(tween::Fade(*flashImage, 0, FLASH_SECONDS))
                          .Append(tween::Fade(*flashImage, 1, FLASH_SECONDS))
                          .OnComplete(this, &UIGatcha::StartFlashing);
}

void UIGatcha::ShowWarning() {
  HideWarning();
  warning->SetActive(true);
  jumpAnimation =
      tween::After(JUMP_INTERVAL, this, [this] { StartRoutine(Jump()); }).InRealTime().SetLoops(JUMP_COUNT);
}

void UIGatcha::HideWarning() {
  animationTweener.Kill();
  jumpAnimation.Kill();
  warning->SetActive(false);
}

// Each wait of 0.8 s outlasts the 0.7 s move before it, so the rise is over before the fall takes
// its place in `animationTweener`. The two waits make 1.6 s, just under the 1.7 s between jumps.
Routine UIGatcha::Jump() {
  animationTweener = tween::MoveAnchoredY(*warning, WARNING_TOP, JUMP_MOVE_SECONDS);
  co_await Seconds(JUMP_HALF_SECONDS);
  animationTweener = tween::MoveAnchoredY(*warning, WARNING_REST, JUMP_MOVE_SECONDS);
  co_await Seconds(JUMP_HALF_SECONDS);
}

// With no conditions in the list the answer is true.
bool UIGatcha::AreOpenConditionsMet() const { return std::ranges::all_of(openConditions, IsMetOrUnknown); }

}  // namespace velmora

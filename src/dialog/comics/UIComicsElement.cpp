/*
 * Plays a list of steps, each of which may swap a sprite, speak a line and fade a picture or a
 * text. `Init` filters and sorts the steps, and from then on taps and finished pauses both go
 * through `DoAction`, which decides whether the next step may start. `currentAnimation` is the
 * shared record of the fade or pause under way, and `currentActiveItemIndex` points at the step to
 * come. Photo mode bypasses all this and works on the unsorted template steps.
 */
#include "dialog/comics/UIComicsElement.h"

#include <algorithm>

#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/ReplaceAll.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

// The voice shares the bubble's name but for one word: "bubble_3" gives "replica_3".
std::string VoiceOf(const std::string& bubbleId) { return ReplaceAll(bubbleId, "bubble", "replica"); }

/// What lies on a picture, such as a bubble's words, comes and goes with it.
void SetAlpha(Graphic& element, float alpha) {
  element.color = Color::White().WithAlpha(alpha);
  for (const auto& child : element.GetNode().Children()) child->opacity = alpha;
}

void ShowSprite(const ComicsItemInfo& step) {
  if (step.Image && !step.ResourceKey.empty()) step.Image->SetSprite(SpriteById(step.ResourceKey));
}

}  // namespace

void ComicsItemInfo::Describe(Fields& fields) {
  std::vector<ComicsControlType> flags;
  if (fields.Optional("control", flags)) {
    // The default already holds `BY_TAP`, so it is emptied before the listed flags are joined.
    // Otherwise a step marked `BY_TIME` alone would answer to taps too. Both flags together give 1
    // | 2 = 3.
    ControlType = {};
    for (ComicsControlType flag : flags) ControlType = ComicsControlType(int(ControlType) | int(flag));
  }
  fields.Optional("group", ComicsGroup);
  fields.Optional("type", Type);
  fields.Required("order", Order);
  fields.Optional("target", Target);
  fields.Optional("image", Image);
  fields.Optional("text", Text);
  fields.Required("action", Action);
  fields.Optional("resourceKey", ResourceKey);
  fields.Optional("duration", Duration);
  fields.Optional("offset", Offset);
}

void UIComicsElement::Describe(Fields& fields) {
  fields.List("step", items);
  fields.Required("button", button);
}

void UIComicsElement::Init(Callback<> onEnd, ComicsGroup group) {
  callback = std::move(onEnd);
  currentGroup = group;
  if (items.empty()) return End();

  currentActiveItemIndex = 0;
  // A copy, so that `items` keeps every chapter in template order for `Clear` and for photo mode.
  orderedItems = items;
  if (group != ComicsGroup::NONE) {
    // Steps with no chapter have the lowest value and stay. For `SECOND` only the `THIRD` ones go.
    std::erase_if(orderedItems, [group](const ComicsItemInfo& step) { return step.ComicsGroup > group; });
  }
  // Steps with an equal `Order` keep the sequence they have in the template.
  std::ranges::stable_sort(orderedItems, {}, &ComicsItemInfo::Order);
  Clear();
  button->OnClick.Clear();
  button->OnClick.Add(this, &UIComicsElement::OnTap);

  const auto chapter = std::ranges::find(orderedItems, group, &ComicsItemInfo::ComicsGroup);
  // The `Order` of the chapter's first step serves as the number of forced calls, each of which
  // starts one step. If orders count up from 0 without gaps and that step has 4, four calls start
  // steps 0 to 3, and the plain call after them asks for step 4.
  const int skipped = group != ComicsGroup::NONE && chapter != orderedItems.end() ? chapter->Order : 0;
  for (int i = 0; i < skipped; ++i) DoAction(true);
  DoAction(false);
}

void UIComicsElement::Clear() {
  // Goes over `items` rather than the filtered list, so pictures of chapters that will not be
  // played are hidden as well.
  for (const ComicsItemInfo& step : items) {
    if (step.Image) SetAlpha(*step.Image, 0);
  }
}

void UIComicsElement::OnTap() {
  // Not left to `DoAction`, which ends the story only while an animation is recorded.
  if (!NextStep()) return End();
  DoAction(false);
}

const ComicsItemInfo* UIComicsElement::NextStep() const {
  return currentActiveItemIndex < orderedItems.size() ? &orderedItems[currentActiveItemIndex] : nullptr;
}

void UIComicsElement::DoAction(bool forceSkip) {
  // A timer or a tap may still arrive after `End` has doomed the node.
  if (GetNode().IsDoomed()) return;
  const ComicsItemInfo* next = NextStep();
  // The pause of a step by time calls this from its own completion, while it is still the recorded
  // animation. Counting it as over lets the next step start.
  if (!currentAnimation || currentAnimation->IsCompleting()) {
    // The last step's pause arrives here and does not close the story, which stays up until a tap
    // or another call ends it.
    if (!next) return;
    DoAnimate(*next);
    ++currentActiveItemIndex;
  } else if (!next) {
    End();
  } else if (forceSkip || next->Has(ComicsControlType::BY_TAP)) {
    // A copy, since its completion may record another.
    Tween(*currentAnimation).Complete();
    // Forgets whatever the completion has just recorded, such as a pause, so that the nested call
    // finds nothing running and starts the next step.
    currentAnimation.reset();
    DoAction(false);
  }
}

void UIComicsElement::DoAnimate(const ComicsItemInfo& step) {
  ShowSprite(step);
  if (step.Type == ComicsElementType::Bubble && !step.ResourceKey.empty()) {
    SoundManager::Instance().PlayReplica(VoiceOf(step.ResourceKey), true);
  }
  switch (step.Action) {
    case ComicsAction::Appear:
    case ComicsAction::FastAppear: return StartFade(step, step.Image, 0, 1);
    case ComicsAction::Hide: return StartFade(step, step.Image, 1, 0);
    case ComicsAction::TextAppear: return StartFade(step, step.Text, 0, 1);
    case ComicsAction::TextHide: return StartFade(step, step.Text, 1, 0);
    // `None` and `Shake` start no fade, so no completion is hooked up either: even a step by time
    // then waits for another call to `DoAction`.
    default: return;
  }
}

void UIComicsElement::StartFade(const ComicsItemInfo& step, Ref<Graphic> element, float from, float to) {
  if (!element) return;
  currentAnimation =
      tween::Float(*this, from, to, step.Duration, [element](float alpha) { SetAlpha(*element, alpha); });
  // Runs once the fade is complete, and only for a step by time. With a `Duration` of 0.5 and an
  // `Offset` of 1 the next step is asked for 1.5 seconds after this one began.
  const auto pause = [this, seconds = step.Offset] {
    currentAnimation =
        tween::Sequence(*this).AppendInterval(seconds).OnComplete(this, [this] { DoAction(false); });
  };
  TryAddOnCompleteAction(step, *currentAnimation, {this, pause});
}

bool UIComicsElement::TryAddOnCompleteAction(const ComicsItemInfo& step, const Tween& animation,
                                             Callback<> action) {
  if (!step.Has(ComicsControlType::BY_TIME)) return false;
  animation.OnComplete(std::move(action));
  return true;
}

void UIComicsElement::End() {
  if (GetNode().IsDoomed()) return;
  // The node is doomed before the callback runs, so a second `End`, even from inside the callback,
  // returns early and the owner is called once.
  GetNode().Destroy();
  callback();
}

void UIComicsElement::SetForPhoto() {
  for (const ComicsItemInfo& step : items) {
    if (step.Image) SetAlpha(*step.Image, 1);
    // Where several steps share an image, the last of them in the template decides its sprite.
    ShowSprite(step);
  }
  isBublesShowed = true;
  ShowTargets();
  button->OnClick.Clear();
  button->OnClick.Add(this, &UIComicsElement::ShowBubles);
}

void UIComicsElement::ShowBubles() {
  isBublesShowed = !isBublesShowed;
  ShowTargets();
}

void UIComicsElement::ShowTargets() {
  for (const ComicsItemInfo& step : items) {
    if (step.Type == ComicsElementType::Bubble && step.Target) step.Target->SetActive(isBublesShowed);
  }
}

}  // namespace velmora

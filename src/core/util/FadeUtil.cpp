/*
 * Fades by writing alphas straight into the elements, one step a frame, in coroutines. The
 * elements are looked up again at each step, so a child added midway joins the fade.
 */
#include "core/util/FadeUtil.h"

#include "engine/base/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace velmora {

namespace {

template <class Element>
std::vector<Ref<Element>> ElementsOf(const Node& node, bool withChildren) {
  if (withChildren) return node.GetAllBelow<Element>();
  if (Element* own = node.Get<Element>()) return {own};
  return {};
}

}  // namespace

// The first alpha is written before the first wait, so the node is not drawn at its old alpha once
// it is active.
Routine FadeUtil::FadeIn(Ref<Node> node, float duration, float endAlpha, bool withChildren) {
  if (node) node->SetActive(true);
  for (float elapsed = 0; node && elapsed < duration;) {
    elapsed += Time().delta;
    const float alpha = Lerp(0, endAlpha, std::min(elapsed / duration, 1.f));
    for (const auto& image : ElementsOf<Image>(*node, withChildren)) image->color.a = alpha;
    for (const auto& text : ElementsOf<Text>(*node, withChildren)) text->color.a = alpha;
    co_await EndOfFrame();
  }
  co_await EndOfFrame();
}

Routine FadeUtil::FadeOut(Ref<Node> node, float duration, bool withChildren) {
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += Time().delta;
    co_await EndOfFrame();
    // The node may have been destroyed during the wait, so it is checked before it is used.
    if (!node) co_return;
    const float factor = 1 - std::min(elapsed / duration, 1.f);
    // The factor compounds on images: after steps of 0.75 and 0.5 an image that began at 1 is at
    // 0.375, a text at 0.5.
    for (const auto& image : ElementsOf<Image>(*node, withChildren)) image->color.a *= factor;
    for (const auto& text : ElementsOf<Text>(*node, withChildren)) text->color.a = factor;
  }
  if (node) node->SetActive(false);
  co_await EndOfFrame();
}

}  // namespace velmora

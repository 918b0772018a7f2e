/*
 * Grows a prize bubble in two steps. Init fills the grid with hidden entries and opens the
 * background from nothing to its template size; then FitToContent measures the content, resizes to
 * it and reveals the title and the prizes at the end. KeepOnScreen moves the background during
 * that second step.
 */
#include "events/gacha/UIGatchaGroupTooltip.h"

#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "events/gacha/GachaRules.h"
#include "events/gacha/UIGatchaRewardItem.h"

namespace velmora {
namespace {

constexpr float STEP_SECONDS = 0.15f;
constexpr float ENTRY_FADE_SECONDS = 0.5f;

// The point (1, 1) lands at the origin plus the scale, so taking the origin away leaves the scale:
// with scale 2 and origin (5, 5), (7, 7) becomes (2, 2). This holds for a node that is not
// rotated.
Vec2 WorldScaleOf(const Node& node) {
  const Transform& toWorld = node.ToWorld();
  return toWorld.Point({1, 1}) - toWorld.origin;
}

}  // namespace

void UIGatchaGroupTooltip::Describe(Fields& fields) {
  fields.Required("mainRect", mainRect);
  fields.Required("backgroundImage", backgroundImage);
  fields.Required("mainText", mainText);
  fields.Required("closeButton", closeButton);
  fields.Required("rewardGroupTransform", rewardGroupTransform);
  fields.Required("rewardsGrid", rewardsGrid);
  fields.Required("itemTemplate", itemTemplate);
  fields.Required("offset", offset);
}

void UIGatchaGroupTooltip::OnCreate() {
  closeButton->OnClick.Add(this, [this] { GetNode().Destroy(); });
}

void UIGatchaGroupTooltip::Init(const std::string& text, GatchaRewardType rewardGroup, Vec2 worldPosition) {
  mainText->SetText(text);
  mainRect->SetWorldPosition(worldPosition);

  const StaticData& data = StaticData::Data();
  for (const auto& prize : PrizesOf(data, rewardGroup)) {
    const auto entry = Instantiate<UIGatchaRewardItem>(itemTemplate, *rewardsGrid);
    rewardElements.push_back(entry);
    entry->Init(prize, IsPrizeOwned(data, *prize));
    entry->Hide(0);
  }
  mainText->GetNode().opacity = 0;

  // Read before the size is set to zero, since it is the goal of the first growth.
  const Vec2 fullSize = backgroundImage->Size();
  backgroundImage->SetSize({});
  tween::Size(*backgroundImage, fullSize, STEP_SECONDS).OnComplete(this, &UIGatchaGroupTooltip::FitToContent);
}

void UIGatchaGroupTooltip::FitToContent() {
  // The layout is brought up to date before the group's height is read. A title 300 wide over a
  // group 200 high, with an offset of 40, gives 340 by 240.
  UpdateLayout(*rewardGroupTransform);
  const Vec2 size{mainText->GetNode().Size().x + offset, rewardGroupTransform->Size().y + offset};
  tween::Size(*backgroundImage, size, STEP_SECONDS).OnComplete(this, [this] {
    mainText->GetNode().opacity = 1;
    for (const auto& entry : rewardElements) entry->Show(ENTRY_FADE_SECONDS);
  });
  KeepOnScreen(size);
}

void UIGatchaGroupTooltip::KeepOnScreen(Vec2 size) {
  const Vec2 anchor = mainRect->WorldPosition();
  // Picks the corner that lies farthest from the world's origin: an anchor at (3, -2) with a
  // scaled size of (4, 2) gives the corner (5, -3).
  const Vec2 outward{anchor.x > 0 ? 1.f : -1.f, anchor.y > 0 ? 1.f : -1.f};
  const Vec2 corner = anchor + size * WorldScaleOf(*backgroundImage) * outward / 2;

  const Vec2 onScreen = Screen::WorldToScreen(corner);
  const Vec2 clamped{std::clamp(onScreen.x, 0.f, Screen::Size().x),
                     std::clamp(onScreen.y, 0.f, Screen::Size().y)};
  // A clamp returns a value within its range unchanged, so exact equality means that the corner is
  // on the screen.
  if (clamped == onScreen) return;
  const Vec2 shift = Screen::ScreenToWorld(clamped) - corner;
  tween::MoveWorld(*backgroundImage, backgroundImage->WorldPosition() + shift, STEP_SECONDS);
}

Rect UIGatchaGroupTooltip::RectTransformToScreenSpace(const Node& node) {
  return Rect::Around(node.WorldPosition(), node.Size() * WorldScaleOf(node));
}

}  // namespace velmora

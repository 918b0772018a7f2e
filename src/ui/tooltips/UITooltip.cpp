/*
 * Fills an info bubble, animates it open and removes it on a tap, and lets a button open such a
 * bubble with a localized text. Init has to run before Show, because the opening routine measures
 * the texts that Init sets. The background first grows from nothing to its template size, then to
 * the size of the texts plus a margin while it slides back on screen. The texts become visible
 * last.
 */
#include "ui/tooltips/UITooltip.h"

#include "core/localization/LocalizationManager.h"
#include "core/log/MainLogger.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Device.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr float STEP_SECONDS = 0.15f;
constexpr int MAX_UNWRAPPED_LENGTH = 35;

/// A short text takes the width that it needs; a long one wraps in the template's.
void SetFitted(Text& label, const std::string& text, bool alwaysWraps) {
  label.SetText(text);
  // A text of 35 characters still gets its own width; one of 36 keeps the template's.
  if (alwaysWraps || utf8::Length(text) > MAX_UNWRAPPED_LENGTH) return;
  // Rounded up, since a width even slightly below the preferred one could wrap the last word.
  label.GetNode().SetWidth(std::ceil(label.PreferredSize().x));
}

}  // namespace

void UITooltip::Describe(Fields& fields) {
  fields.Required("mainRect", mainRect);
  fields.Required("backgroundImage", backgroundImage);
  fields.Required("texts", texts);
  fields.Required("mainText", mainText);
  fields.Required("linkText", linkTextGO);
  fields.Required("linkTextButton", linkTextButton);
  fields.Required("closeButton", closeButton);
  fields.Required("offset", offset);
}

void UITooltip::Init(const std::string& text, Vec2 worldPosition, const std::string& link,
                     const std::string& linkText, Callback<> onClosed) {
  SetFitted(*mainText, text, LocalizationManager::Instance().HieroglyphCheck());
  mainRect->SetWorldPosition(worldPosition);
  closeButton->OnClick.Replace(this, [this, onClosed] {
    GetNode().Destroy();
    SetActive(false);
    onClosed();
  });

  linkTextGO->SetActive(!link.empty());
  if (!link.empty()) {
    // The link text is a key and is looked up; a bare link is shown as it stands.
    SetFitted(*linkTextGO, linkText.empty() ? link : Locale::Get(linkText), false);
    linkTextButton->OnClick.Replace(this, [link] { Service<Device>().OpenUrl(link); });
  }
  // Only transparent, not inactive, so that Appear can still lay the texts out and measure them.
  texts->opacity = 0;
}

void UITooltip::Show() { StartRoutine(Appear()); }

Routine UITooltip::Appear() {
  // Init has just changed the texts, so the layout must be brought up to date before the size is
  // read.
  UpdateLayout(*texts);
  const Vec2 size = texts->Size() + offset;
  // Read before the background is set to zero, or the template's size would be lost.
  const Vec2 smallSize = backgroundImage->Size();
  backgroundImage->SetSize({});
  co_await tween::Size(*backgroundImage, smallSize, STEP_SECONDS);
  // Not awaited: the slide takes as long as the second growth step and runs beside it.
  KeepOnScreen(size);
  co_await tween::Size(*backgroundImage, size, STEP_SECONDS);
  texts->opacity = 1;
}

void UITooltip::KeepOnScreen(Vec2 size) {
  // The template sets the bubble beside the tapped point. Of the bubble at its full size, only the edges away
  // from the middle of the screen can leave it, and then the bubble slides back by as much as they stick out.
  const Vec2 pivot = backgroundImage->Pivot();
  const Rect world = backgroundImage->ToWorld().Bounds({-size * pivot, size * (Vec2{1, 1} - pivot)});
  const Rect bubble{Screen::WorldToScreen(world.min), Screen::WorldToScreen(world.max)};
  const Vec2 middle = Screen::Size() / 2;
  // On a screen 1000 wide, a bubble from 900 to 1100 has its center right of 500, so its right
  // edge counts: 1100 is clamped to 1000 and the bubble moves 100 to the left.
  const Vec2 edge{bubble.Center().x > middle.x ? bubble.max.x : bubble.min.x,
                  bubble.Center().y > middle.y ? bubble.max.y : bubble.min.y};
  const Vec2 kept{std::clamp(edge.x, 0.f, Screen::Size().x), std::clamp(edge.y, 0.f, Screen::Size().y)};
  if (kept == edge) return;
  const Vec2 shift = Screen::ScreenToWorld(kept) - Screen::ScreenToWorld(edge);
  tween::MoveWorld(*backgroundImage, backgroundImage->WorldPosition() + shift, STEP_SECONDS);
}

void UITooltipButton::Describe(Fields& fields) {
  fields.Optional("tooltipId", tooltipId);
  if (!fields.Optional("button", button)) button = GetNode().Get<Button>();
  fields.Optional("link", link);
  fields.Optional("linkText", linkText);
}

void UITooltipButton::SetTooltipId(std::string id, std::vector<FormatArgument> values) {
  tooltipId = std::move(id);
  parameters = std::move(values);
}

void UITooltipButton::OnCreate() { button->OnClick.Add(this, &UITooltipButton::OnClick); }

void UITooltipButton::OnClick() {
  if (tooltipId.empty())
    return MainLogger::Log(LogErrorType::NotCriticalError, "Tooltip id is null or empty");
  const std::string text = Locale::Get(tooltipId);
  // Without parameters the text skips the formatter.
  Tooltips().ShowTooltip(parameters.empty() ? text : FormatList(text, parameters), GetNode(), link, linkText);
}

}  // namespace velmora

/*
 * Shows progress as a filled image with an optional noise image of matching width, and sets the
 * text separately.
 */
#include "ui/widgets/UIProgressBar.h"

#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace velmora {

void UIProgressBar::Describe(Fields& fields) {
  fields.Required("progressImage", progressImage);
  fields.Required("progressText", progressText);
  fields.Optional("noiseImage", noiseImage);
}

void UIProgressBar::SetProgress(float value) {
  progress = value;
  // NaN, as from 0 / 0, would pass through the clamp, so it counts as empty.
  progressImage->fillAmount = std::isnan(value) ? 0 : std::clamp(value, 0.f, 1.f);
  if (noiseImage) noiseImage->SetSize(progressImage->GetNode().Size() * Vec2{progressImage->fillAmount, 1});
}

void UIProgressBar::SetText(std::string value) { progressText->SetText(std::move(value)); }

}  // namespace velmora

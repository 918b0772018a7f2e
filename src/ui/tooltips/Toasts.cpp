#include "ui/tooltips/Toasts.h"

#include <iterator>
#include <sstream>

#include "engine/scene/Screen.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

constexpr float DISTANCE = 250;
/// The share of a toast's life that each of its fades takes.
constexpr float FADE_SHARE = 0.2f;
constexpr float MAX_WIDTH = 0.8f * Screen::WIDTH;

Routine RiseAndFade(Ref<Node> toast, Ref<Node> riser, float lifeTime) {
  tween::Fade(*toast, 1, FADE_SHARE * lifeTime);
  tween::MoveAnchoredY(*riser, riser->AnchoredPosition().y + DISTANCE, lifeTime).SetEase(Ease::Linear);
  co_await Seconds((1 - FADE_SHARE) * lifeTime);
  co_await tween::Fade(*toast, 0, FADE_SHARE * lifeTime);
  toast->Destroy();
}

/// The text with its words dealt out over that many lines.
std::string BreakIntoLines(const std::string& text, int lineCount) {
  std::istringstream stream(text);
  const std::vector<std::string> words{std::istream_iterator<std::string>(stream), {}};
  const int wordsPerLine = static_cast<int>(words.size()) / lineCount;
  if (wordsPerLine == 0) return text;

  std::string broken = words[0];
  for (int i = 1; i < std::ssize(words); ++i) {
    const bool startsLine = i % wordsPerLine == 0 && i / wordsPerLine < lineCount;
    broken += (startsLine ? "\n" : " ") + words[i];
  }
  return broken;
}

}  // namespace

void UIFloatingTooltip::Describe(Fields& fields) {
  fields.Required("backgroundImage", backgroundImage);
  fields.Required("mainText", mainText);
  fields.Required("padding", padding);
}

void UIFloatingTooltip::Init(std::string text, float duration) {
  lifeTime = duration;
  mainText->SetText(std::move(text));
  GetNode().opacity = 0;
}

void UIFloatingTooltip::Show() { StartRoutine(Appear()); }

Routine UIFloatingTooltip::Appear() {
  co_await EndOfFrame();
  const float fullWidth = mainText->PreferredSize().x + padding.x;
  if (fullWidth > MAX_WIDTH) {
    mainText->SetText(
        BreakIntoLines(mainText->GetText(), static_cast<int>(std::ceil(fullWidth / MAX_WIDTH))));
  }
  // What is still too wide, such as a text without blanks, wraps.
  const float width = std::min(std::ceil(mainText->PreferredSize().x), MAX_WIDTH);
  const Vec2 size{width, mainText->PreferredHeight(width)};
  mainText->GetNode().SetSize(size);
  backgroundImage->SetSize(size + padding);
  co_await RiseAndFade(GetNode(), backgroundImage, lifeTime);
}

void UICashIncomeTooltip::Describe(Fields& fields) {
  fields.Required("mainObject", mainObject);
  fields.Required("incomeValue", incomeValue);
  fields.Required("incomeIcon", incomeIcon);
}

void UICashIncomeTooltip::Init(std::string text, SpritePtr sprite, float duration) {
  lifeTime = duration;
  incomeValue->SetText(std::move(text));
  incomeIcon->SetSprite(std::move(sprite));
  mainObject->SetScale(0);
  GetNode().opacity = 0;
}

void UICashIncomeTooltip::Show() { StartRoutine(Appear()); }

Routine UICashIncomeTooltip::Appear() {
  co_await EndOfFrame();
  tween::Scale(*mainObject, 1, FADE_SHARE * lifeTime);
  co_await RiseAndFade(GetNode(), mainObject, lifeTime);
}

}  // namespace velmora

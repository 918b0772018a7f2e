#include "ui/tooltips/Toasts.h"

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
/// The room round a toast's text when it is judged too wide; the bubble that is drawn has the template's
/// padding.
constexpr float BREAK_MARGIN = 20;

Routine RiseAndFade(Ref<Node> toast, Ref<Node> riser, float lifeTime) {
  tween::Fade(*toast, 1, FADE_SHARE * lifeTime);
  tween::MoveAnchoredY(*riser, riser->AnchoredPosition().y + DISTANCE, lifeTime).SetEase(Ease::Linear);
  co_await Seconds((1 - FADE_SHARE) * lifeTime);
  co_await tween::Fade(*toast, 0, FADE_SHARE * lifeTime);
  toast->Destroy();
}

}  // namespace

std::string BreakIntoLines(const std::string& text, int lineCount) {
  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    if (end == text.npos) break;
    start = end + 1;
  }
  // With fewer words than lines every break would fall before the first word.
  const int wordsPerLine = static_cast<int>(words.size()) / lineCount;
  if (wordsPerLine == 0) return text;
  for (int line = 1; line < lineCount; ++line) words.insert(words.begin() + line * wordsPerLine, "\n");

  std::string broken = words[0];
  for (size_t index = 1; index < words.size(); ++index) broken += " " + words[index];
  return broken;
}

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
  const float fullWidth = mainText->PreferredSize().x + BREAK_MARGIN;
  if (fullWidth > MAX_WIDTH) {
    mainText->SetText(
        BreakIntoLines(mainText->GetText(), static_cast<int>(std::ceil(fullWidth / MAX_WIDTH))));
  }
  // A line may stay wider than the limit for breaking; only one that would leave the screen, such as a long
  // text without blanks, wraps.
  const float width = std::min(std::ceil(mainText->PreferredSize().x), Screen::WIDTH - padding.x);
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

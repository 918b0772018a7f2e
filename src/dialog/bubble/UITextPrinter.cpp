/*
 * Types a list of texts into one label, a character per tick of a looping timer. Ending a text,
 * whether typed out or forced, kills that timer and draws the text whole. Then either the next
 * text starts from its first character or the completion event is raised.
 */
#include "dialog/bubble/UITextPrinter.h"

#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"

namespace velmora {
namespace {

constexpr float TYPING_STEP = 0.03f;

}  // namespace

void UITextPrinter::Describe(Fields& fields) { fields.Optional("text", text); }

void UITextPrinter::StartPrinting(std::vector<std::string> texts) {
  ClearText();
  if (texts.empty()) return;
  fullTexts = std::move(texts);
  Clear();
  currentTextIndex = 0;
  PrintCurrentText();
}

void UITextPrinter::ForceComplete() {
  // After the last text `currentTextIndex` equals the list's size, so ending again would read past
  // it; the killed timer prevents that.
  if (printer.IsActive()) EndCurrentText();
}

void UITextPrinter::ClearText() { Label().SetText(""); }

Text& UITextPrinter::Label() {
  if (!text) text = GetNode().Get<Text>();
  return *text;
}

void UITextPrinter::PrintCurrentText() {
  index = 0;
  printer = tween::After(TYPING_STEP, this, &UITextPrinter::TypeCharacter).SetLoops(Tween::FOREVER);
}

void UITextPrinter::TypeCharacter() {
  const std::string& current = fullTexts[currentTextIndex];
  // A text of three characters shows one, then two, and the third tick ends it. An empty text ends
  // on its first tick.
  if (++index >= utf8::Length(current)) return EndCurrentText();
  Label().SetText(utf8::Prefix(current, index));
}

void UITextPrinter::EndCurrentText() {
  Clear();
  Label().SetText(fullTexts[currentTextIndex]);
  if (++currentTextIndex < fullTexts.size()) return PrintCurrentText();
  OnComplete.Raise();
}

}  // namespace velmora

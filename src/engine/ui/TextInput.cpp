/*
 * Edits a text held as UTF-32, so that the caret, the length limit and erasing all count in whole
 * code points. While editing, typed text and edit keys arrive through the input service's events;
 * they and `SetText` pass through `Change`, which stores the characters, moves the caret and
 * updates the label. The caret node exists just while editing, and so doubles as the flag for it.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace velmora {
namespace {

constexpr float CARET_WIDTH = 3;
constexpr double BLINK_SECONDS = 1;

}  // namespace

void TextInput::Describe(Fields& fields) {
  fields.Required("label", label);
  fields.Optional("placeholder", placeholder);
  fields.Optional("maxLength", maxLength);
  fields.Optional("multiline", isMultiline);
  fields.Optional("secret", isSecret);
}

std::string TextInput::GetText() const { return utf8::Encode(characters); }

void TextInput::SetText(std::string_view text) {
  std::u32string decoded = utf8::Decode(text);
  if (maxLength > 0 && std::ssize(decoded) > maxLength) decoded.resize(maxLength);
  const int end = static_cast<int>(decoded.size());
  // The caret goes to the end even when the text is the same, in which case `Change` raises
  // nothing.
  Change(std::move(decoded), end);
}

void TextInput::BeginEdit() {
  if (IsEditing() || !IsLive()) return;
  caretNode = label->GetNode().AddChild("Caret");
  caretNode->SetPivot({0.5f, 0});
  Image& bar = caretNode->Add<Image>();
  bar.isPlain = true;
  bar.color = label->color;
  MoveCaret(static_cast<int>(characters.size()));
  Service<Input>().OnText.Add(this, &TextInput::Insert);
  Service<Input>().OnEditKey.Add(this, &TextInput::HandleKey);
}

void TextInput::EndEdit() {
  if (!IsEditing()) return;
  // The caret node is cleared before `OnEndEdit` is raised, so a handler that ends the editing
  // again, or disables this component, returns at the check above.
  std::exchange(caretNode, nullptr)->Destroy();
  Service<Input>().OnText.Remove(this);
  Service<Input>().OnEditKey.Remove(this);
  OnEndEdit.Raise(GetText());
}

void TextInput::OnPointerClick(const PointerEvent& event) {
  BeginEdit();
  // A caret position is the foot of its line, while the tap aims at the middle.
  const Vec2 aim = event.PositionIn(label->GetNode()) - Vec2{0, label->FittedFontSize() / 2};
  const auto distance = [&](int index) {
    const Vec2 way = label->CaretPosition(index) - aim;
    // Pairs compare by their first part, so the nearest line wins before the nearest place along
    // it: a caret 5 off in height and 40 across beats one 30 off in height and 0 across.
    return std::pair(std::abs(way.y), std::abs(way.x));
  };
  int nearest = 0;
  for (int index = 1; index <= std::ssize(characters); ++index) {
    if (distance(index) < distance(nearest)) nearest = index;
  }
  MoveCaret(nearest);
}

void TextInput::OnFrame() {
  if (!IsEditing()) return;
  const Input& input = Service<Input>();
  // A press that lands on no node also counts as one elsewhere.
  if (input.WasPointerPressed() && !(input.PressedNode() && input.PressedNode()->IsWithin(GetNode())))
    return EndEdit();

  caretNode->SetSize({CARET_WIDTH, label->FittedFontSize() * label->GetStyle().lineHeight});
  caretNode->SetLocalPosition(label->CaretPosition(caret));
  // The caret shows for the first half of each second since it last moved, so it stays visible
  // during steady typing: 0.3 s after a move it shows, at 0.7 s it is hidden.
  caretNode->opacity = std::fmod(Time().realNow - caretMovedAt, BLINK_SECONDS) < BLINK_SECONDS / 2 ? 1 : 0;
}

void TextInput::Insert(const std::string& typed) {
  std::u32string added = utf8::Decode(typed);
  std::erase_if(added,
                [&](char32_t character) { return character < U' ' && !(character == U'\n' && isMultiline); });
  // What does not fit is cut from the end of the typed text: with a limit of 10 and 8 characters
  // present, 5 typed ones leave 2. The lower bound of 0 covers a text already longer than the
  // limit.
  if (maxLength > 0) added = added.substr(0, std::max(0, maxLength - static_cast<int>(characters.size())));
  Change(std::u32string(characters).insert(caret, added), caret + static_cast<int>(added.size()));
}

void TextInput::HandleKey(EditKey key) {
  switch (key) {
    case EditKey::Backspace:
      if (caret > 0) Change(std::u32string(characters).erase(caret - 1, 1), caret - 1);
      break;
    // At the end of the text this erases nothing, which `erase` allows for an index equal to the
    // size. Backspace needs its check, since its index would be -1 at the start.
    case EditKey::Delete: Change(std::u32string(characters).erase(caret, 1), caret); break;
    case EditKey::Left: MoveCaret(caret - 1); break;
    case EditKey::Right: MoveCaret(caret + 1); break;
    case EditKey::Home: MoveCaret(0); break;
    case EditKey::End: MoveCaret(static_cast<int>(characters.size())); break;
    case EditKey::Enter: isMultiline ? Insert("\n") : EndEdit(); break;
  }
}

void TextInput::Change(std::u32string newCharacters, int newCaret) {
  const bool isChanged = newCharacters != characters;
  characters = std::move(newCharacters);
  // The characters must be stored first, because the caret is clamped to their new count.
  MoveCaret(newCaret);
  if (!isChanged) return;
  // One dot stands for each character, so caret indices mean the same in the label as in the real
  // text.
  label->SetText(isSecret ? utf8::Encode(std::u32string(characters.size(), U'•')) : GetText());
  if (placeholder) placeholder->SetActive(characters.empty());
  OnChanged.Raise(GetText());
}

void TextInput::MoveCaret(int index) {
  // The arrow keys rely on this clamp when they step past either end.
  caret = std::clamp(index, 0, static_cast<int>(characters.size()));
  caretMovedAt = Time().realNow;
}

}  // namespace velmora

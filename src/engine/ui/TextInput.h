#pragma once

#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"

namespace velmora {

class Text;

/// A text that the player can edit. A tap starts the editing, and a press elsewhere ends it.
class TextInput : public Component, public PointerHandler {
 public:
  Event<const std::string&> OnChanged;
  Event<const std::string&> OnEndEdit;

  std::string GetText() const;
  /// Raises `OnChanged` when that is a change.
  void SetText(std::string_view text);
  bool IsEditing() const { return static_cast<bool>(caretNode); }
  void BeginEdit();
  void EndEdit();

  void Describe(Fields& fields) override;

  /// In characters; 0 is no limit.
  int maxLength = 0;
  /// Whether the enter key breaks the line, rather than ends the editing.
  bool isMultiline = false;
  /// Shows dots in place of the characters.
  bool isSecret = false;

 private:
  void OnDisable() override { EndEdit(); }
  void OnFrame() override;
  void OnPointerClick(const PointerEvent& event) override;

  void Insert(const std::string& typed);
  void HandleKey(EditKey key);
  void Change(std::u32string newCharacters, int newCaret);
  void MoveCaret(int index);

  Ref<Text> label;
  /// Shown while the text is empty.
  Ref<Node> placeholder;

  std::u32string characters;
  int caret = 0;
  Ref<Node> caretNode;
  double caretMovedAt = 0;
};

}  // namespace velmora

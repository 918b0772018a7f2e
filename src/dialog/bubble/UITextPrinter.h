#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Text;

/// A plain typewriter over a list of texts. Each takes the place of the one before.
class UITextPrinter : public Component {
 public:
  void StartPrinting(std::vector<std::string> texts);
  /// Shows the current text whole, as if its last character had just been typed.
  void ForceComplete();
  /// Stops where it is.
  void Clear() { printer.Kill(); }
  void ClearText();

  void Describe(Fields& fields) override;

  /// After the last text.
  Event<> OnComplete;

 private:
  Text& Label();
  void PrintCurrentText();
  void TypeCharacter();
  void EndCurrentText();

  Ref<Text> text;
  std::vector<std::string> fullTexts;
  size_t currentTextIndex = 0;
  /// How many characters of the current text are typed.
  int index = 0;
  Tween printer;
};

}  // namespace velmora

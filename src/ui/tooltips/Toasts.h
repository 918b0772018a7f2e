#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Image;
class Text;

/// Puts `lineCount` - 1 line breaks among the text's words, which are what lies between its spaces: the k-th
/// goes at k times (words / lines) in the list as the earlier ones have left it, so the last line takes what
/// is left over. The words and the breaks are joined with single spaces. A text of fewer words than lines
/// stays as it is.
std::string BreakIntoLines(const std::string& text, int lineCount);

/// A message that is made first and shown later.
class IToolTip : public Component {
 public:
  virtual void Show() = 0;

  /// Set while it holds the spot that it found, from before it fades in: those that come after it keep clear.
  bool hasRoom = false;
};

/// A line of text that rises and fades.
class UIFloatingTooltip : public IToolTip {
 public:
  void Init(std::string text, float duration);
  void Show() override;
  /// Whether it found no clear spot and stands over words where it covers the least, which it does at
  /// once rather than wait: a message has to be read where it is raised. It never lies over a face, a
  /// title, unless the screen holds nothing else, and over the fewest controls.
  bool IsOverWords() const { return isOverWords; }

  void Describe(Fields& fields) override;

 private:
  Routine Appear();
  /// Sizes the text and its bubble to no wider than `maxWidth` on the screen, with the padding.
  void LayOut(float maxWidth);

  Ref<Node> backgroundImage;
  Ref<Text> mainText;
  Vec2 padding;
  float lifeTime = 0;
  bool isOverWords = false;
};

/// An amount with an icon that rises and fades.
class UICashIncomeTooltip : public IToolTip {
 public:
  void Init(std::string text, SpritePtr sprite, float duration);
  void Show() override;

  void Describe(Fields& fields) override;

 private:
  Routine Appear();

  Ref<Node> mainObject;
  Ref<Text> incomeValue;
  Ref<Image> incomeIcon;
  float lifeTime = 0;
};

}  // namespace velmora

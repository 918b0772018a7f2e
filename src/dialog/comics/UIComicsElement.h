#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Graphic;
class Image;
class Text;

enum class ComicsAction { None, Appear, FastAppear, Shake, TextAppear, TextHide, Hide };
enum class ComicsElementType { Image, Bubble };
/// The chapters of a story.
enum class ComicsGroup { NONE, FIRST, SECOND, THIRD };

/// Bit flags.
enum class ComicsControlType {
  /// A tap may start this step, cutting short the one before it.
  BY_TAP = 1,
  /// After its fade and its pause the story moves on by itself.
  BY_TIME = 2
};

/// One step of a comics.
struct ComicsItemInfo {
  void Describe(Fields& fields);
  bool Has(ComicsControlType flag) const { return (int(ControlType) & int(flag)) != 0; }

  ComicsControlType ControlType = ComicsControlType::BY_TAP;
  velmora::ComicsGroup ComicsGroup{};
  ComicsElementType Type{};
  int Order = 0;
  /// The bubble that a tap hides in photo mode.
  Ref<Node> Target;
  Ref<velmora::Image> Image;
  Ref<velmora::Text> Text;
  ComicsAction Action{};
  /// A sprite for the image. For a bubble it names the voice too.
  std::string ResourceKey;
  /// Seconds of the fade, and of the pause after it.
  float Duration = 0;
  float Offset = 0;
};

/// Plays a picture story step by step, or shows it finished as a photo. It lies on the root of the story's
/// template; docs/comics.md has that form.
class UIComicsElement : public Component {
 public:
  /// Plays the chapters up to `group`, hurrying through the earlier ones; `NONE` plays all. At the end the
  /// comics destroys itself and calls back.
  void Init(Callback<> onEnd, ComicsGroup group = ComicsGroup::NONE);
  /// Shows every picture at once. A tap then hides or shows the bubbles.
  void SetForPhoto();

  /// Asks for the next step. Without `forceSkip` it cuts the running one short only for a step by tap.
  void DoAction(bool forceSkip);
  /// Ends the comics now.
  void DoActionAnimationWrapper() { End(); }
  /// Makes every picture transparent.
  void Clear();
  void ShowBubles();

  void Describe(Fields& fields) override;

 private:
  void OnTap();
  void DoAnimate(const ComicsItemInfo& step);
  void StartFade(const ComicsItemInfo& step, Ref<Graphic> element, float from, float to);
  /// Only a step by time gets the action.
  static bool TryAddOnCompleteAction(const ComicsItemInfo& step, const Tween& animation, Callback<> action);
  /// Null when every step has been started.
  const ComicsItemInfo* NextStep() const;
  void ShowTargets();
  void End();

  std::vector<ComicsItemInfo> items;
  Ref<Button> button;

  std::vector<ComicsItemInfo> orderedItems;
  /// How many steps have been started.
  size_t currentActiveItemIndex = 0;
  /// The latest fade or pause. It stays recorded when it has finished.
  std::optional<Tween> currentAnimation;
  Callback<> callback;
  ComicsGroup currentGroup{};
  bool isBublesShowed = false;
};

}  // namespace velmora

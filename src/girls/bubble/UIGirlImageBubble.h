#pragma once

#include <string>
#include <vector>

#include "core/data/DialogRecords.h"
#include "dialog/bubble/PrintingState.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Image;
class Text;

/// Where the bubble stands over each girl's picture on the match screen.
struct GirlImagesSettings {
  struct GirlImageSettings {
    void Describe(Fields& fields);

    int girlId = 0;
    Vec2 bubblePosition;
    /// The bubble points to the left.
    bool isLeft = false;
  };

  /// Null for a girl who has no entry.
  const GirlImageSettings* getByGirlId(int girlId) const {
    return FindBy(settings, &GirlImageSettings::girlId, girlId);
  }

  std::vector<GirlImageSettings> settings;
};

/// What a girl says during a match. It fades in, types the line, holds it the longer the longer it is, and
/// fades out again.
class UIGirlImageBubble : public Component {
 public:
  /// Whether it has finished its line.
  bool isReady() const { return State == PrintingState::Hidden; }
  /// Replaces a line that is still shown.
  void StartPrinting(const GirlImagesSettings::GirlImageSettings& placement, const ReplicInfo& line);
  void ChangeState(PrintingState state);

  void Describe(Fields& fields) override;

  PrintingState State = PrintingState::Showing;

 private:
  void Show();
  void Hide();
  void Clear();
  void FadeTo(float alpha, float seconds);
  void StartTyping();
  void HoldFullText();

  Ref<Text> text;
  Ref<Image> background;
  /// Seconds of fading in and out.
  float delayToStart = 0.2f;
  float delayToComplete = 0.5f;

  std::string replic;
  /// In UTF-16 code units.
  int currentCharIndex = 0;
  Tween textTweener;
  Tween imageTweener;
  /// Leads to the next state. Only one is due at a time.
  Tween nextStep;
};

}  // namespace velmora

#pragma once

#include "core/data/DialogRecords.h"
#include "dialog/bubble/PrintingState.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Image;
class Text;
struct GirlStaticData;

/// A speech bubble. It fades in, types a line, holds it, and then hides or stays. Each tap skips one of those
/// waits. What lies below its background in the template fades and is mirrored along with that.
class UIReplicaElement : public Component {
 public:
  struct Printing {
    /// The fade-in, and the wait before the typing.
    float delayToStart = 0;
    /// The fade-out, and the wait between the end of the hold and `fullCompleteCallback`.
    float delayToComplete = 0;
    Callback<> startTalkingCallback;
    Callback<> completeTalkingCallback;
    Callback<const ReplicInfo&> fullCompleteCallback;
    /// Whether it goes by itself once there has been time to read it, rather than wait for a tap.
    bool needHide = false;
  };

  /// Names the speaker. A bubble without a name label can do without this call.
  void Init(std::shared_ptr<const GirlStaticData> speaker);
  /// Replaces whatever it was doing; the callbacks of an earlier line never come.
  void StartPrinting(ReplicInfo line, Printing options);
  /// Empties it and stops its animations.
  void Clear();
  void ChangeState(PrintingState state);
  void OnButtonClick();

  void Describe(Fields& fields) override;

  PrintingState State = PrintingState::Hidden;

 private:
  void OnCreate() override;
  void EnterShowing();
  void EnterPrinting();
  void EnterFullText();
  void EnterHiding();
  void TypeCharacter();
  void EndHold();
  void Finish();
  void FadeTo(float opacity, float seconds);
  void Mirror(bool isMirrored);

  Ref<Text> text;
  Ref<Image> background;
  Ref<Text> girlName;
  Ref<Button> button;
  /// The hint that a tap goes on.
  Ref<Node> tapableZone;
  bool rotateReplicaBubble = false;

  std::shared_ptr<const GirlStaticData> girl;
  ReplicInfo info;
  Printing printing;
  std::string fullReplic;
  int currentCharIndex = 0;
  /// The line is the player's own.
  bool isMCReplic = false;

  Tween textTweener, imageTweener, girlNameTweener;
  Tween showingDelayedCall, textPrinter, fullTextDelayedCall, completeDelayedCall;
};

}  // namespace velmora

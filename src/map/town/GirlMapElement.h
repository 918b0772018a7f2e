#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "wire/Enums.h"

namespace velmora {

class Button;
class Image;
class SkeletonView;
struct GirlStaticData;

/// Stands its node upright, however its parents are turned.
class RotationCompensator : public Component {
 public:
  void Init();

  Event<> OnRotationComplete;
};

/// A girl's pin on the map: with a heart when she is free, snoring when she sleeps, grey until she is met.
class GirlMapElement : public Component {
 public:
  /// A null girl counts as locked.
  void Init(std::shared_ptr<GirlStaticData> girl, Callback<std::shared_ptr<GirlStaticData>> onTap);
  void EnableIcon();
  velmora::GirlState GirlState() const;

  void Describe(Fields& fields) override;

 private:
  void OnClick();

  Ref<Image> icon;
  Ref<Button> button;
  Ref<SkeletonView> heart;
  Ref<SkeletonView> sleeping;
  Ref<Node> lock;
  Ref<RotationCompensator> compensator;
  /// Strangers stand back, so that the girls who can be visited catch the eye.
  float lockedScale = 1;

  std::shared_ptr<GirlStaticData> info;
  Callback<std::shared_ptr<GirlStaticData>> callback;
};

}  // namespace velmora

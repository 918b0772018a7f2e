#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "wire/Enums.h"

namespace velmora {

class Button;
class GirlMapElement;
class Image;
class LocalizedText;
class Profit;
class SkeletonView;
class Template;
class ZoneData;
struct GirlStaticData;

/// One place on the town map: its name, the girls who are there, its income, and the clouds that cover it
/// until it is unlocked. ZoneUnlocking.cpp has the way from locked to open.
class Zone : public Component {
 public:
  /// Gets the girl whose pin was tapped, or null for a tap on the place itself.
  using TapHandler = Callback<Zone&, std::shared_ptr<GirlStaticData>>;

  void Init(TapHandler onTap, const std::vector<int>& girlIds);
  void Refresh(const std::vector<int>& girlIds);
  /// Restarts the countdown from the zone's record.
  void RefreshTimer();

  /// Asks the server to unlock the zone and clears the clouds. A refusal never calls back.
  void Unlock(Callback<> onOpened);
  void ShowOpenZoneAnimation(Callback<> onComplete);
  /// Makes the highlight pulse for good.
  void StartFlashing();

  void Describe(Fields& fields) override;

  ZoneType Type = ZoneType::None;
  /// Taken anew at each refresh, since every profile replaces the records.
  std::shared_ptr<ZoneData> Data;

 private:
  void ShowGirls(const std::vector<int>& girlIds);
  void OnGirlClick(std::shared_ptr<GirlStaticData> girl);
  void RefreshUnlocked();
  void RefreshLocked();
  void ShowIncome(bool hasButton, bool hasCountdown);
  void FollowProfile();
  void Collect();

  void ShowWarning(bool isShown);
  void OfferUnlockOnce();
  void AcceptUnlockOffer();

  Ref<Button> button;
  Ref<LocalizedText> title;
  /// Behind the title. A locked zone's is dull, so that the open ones catch the eye.
  Ref<Image> plate;
  SpritePtr openPlateSprite;
  SpritePtr lockedPlateSprite;
  Ref<Image> flashImage;
  Ref<SkeletonView> coverSkeletonGraphic;
  Ref<SkeletonView> warningSkeletonGraphic;
  /// Shown while the zone is closed for the time of day.
  Ref<Node> closedSign;
  Ref<Profit> profit;
  Ref<Node> girlRectTransform;
  std::shared_ptr<const Template> girlTemplate;

  TapHandler callback;
  std::vector<Ref<GirlMapElement>> girls;
  bool isAvailableFromStart = false;
  /// From the request to unlock it until the clouds have gone.
  bool isUnlocking = false;
  Tween highlightFlashing;
  Tween delayedCall;
};

}  // namespace velmora

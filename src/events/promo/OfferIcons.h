// The icons of the hub's strip.
#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Button;
class Image;
class UICountdown;
struct EventInfo;
struct PromoInfo;

/// Calls `tick` once a second of real time, also while `owner` is hidden.
Tween EverySecond(const Object& owner, Callback<> tick);

/// What the icons of promotions and of events share: a button with a picture and a countdown.
class UIOfferElement : public Component {
 public:
  /// Takes the picture from the web, for content whose icons are addresses rather than sprite ids. The old
  /// picture stays when that fails.
  Routine DownloadIcon();

  void Describe(Fields& fields) override;

 protected:
  void ShowIcon(const std::string& spriteId);

  Ref<Button> mainButton;
  Ref<UICountdown> timer;

 private:
  Ref<Image> icon;
  Ref<Node> mainTransform;
  std::string iconUrl;
};

/// A running promotion. It tells the server, once, when its time is up.
class UIPromoElement : public UIOfferElement {
 public:
  void Init(std::shared_ptr<PromoInfo> promo, Callback<std::shared_ptr<PromoInfo>> onClick);

 private:
  void OnIconClick() { callback(info); }
  void UpdateTimer();
  void ShowAdsRemovalCaption();

  std::shared_ptr<PromoInfo> info;
  Callback<std::shared_ptr<PromoInfo>> callback;
  bool isRequested = false;
};

/// A timed event. It hides itself when its time is up.
class UIEventElement : public UIOfferElement {
 public:
  void Init(std::shared_ptr<EventInfo> event, Callback<std::shared_ptr<EventInfo>> onClick);

 private:
  void OnIconClick() { callback(info); }
  void UpdateTimer();

  std::shared_ptr<EventInfo> info;
  Callback<std::shared_ptr<EventInfo>> callback;
};

/// Marks the place of a discount in a template.
class UIPromoDiscount : public Component {};

/// Marks the place of a video in a template.
class UIVideo : public Component {};

}  // namespace velmora

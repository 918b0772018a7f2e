#pragma once

#include "core/Areas.h"
#include "map/town/MapGameplayManager.h"
#include "ui/screens/UIBaseController.h"

namespace velmora {

class UIMainMenuWindow;
class Zone;
struct EventInfo;
struct PromoInfo;

/// The hub: the map with the two bars round it. It stays beneath the screens of its tabs, remembers which tab
/// and which map are shown, and answers taps on zones (ZoneTaps.cpp) and on offers (OfferTaps.cpp).
class UIMainMenuController : public UIBaseController {
 public:
  /// Who asked for a promotion's popup.
  enum class PromoOpener { Player, Game };

  /// The hub always comes up on the Map tab, whatever `tab` says.
  void SendData(UIMainMenuButtonType tab, std::optional<velmora::MapType> map = {});
  /// Raises that tab's button and opens nothing.
  void SetMenuButton(UIMainMenuButtonType tab);
  /// Empty while the hub has no window.
  Ref<UIMainMenuWindow> Window() const { return window; }
  /// The theme of the map that is shown.
  void PlayMapMusic() const;

  /// `girl` is the one whose pin was tapped, or null.
  void OnZoneClick(Zone& zone, std::shared_ptr<GirlStaticData> girl);
  VisitGirlPopupType CheckZoneAvaliability(const Zone& zone) const;

  void OnPromoClick(std::shared_ptr<PromoInfo> info) { OpenPromo(std::move(info), PromoOpener::Player); }
  void OpenPromo(std::shared_ptr<PromoInfo> info, PromoOpener opener);
  /// Opens the event's popup, which leads to its quests.
  void OnEventClick(std::shared_ptr<EventInfo> info);

  UIMainMenuButtonType MenuButtonType = UIMainMenuButtonType::Map;
  velmora::MapType MapType = MapType::MainMap;

 private:
  void InitWindow(Node& windowNode) override;
  void OnWindowShowen() override;
  void OnHideWindow() override;
  void OnDestroyWindow() override { window = nullptr; }

  void ShowLockedZone(Zone& zone);
  void WelcomeGirls(const ZoneStaticData& zone);
  void UsePromo(const PromoInfo& info);
  void RefreshMap();

  Ref<UIMainMenuWindow> window;
};

}  // namespace velmora

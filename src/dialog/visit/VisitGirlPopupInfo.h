#pragma once

#include "core/Areas.h"
#include "map/town/MapGameplayManager.h"

namespace velmora {

/// The argument of the visit popup.
struct VisitGirlPopupInfo {
  VisitGirlPopupType Type{};
  std::shared_ptr<velmora::ZoneData> ZoneData;
  /// The ids of the girls who are in the zone.
  std::vector<int> Girls;
  /// The one to show first, or the first that a locked zone brings. May be null.
  std::shared_ptr<GirlStaticData> SelectedGirl;
  UIMainMenuButtonType From = UIMainMenuButtonType::Map;
};

}  // namespace velmora

#pragma once

#include <memory>
#include <string>

#include "engine/base/Callback.h"

namespace velmora {

struct GirlStaticData;

enum class AdsOfferPopupType { RefillGirlEnergy = 0, CalendarReward = 1 };

struct AdsOfferPopupInfo {
  std::string TitleKey;
  AdsOfferPopupType Type{};
  /// The girl who is shown. The calendar may leave that to the popup.
  std::shared_ptr<GirlStaticData> SelectedGirl;
  /// Gets true for the advert's button and false for the plain one. Closing the popup calls nobody.
  Callback<bool> callback;
};

}  // namespace velmora

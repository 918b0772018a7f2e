#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class Text;

/// The puzzle-event points that a purchase earns, shown on the edge of its price.
class UIBerryCountElement : public Component {
 public:
  static constexpr char TEMPLATE[] = "Prefabs/UI/BerryCount";

  enum class BerryPlace {
    SuperDataUnlock = 0,
    BuyTurns = 1,
    BuyEnergy = 2,
    GirlGifts = 3,
    BuyPowerUp = 4,
    GatchaTenTimes = 5,
    GatchaOneTime = 6,
    SkipQuest = 7
  };

  /// Rounds down.
  void SetCount(float count);
  void SetCount(int count);
  /// Moves it to where it stands on that button.
  void SetPlace(BerryPlace place);

  void Describe(Fields& fields) override;

 private:
  Ref<Text> countText;
};

}  // namespace velmora

#pragma once

#include "engine/scene/Component.h"
#include "engine/templates/Template.h"
#include "events/dungeon/DungeonRules.h"

namespace velmora {

class Button;

/// A place on the dungeon event's map. It shows the girls who can still be met there, and opens its levels.
class DungeonEventZone : public Component {
 public:
  /// Without a dungeon event it stays unwired.
  void Init();
  void Refresh();
  void ShowZonePopup();

  void Describe(Fields& fields) override;

  DungeonEventZoneType Type{};

 private:
  void OnZoneClick();
  void ShowGirlRewards();

  Ref<Button> button;
  Ref<Node> lockGO;
  Ref<Node> girlRewardTransform;
  TemplatePtr girlIconTemplate;

  DungeonLevels levels;
};

}  // namespace velmora

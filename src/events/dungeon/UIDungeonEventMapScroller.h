#pragma once

#include "core/data/Maindata.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

class DungeonEventZone;

/// Brings the place of the player's current level into view: slowly when the isle is entered, and at once,
/// with that place's popup, on the way back from a match. It lies on the map's scroll view.
class UIDungeonEventMapScroller : public Component {
 public:
  void Scroll(Callback<> callback = {});

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnMapReturn(MapType map);
  /// Empty when no level is waiting.
  Ref<DungeonEventZone> CurrentZone() const;
  float OffsetOf(const DungeonEventZone& zone) const;

  Ref<Node> scrollViewContent;
  std::vector<Ref<DungeonEventZone>> zones;
  float startingContentOffset = 0;

  Tween scrolling;
};

}  // namespace velmora

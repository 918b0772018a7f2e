#pragma once

#include "core/data/Maindata.h"
#include "ui/screens/UIBaseWindow.h"

namespace velmora {

class DungeonEventZone;
class Image;
class UIMainMenuController;
class Zone;

/// One of the maps that the Map tab can show.
struct MapAssociator {
  MapType Type{};
  Ref<Node> Target;
  /// The tiles of its picture.
  std::vector<Ref<Image>> Images;
  /// What scrolls.
  Ref<Node> Content;
  std::vector<Ref<Zone>> Zones;
  std::vector<Ref<DungeonEventZone>> DungeonZones;

  void Describe(Fields& fields);
};

/// The hub's Map tab. It shows the town or the dungeon event's isle, as the hub's controller says.
class UIMapWindow : public UIBaseWindow {
 public:
  void Init(Ref<UIMainMenuController> hub);
  void Refresh() override;
  void ShowPreviousWindow() override;

  void Describe(Fields& fields) override;

 private:
  std::vector<MapAssociator> maps;
  Ref<UIMainMenuController> controller;
};

}  // namespace velmora

#pragma once

#include <set>

#include "engine/templates/Template.h"
#include "events/dungeon/DungeonRules.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Text;
struct ItemToUnlock;

struct DungeonEventPopupInfo {
  /// Of one zone; at least one.
  DungeonLevels Levels;
};

/// The levels of one place on the isle. A locked one leads on to a panel where its parts are paid for, in
/// items or in crystals. The popup is confirmed when the match's `CurrentDungeonLevel` is to be played.
class UIDungeonEventZonePopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnClick(std::shared_ptr<DungeonEventLevel> level);
  void GenerateItemsToUnlock();
  void UnlockWithItems(std::shared_ptr<ItemToUnlock> part);
  void UnlockWithCrystals(std::shared_ptr<ItemToUnlock> part);
  /// None when the part is paid or being paid, or the event is over.
  std::optional<int> PayablePartId(const ItemToUnlock& part) const;
  void SendUnlock(int partId, bool isForce);

  Ref<Button> closeButton;
  Ref<Text> titleText;
  Ref<Node> mainPanel;
  Ref<Node> infoPanel;
  Ref<Node> dungeonEventLevelsContainer;
  TemplatePtr levelTemplate;
  Ref<Node> itemsToUnlockContainer;
  Ref<Image> photoImage;
  Ref<Node> blurImage;
  Ref<Button> startMatchButton;

  std::shared_ptr<DungeonEventLevel> selectedLevel;
  /// The parts whose unlocking the server has not answered yet.
  std::set<int> pendingParts;
};

}  // namespace velmora

#pragma once

#include <memory>

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Text;
struct DungeonEventInfo;

/// Announces the dungeon event and invites the player in. It opens with the event's shared record.
class UIDungeonEventPopup : public UIBasePopup {
 public:
  void Show() override;
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Button> confirmButton;
  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  Ref<Text> title;

  std::shared_ptr<DungeonEventInfo> info;
};

}  // namespace velmora

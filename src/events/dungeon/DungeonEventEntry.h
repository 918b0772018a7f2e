#pragma once

#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "events/hub/HubFeature.h"

namespace velmora {

class Button;
class LocalizedText;
class UIComicsElement;
class UICountdown;
class UIDungeonEventMapScroller;
struct DungeonEventInfo;

/// The hub's way onto the dungeon event's map and back: the event's button with its timer, the back key, and
/// the return when the event is over. The first time it leads through the intro comics (DungeonIntro.cpp).
class DungeonEventEntry : public HubFeature {
 public:
  /// Announces the event. Its confirmation plays the intro of a ready one, and else switches the map.
  void ShowEventPopup(std::shared_ptr<DungeonEventInfo> event);
  /// To the other of the two maps.
  void ChangeMap(const DungeonEventInfo& event);
  void ShowDungeonEventIntro(std::shared_ptr<DungeonEventInfo> event);

  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void Refresh() override;
  void OnFrame() override;
  void OnBack() override;

  void OnDungeonEventButtonClick();
  void RefreshButton();
  bool IsOnDungeonMap() const;
  void LeaveDungeonMap();

  /// Empty when the comics is missing.
  Ref<UIComicsElement> MakeComics(const std::string& id, int order);
  /// A missing comics counts as played.
  void Play(Ref<UIComicsElement> comics, Callback<> onEnd);
  void StartEvent(std::shared_ptr<DungeonEventInfo> event);

  Ref<Button> dungeonEventButton;
  /// Names the map to which the button leads.
  Ref<LocalizedText> destination;
  Ref<UICountdown> timer;
  Ref<UIDungeonEventMapScroller> mapScroller;

  /// The event that was open last.
  std::shared_ptr<DungeonEventInfo> currentInfo;
  bool isWaitingForBundles = false;
  Ref<UIComicsElement> playingComics;
};

}  // namespace velmora

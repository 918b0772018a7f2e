/*
 * Gathers two kinds of findings from the content: sentences about wrong ids in Problems, and named
 * resources in References, which the caller looks up afterwards. The checks share `place` as their
 * current subject, so At comes before the checks that it describes. CheckSave is called once for
 * each sample save, on the same object.
 */
#pragma once

#include "contentcheck/Inventory.h"
#include "localserver/content/Content.h"
#include "localserver/game/Progress.h"

namespace velmora::contentcheck {

/// A walk through the content. It judges the ids by which the definitions name each other, and collects the
/// resources that they ask for.
class Review {
 public:
  explicit Review(const localserver::Content& content);

  void CheckSave(const std::string& name, const localserver::Progress& progress);

  std::vector<std::string> Problems;
  std::vector<Reference> References;

 private:
  void CheckBasics();
  void CheckZone(const SRIStaticDataZone& zone);
  void CheckGirl(int id, const SRIStaticDataGirl& girl);
  void CheckHerScript(int id, const SRIStaticDataGirl& girl);
  void CheckDialogs();
  void CheckQuests();
  void CheckShop();
  void CheckPrizes();
  void CheckEvents();
  void CheckDungeon(int id, const SRIStaticDataDungeonEvent& dungeon);

  /// Names what the following findings are about.
  void At(std::string_view kind, int id) { place = std::string(kind) + " " + std::to_string(id); }
  void Expect(bool condition, const std::string& problem);
  void Need(Kind kind, std::initializer_list<std::string> names);
  template <class Record>
  void NeedId(const std::optional<IdMap<Record>>& records, const char* kind, int id) {
    // The table must be present, since the optional is dereferenced without a test. A missing item
    // 7 gives "there is no item 7".
    Expect(records->contains(id), "there is no " + std::string(kind) + " " + std::to_string(id));
  }
  void NeedItem(int id) { NeedId(wire.item, "item", id); }
  void NeedGirl(int id) { NeedId(wire.girl, "girl", id); }
  void NeedPhoto(int id) { NeedId(wire.photo, "photo", id); }
  void NeedZone(int id) { NeedId(wire.zone, "zone", id); }
  void NeedScene(const std::string& key);
  void NeedReward(RewardType type, int parameter);

  // Held by reference, so the Content must outlive this object.
  const localserver::Content& content;
  const SRIStaticData& wire;
  // Such as "girl 12"; it stays in force until the next call of At.
  std::string place;
};

}  // namespace velmora::contentcheck

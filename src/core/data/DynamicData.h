#pragma once

#include "core/data/ItemRecords.h"
#include "core/data/Maindata.h"
#include "core/data/Match3Data.h"
#include "core/data/ZoneData.h"

namespace velmora {

/// What the server said when the session was opened.
struct ServerData {
  std::string Token;  ///< The session key that goes with every request.
  std::string Login;
  std::string Password;
  std::string CurrentProfileHash;
  int Id = 0;  ///< The player's id.
  bool IsNewUser = false;
  std::string RefLink;
  std::string countryCode;
};

struct Item {
  std::shared_ptr<ItemStaticData> Info;
  int Count = 0;
};

class DialogData {
 public:
  Event<> OnDialogDataChanged;

  bool IsDialogSuccess() const { return isDialogSuccess; }
  void SetIsDialogSuccess(bool value) {
    isDialogSuccess = value;
    OnDialogDataChanged.Raise();
  }

 private:
  bool isDialogSuccess = false;
};

/// The state of one start-up of the game. A restart replaces it, and so drops everyone's subscriptions.
struct DynamicData {
  velmora::ServerData ServerData;
  /// Never null; every match start puts a new one here.
  std::shared_ptr<velmora::Match3Data> Match3Data = std::make_shared<velmora::Match3Data>();
  Maindata MainData;
  OrderedMap<ZoneType, std::shared_ptr<ZoneData>> ZonesData;
  IdMap<Item> Items;
  /// The messages on the player's phone: copies of their definitions.
  Records<MessageStaticData> Messages;
  RecordMap<PhotoStaticData> Photos;
};

}  // namespace velmora

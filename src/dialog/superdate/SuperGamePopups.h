#pragma once

#include <set>

#include "dialog/superdate/UISuperGameLevel.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

struct PhotoStaticData;

/// What the two super-date popups share: the requirements of one level, and paying them in items or crystals.
/// Their argument is the girl's shared record, and they confirm when the player wants to play an open level.
class UISuperGamePopupBase : public UIBasePopup {
 public:
  void OnSuperGameButtonClick(SuperDateLevel level);

  void Describe(Fields& fields) override;

 protected:
  void OnInit() override;
  std::string Title() const;
  /// Shows the requirements of the selected level.
  void GenerateItemsToUnlock();
  virtual void ShowPhoto(const PhotoStaticData& reward) = 0;
  /// Just before a payment is sent.
  virtual void OnPaying(ItemToUnlock&) {}

  Ref<Text> titleText;
  Ref<Image> photoImage;
  std::shared_ptr<GirlStaticData> girlInfo;
  SuperDateLevel selectedSuperGameLevel;

 private:
  void ShowRows();
  void OnItemUnlockButtonClick(std::shared_ptr<ItemToUnlock> requirement);
  void OnCrystallUnlockButtonClick(std::shared_ptr<ItemToUnlock> requirement);
  bool IsBeingPaid(const ItemToUnlock& requirement) const {
    return itemsBeingPaid.contains(requirement.ItemsId);
  }
  void SendPayment(const std::shared_ptr<ItemToUnlock>& requirement, bool isForce);

  Ref<Button> closeButton, startMatchButton;
  /// The ladder, and the requirements.
  Ref<Node> mainPanel, infoPanel;
  Ref<Node> itemsToUnlockContainer;
  /// The items whose payment awaits its reply. A second tap must not send it again.
  std::set<int> itemsBeingPaid;
};

/// Opens on the ladder of levels. A paid requirement shows as done ahead of the server's reply.
class UISuperGamePopup : public UISuperGamePopupBase {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void GenerateSuperGameItems();
  void ShowPhoto(const PhotoStaticData& reward) override;
  void OnPaying(ItemToUnlock& requirement) override { requirement.Unlocked = true; }

  Ref<Node> levelsContainer;
  Ref<Node> blurImage;
};

/// Opens straight on the requirements of the girl's next level, or of her last when all are done.
class UISuperGamePopupNew : public UISuperGamePopupBase {
  void OnInit() override;
  void ShowPhoto(const PhotoStaticData& reward) override;
};

}  // namespace velmora

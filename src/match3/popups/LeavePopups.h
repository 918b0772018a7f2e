#pragma once

#include "ui/popups/UIBasePopup.h"
#include "wire/Enums.h"

namespace velmora {

class Image;
class LocalizedText;
struct GirlStaticData;

/// Asks whether to leave a match, and keeps the board from taking input meanwhile. Its argument is the girl's
/// shared record.
class UIBaseLeavePopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 protected:
  const std::shared_ptr<GirlStaticData>& Girl() const { return Data<std::shared_ptr<GirlStaticData>>(); }
  void SetUp(OutfitType outfit);
  void OnConfirm() override;
  void OnCancel() override;

 private:
  void SetButtonsCallbacks();

  Ref<Node> visitGirlGirlTransform;
  Ref<LocalizedText> girlName;
  Ref<Button> leaveButton;
  Ref<Button> continueButton;
  Ref<Button> closeButton;
  Ref<Button> shadowButton;
};

/// For a date, which is reported as lost when it is left.
class UILeaveMatchPopup : public UIBaseLeavePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;
  void OnConfirm() override;

  Ref<Image> visitGirlImage;
};

class UILeaveDungeonEventMatchPopup : public UIBaseLeavePopup {
  void OnInit() override { SetUp(OutfitType::Standart); }
};

}  // namespace velmora

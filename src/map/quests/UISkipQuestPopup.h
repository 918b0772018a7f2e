#pragma once

#include <memory>

#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Text;
class UIMultyStateButton;
struct QuestInfo;

/// Names the price of skipping a quest. Takes a `BuyPopupInfo`.
class UISkipQuestPopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Button> closeButton;
  Ref<Button> shadowButton;
  Ref<UIMultyStateButton> buyButton;
  Ref<Text> descriptionText;
  Ref<Text> title;
};

/// Offers to finish an event quest for crystals, and claims it if the player pays. Other quests are ignored.
void OfferQuestSkip(const std::shared_ptr<QuestInfo>& quest);

}  // namespace velmora

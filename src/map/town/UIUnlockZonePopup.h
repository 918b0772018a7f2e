#pragma once

#include "core/data/GirlRecords.h"
#include "core/data/ZoneData.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

class Image;
class Template;
class Text;

struct UnlockZoneData {
  /// May be null.
  std::shared_ptr<GirlStaticData> Girl;
  std::shared_ptr<ZoneData> Zone;
};

/// One condition of a locked zone, in a frame that tells whether it is met.
class UIZoneOpenCoditionElement : public Component {
 public:
  void Init(const ZoneOpenCondition& condition);

  void Describe(Fields& fields) override;

 private:
  Ref<Image> frame;
  Ref<Image> icon;
  Ref<Text> label;
  std::shared_ptr<const Sprite> completeConditionSprite;
  std::shared_ptr<const Sprite> notCompleteConditionSprite;
};

/// A short form of the offer to unlock a zone, with a row for each condition. Takes an `UnlockZoneData`.
class UIUnlockZonePopup : public UIBasePopup {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnInit() override;

  Ref<Text> title;
  Ref<Node> girlArea;
  Ref<Image> girlIcon;
  Ref<Text> description;
  Ref<Node> gatchaDescription;
  Ref<Node> conditions;
  std::shared_ptr<const Template> conditionTemplate;
  Ref<Button> unlockButton;
  Ref<Button> closeButton;
};

}  // namespace velmora

/*
 * Fills the cells that picture prizes and ties a tap on each to a tooltip. Both item cells go
 * through `ShowItem`, which stores the item and sets the icon, count and click handler; the rating
 * cell then adjusts the count, badge and plate on top of that. The order matters, because
 * `ShowItem` turns the count back on each time.
 */
#include "events/rewards/RewardCells.h"

#include "core/data/GirlRecords.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/util/ColorUtil.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

struct CellLook {
  std::string_view Plate;
  std::string_view CountOutline;
  const char* Checkmark;
  float IconAlpha;
};

constexpr CellLook REACHED{"#00bd00", "#073f08", "checkmark_on", 1};
constexpr CellLook OUT_OF_REACH{"#fd0000", "#7f0b0b", "checkmark_off", 0.5f};

}  // namespace

void UIPuzzleEventRewardListItem::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("countText", countText);
  fields.Required("tooltipButton", tooltipButton);
}

void UIPuzzleEventRewardListItem::Init(std::shared_ptr<ItemStaticData> item) {
  ShowItem(item, item ? item->Count : 0);
}

void UIPuzzleEventRewardListItem::ShowItem(std::shared_ptr<ItemStaticData> item, int count) {
  info = std::move(item);
  icon->SetActive(info != nullptr);
  countText->SetActive(info != nullptr);
  // An empty cell keeps its former text, sprite and handler, so `OnItemClick` has to check `info`
  // itself.
  if (!info) return;
  countText->SetText(ToText(count));
  icon->SetSprite(SpriteById(info->IconResourceId));
  tooltipButton->OnClick.Replace(this, &UIPuzzleEventRewardListItem::OnItemClick);
}

void UIPuzzleEventRewardListItem::OnItemClick() {
  if (info) Tooltips().ShowTooltip(ItemTooltipText(*info), tooltipButton->GetNode());
}

void UIPuzzleEventRewardRatingElement::Describe(Fields& fields) {
  UIPuzzleEventRewardListItem::Describe(fields);
  fields.Required("background", background);
  fields.Required("badge", badge);
  fields.Required("badgeText", badgeText);
  fields.Required("checkmark", checkmark);
}

void UIPuzzleEventRewardRatingElement::Init(std::shared_ptr<ItemStaticData> item, int count) {
  ShowItem(std::move(item), count);
  // This must follow `ShowItem`, which shows the count of any item, even a 0.
  if (count == 0) countText->SetActive(false);
  SetReached(true);
  checkmark->SetActive(false);
  badge->SetActive(false);
}

// Silver and Gold items carry a badge in place of their count; items of other ratings show the
// count and no badge. The last comparison needs the values of `RatingType` to rise with the
// league: a Silver item is reached at Silver and at Gold.
void UIPuzzleEventRewardRatingElement::Init(std::shared_ptr<ItemStaticData> item, int count,
                                            RatingType itemRatingType, RatingType currentRating) {
  ShowItem(std::move(item), count);
  const bool isRare = itemRatingType == RatingType::Silver || itemRatingType == RatingType::Gold;
  badge->SetActive(isRare);
  if (isRare) {
    badgeText->SetText(itemRatingType == RatingType::Gold ? "EPIC" : "RARE");
    countText->SetActive(false);
  }
  SetReached(currentRating >= itemRatingType);
}

void UIPuzzleEventRewardRatingElement::SetReached(bool isReached) {
  const CellLook& look = isReached ? REACHED : OUT_OF_REACH;
  background->color = ColorUtil::FromHex(Color::White(), look.Plate);
  countText->outlineColor = countText->shadowColor = ColorUtil::FromHex(Color::White(), look.CountOutline);
  checkmark->SetSprite(SpriteById(look.Checkmark));
  // Only the alpha tells the two states apart here, 1 or 0.5; any other tint on the icon is
  // replaced by white.
  icon->color = Color::White().WithAlpha(look.IconAlpha);
}

void UIPuzzleEventReward::Describe(Fields& fields) {
  fields.Required("rewardIcon", rewardIcon);
  fields.Required("button", button);
}

// The girl must not be null, since her icon is read at once.
void UIPuzzleEventReward::Init(std::shared_ptr<GirlStaticData> girl) {
  girlInfo = std::move(girl);
  rewardIcon->SetSprite(girlInfo->Icon());
  button->OnClick.Replace(this, &UIPuzzleEventReward::OnButtonClick);
}

void UIPuzzleEventReward::OnButtonClick() { Tooltips().ShowTooltip(Locale::Get(girlInfo->Name), GetNode()); }

}  // namespace velmora

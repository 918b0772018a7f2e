/*
 * Shows one reward as an icon with a caption, and names it in a tooltip when tapped. `Init` draws
 * the reward and keeps a copy of it, from which the tap handler works out the name later. Icons
 * and names are looked up in the static data each time, and a failed lookup comes back as null or
 * as no value, which the element turns into a hidden icon or a fallback text.
 */
#include "map/quests/UIQuestRewardElement.h"

#include <ranges>

#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

using namespace StaticConsts;

/// Its first letter is the Cyrillic es, as in the text table.
constexpr char SECRET_REWARD_KEY[] = "\u0441omplete_all_tasks_reward";

// Null for an item without a record and for a type not listed here. A photo without a record still
// gets the ordinary photo icon.
SpritePtr IconOf(const QuestRewardInfo& reward, bool isAlone) {
  const StaticData& data = StaticData::Data();
  switch (reward.Type) {
    case QuestRewardType::SoftCurrency:
      return SpriteById(isAlone ? BUNCH_SOFT_CURRENCY_RES_ID : SOFT_CURRENCY_RES_ID);
    case QuestRewardType::HardCurrency:
      return SpriteById(isAlone ? BUNCH_HARD_CURRENCY_RES_ID : HARD_CURRENCY_RES_ID);
    case QuestRewardType::Item: {
      const auto item = FindById(data.Items, reward.IntParameter);
      return item ? SpriteById(item->IconResourceId) : nullptr;
    }
    case QuestRewardType::Girl: return SpriteById(QUEST_NEW_GIRL_RES_ID);
    case QuestRewardType::Photo: {
      const auto photo = FindById(data.Photos, reward.IntParameter);
      return SpriteById(photo && photo->IsAnimated ? QUEST_OPEN_ANIMATED_PHOTO_ICON_RES_ID
                                                   : QUEST_OPEN_PHOTO_ICON_RES_ID);
    }
    case QuestRewardType::Secret: return SpriteById(QUEST_SECRET_REWARD_ICON_RES_ID);
    default: return nullptr;
  }
}

std::optional<std::string> GirlName(int girlId) {
  const auto girl = FindById(StaticData::Data().Girls, girlId);
  return girl ? std::optional(Locale::Get(girl->Name)) : std::nullopt;
}

std::optional<std::string> PhotoName(int photoId) {
  const auto photo = FindById(StaticData::Data().Photos, photoId);
  if (!photo) return std::nullopt;
  // The search runs from the last message to the first, and a message whose girl has no record is
  // passed over. If messages 2 and 5 both carry the photo, the girl of 5 is named, and the girl of
  // 2 only when the first has no record.
  for (const auto& message : std::views::reverse(StaticData::Data().Messages)) {
    if (message->PhotoId != photoId) continue;
    if (const auto name = GirlName(message->GirlId)) {
      return Locale::Get(photo->IsAnimated ? "animated_photo_for" : "photo_for", *name);
    }
  }
  return std::nullopt;
}

std::optional<std::string> NameOf(const QuestRewardInfo& reward) {
  switch (reward.Type) {
    case QuestRewardType::SoftCurrency: return Locale::Get("currency_item_0");
    case QuestRewardType::HardCurrency: return Locale::Get("currency_item_1");
    case QuestRewardType::Item: {
      const auto item = FindById(StaticData::Data().Items, reward.IntParameter);
      return item ? std::optional(Locale::Get(item->TitleKey)) : std::nullopt;
    }
    case QuestRewardType::Girl: return GirlName(reward.IntParameter);
    case QuestRewardType::Photo: return PhotoName(reward.IntParameter);
    case QuestRewardType::Secret: return Locale::Get(SECRET_REWARD_KEY);
    default: return std::nullopt;
  }
}

}  // namespace

void UIQuestRewardElement::Describe(Fields& fields) {
  fields.Required("icon", icon);
  fields.Required("amount", text);
  fields.Required("tooltipButton", tooltipButton);
}

void UIQuestRewardElement::Init(const QuestRewardInfo& reward, int rewardCount) {
  // The copy lets a later tap name the reward without relying on the caller's list.
  info = reward;
  const auto girlName = reward.Type == QuestRewardType::Girl ? GirlName(reward.IntParameter) : std::nullopt;
  // A girl is captioned with her name; other rewards, and a girl without a record, show the count.
  // The caption is hidden when the count is 0 or less, even if it holds a name.
  SetCheckedText(*text, girlName.value_or(std::to_string(reward.Count)));
  text->SetActive(reward.Count > 0);
  // `Init` runs again when the element is reused, so the handler is replaced rather than added;
  // one tap then gives one call.
  tooltipButton->OnClick.Replace(this, &UIQuestRewardElement::OnItemClick);

  const SpritePtr sprite = IconOf(reward, rewardCount == 1);
  icon->SetSprite(sprite);
  icon->SetActive(sprite != nullptr);
}

void UIQuestRewardElement::OnItemClick() {
  // A reward that can't be named shows the error title. A name that is present but empty shows no
  // tooltip at all.
  const std::string name = NameOf(info).value_or(Locale::Get("error_title"));
  if (!name.empty()) Tooltips().ShowTooltip(name, tooltipButton->GetNode());
}

}  // namespace velmora

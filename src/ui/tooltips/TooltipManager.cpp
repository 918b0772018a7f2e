/*
 * Puts info bubbles and toasts on the screen under this manager's node. A bubble opens at once,
 * while a toast is created unseen and put in a waiting list, from which the frame update starts at
 * most one a frame, spaced by a countdown. Started toasts are also remembered, so that a popup
 * that opens can end them, while those still waiting stay in the list.
 */
#include "ui/tooltips/TooltipManager.h"

#include "core/Areas.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Time.h"
#include "engine/templates/Template.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/UITooltip.h"

namespace velmora {
namespace {

constexpr float TOAST_SECONDS = 3;
/// The next toast starts when the one before has this long left.
constexpr float TOAST_OVERLAP = 1.5f;
constexpr const char* OPEN_SOUND = "cloud_information_open";

std::optional<std::string> GroupText(GatchaRewardType type) {
  switch (type) {
    case GatchaRewardType::Item: return Locale::Get("gatcha_reward_group_item");
    case GatchaRewardType::Girl: return Locale::Get("gatcha_reward_group_girl");
    case GatchaRewardType::Photo: return Locale::Get("gatcha_reward_group_photo");
    case GatchaRewardType::Outfit: return Locale::Get("gatcha_reward_group_outfit");
    case GatchaRewardType::Animation: return Locale::Get("gatcha_reward_group_animated_photo");
  }
  // Reached by a value outside the cases above; the caller passes the empty optional on.
  return std::nullopt;
}

}  // namespace

// The bubble bypasses the waiting list and is not among the shown toasts, so a popup that opens
// does not end it here.
void TooltipManager::ShowTooltip(const std::string& text, const Node& at, const std::string& link,
                                 const std::string& linkText, Callback<> callback) {
  PlaySound(OPEN_SOUND);
  const Ref<UITooltip> bubble = Instantiate<UITooltip>("Prefabs/UI/Tooltips/Tooltip", GetNode());
  bubble->Init(text, at.WorldPosition(), link, linkText, std::move(callback));
  bubble->Show();
}

void TooltipManager::ShowFloatingTooltip(const std::string& text) {
  PlaySound(OPEN_SOUND);
  const auto toast = Instantiate<UIFloatingTooltip>("Prefabs/UI/Tooltips/FloatingTooltip", GetNode());
  toast->GetNode().name = text;
  toast->Init(text, TOAST_SECONDS);
  tooltips.push_back({toast, TOAST_SECONDS});
}

void TooltipManager::ShowIncomeTooltip(const std::string& value, const SpritePtr& sprite) {
  // A loss is shown for crystals alone: "-50" with a sprite of another name, or with none, makes
  // no toast.
  if (value.find('-') != value.npos) {
    const SpritePtr crystals = SpriteById("crystalls");
    if (!sprite || !crystals || sprite->name != crystals->name) return;
  }
  const auto toast = Instantiate<UICashIncomeTooltip>("Prefabs/UI/Tooltips/CashIncomeTooltip", GetNode());
  toast->Init(value, sprite, TOAST_SECONDS);
  tooltips.push_back({toast, TOAST_SECONDS});
}

void TooltipManager::ShowGatchaGroupTooltip(GatchaRewardType type, Vec2 worldPosition) {
  PlaySound(OPEN_SOUND);
  Areas().MainMenu.ShowGatchaGroupTooltip(GetNode(), GroupText(type), type, worldPosition);
}

// Not when it is created: the popups' manager may not be in the scene yet.
void TooltipManager::OnStart() {
  Popups().OnPopupShown.Add(this, [this](UIBasePopup&) { EndShownToasts(); });
}

void TooltipManager::OnFrame() {
  // With 3 seconds a toast and an overlap of 1.5, a waiting toast starts about 1.5 seconds after
  // the last.
  if (currentTooltip.Duration <= TOAST_OVERLAP && !tooltips.empty()) {
    // Taken from the back, so the newest goes first: of A, B and C raised together, C leads.
    currentTooltip = tooltips.back();
    tooltips.pop_back();
    currentTooltip.Tooltip->Show();
    // Toasts destroy themselves when they end, which leaves empty references here.
    std::erase_if(shown, [](const Ref<IToolTip>& toast) { return !toast; });
    shown.push_back(currentTooltip.Tooltip);
  }
  currentTooltip.Duration -= Time().delta;
}

void TooltipManager::EndShownToasts() {
  for (const Ref<IToolTip>& toast : std::exchange(shown, {})) {
    if (toast) toast->GetNode().Destroy();
  }
  // What waits may follow at once, over the popup.
  currentTooltip.Duration = 0;
}

}  // namespace velmora

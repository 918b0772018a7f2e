#pragma once

#include "engine/base/Callback.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Singleton.h"
#include "wire/Enums.h"

namespace velmora {

class IToolTip;

/// Short messages over every screen. An info bubble opens at once and stays until it is tapped away. Toasts
/// rise and fade by themselves, one after another, the newest first.
class TooltipManager : public Singleton<TooltipManager> {
 public:
  /// A bubble at a node. `linkText` is a text key; without one the link itself is shown.
  void ShowTooltip(const std::string& text, const Node& at, const std::string& link = {},
                   const std::string& linkText = {}, Callback<> callback = {});
  void ShowFloatingTooltip(const std::string& text);
  /// An amount with its icon. Of negative amounts only crystals are shown.
  void ShowIncomeTooltip(const std::string& value, const SpritePtr& sprite);
  void ShowGatchaGroupTooltip(GatchaRewardType type, Vec2 worldPosition);

 private:
  struct TooltipWrapper {
    Ref<IToolTip> Tooltip;
    /// Seconds that it has left.
    float Duration = 0;
  };

  void OnStart() override;
  void OnFrame() override;
  /// A toast belongs to what was in front when it rose, and ends when a popup comes in front of it.
  void EndShownToasts();

  std::vector<TooltipWrapper> tooltips;
  TooltipWrapper currentTooltip;
  /// Those that have begun to show, of which some may have ended by themselves.
  std::vector<Ref<IToolTip>> shown;
};

/// Short for `TooltipManager::Instance()`.
inline TooltipManager& Tooltips() { return TooltipManager::Instance(); }

}  // namespace velmora

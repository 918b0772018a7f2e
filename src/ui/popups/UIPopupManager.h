#pragma once

#include "engine/scene/Singleton.h"
#include "ui/popups/UIBasePopup.h"

namespace velmora {

/// The queue of open popups. Only the heaviest is shown; the others wait hidden until it closes.
class UIPopupManager : public Singleton<UIPopupManager> {
 public:
  /// A popup of this order lies above the input blocker.
  static constexpr int ABOVE_BLOCKER_ORDER = 1000;

  /// Empties the queue; with `force` it destroys what was in it.
  void Init(bool force);

  /// Opens a popup behind those of the same or a higher weight. Gives none, and logs why, when it cannot be
  /// made.
  Ref<UIBasePopup> ShowPopup(UIpopupType type, std::any data = {}, int weight = 1,
                             PopupCallback confirmCallback = {}, PopupCallback cancelCallback = {},
                             std::optional<int> order = {});
  /// Closes every popup, with no callbacks and no sound.
  void HideAll();

  /// 0 when none is open.
  int MaxPopupWeight() const;
  /// Whether the popup that is shown is of this kind.
  bool IsCurrentPopup(UIpopupType popupType) const;
  /// The one that is shown, if any.
  Ref<UIBasePopup> CurrentPopup() const;

  void Describe(Fields& fields) override;

  /// Raised when a popup comes to the front: one just opened, or one that another had hidden until now.
  Event<UIBasePopup&> OnPopupShown;

 private:
  friend class UIBasePopup;
  void RemovePopup(UIBasePopup& popup);
  void UpdatePopups();

  /// The parent of every popup; active while one is open.
  Ref<Node> container;
  /// The heaviest first.
  std::vector<Ref<UIBasePopup>> currentPopups;
  /// The one that was shown last.
  Ref<UIBasePopup> front;
};

/// Short for `UIPopupManager::Instance()`.
inline UIPopupManager& Popups() { return UIPopupManager::Instance(); }

}  // namespace velmora

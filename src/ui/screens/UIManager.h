#pragma once

#include <typeinfo>
#include <utility>

#include "engine/base/Event.h"
#include "engine/scene/Singleton.h"
#include "ui/screens/UIBaseController.h"

namespace velmora {

class Template;
class UIPopupManager;

/// Opens, refreshes and closes every screen by the type of its controller. It also serves the back key and
/// shows the input blocker and the server spinner. It lies on the root of the interface, which
/// `CreateInterface` makes.
class UIManager : public Singleton<UIManager> {
 public:
  /// Makes the controllers. With `force` it throws the old ones away, along with their windows and all
  /// popups.
  void Init(bool force);

  /// The arguments, if there are any, go to the controller's `SendData` first.
  template <class T, class... Args>
  void ShowWindow(Args&&... args) {
    if constexpr (sizeof...(args) > 0) SendData<T>(std::forward<Args>(args)...);
    Show(typeid(T));
  }
  template <class T>
  void HideWindow() {
    Hide(typeid(T));
  }
  template <class T, class... Args>
  void RefreshWindow(Args&&... args) {
    if constexpr (sizeof...(args) > 0) SendData<T>(std::forward<Args>(args)...);
    if (T* controller = GetController<T>()) controller->RefreshWindow();
  }
  template <class T, class... Args>
  void SendData(Args&&... args) {
    if (T* controller = GetController<T>()) controller->SendData(std::forward<Args>(args)...);
  }

  /// Null when no such controller is registered.
  template <class T>
  T* GetController() const {
    return static_cast<T*>(Find(typeid(T)));
  }
  template <class T>
  bool ContainsController() const {
    return Find(typeid(T)) != nullptr;
  }
  /// Whether it is the current main screen or among the additional ones. `IsShow` says whether it is to be
  /// seen.
  template <class T>
  bool IsControllerActive() const {
    for (const Ref<UIBaseController>& controller : currentAdditionalControllers) {
      if (controller.As<T>()) return true;
    }
    return static_cast<bool>(currentMainController.As<T>());
  }

  /// Leaves whatever is shown for the map tab of the main menu.
  void ShowMainWindow();
  void HideAllWindows();
  /// Hides the current main screen, whichever it is, and leaves the additional ones.
  void HideMainScreen();
  /// Refreshes the main screen and the additional ones.
  void Refresh();

  /// Shows or hides the input blocker, which stops the back key too.
  void LockUI(bool isLocked);
  bool IsLocked() const { return lockedSprite->IsActive(); }

  /// Shows or hides the spinner.
  void OnServerRequest() { serverWaiting->SetActive(true); }
  void OnServerResponse() { serverWaiting->SetActive(false); }

  /// A point of the world in canvas units from the middle of the screen.
  Vec2 WorldToScreenPoint(Vec2 worldPoint) const;

  void Describe(Fields& fields) override;

  BackStack WindowsAndPopups;
  Ref<UIPopupManager> PopupManager;
  Event<UIBaseController&> OnWindowShow;
  Event<UIBaseController&> OnWindowHide;

 private:
  void OnFrame() override;
  void FollowSafeArea();
  UIBaseController* Find(const std::type_info& type) const;
  UIBaseController* Require(const std::type_info& type) const;
  void Show(const std::type_info& type);
  void Hide(const std::type_info& type);
  /// Whether the window is made and shown without an exception, its own or one in a callback that it ran.
  static bool OpenWindow(UIBaseController& controller);
  void RecoverFrom(UIBaseController& failed, const Ref<UIBaseController>& previous);

  std::shared_ptr<const Template> ControllersPrefab;
  Ref<Node> serverWaiting;
  Ref<Node> lockedSprite;
  /// The parent of the controllers and of every window.
  Ref<Node> safeAreaRect;

  Rect lastSafeArea;
  std::vector<Ref<UIBaseController>> controllers;
  std::vector<Ref<UIBaseController>> currentAdditionalControllers;
  Ref<UIBaseController> currentMainController;
  bool isInited = false;
  /// While a failed screen is replaced, so that a screen that fails in its place does not lead round again.
  bool isRecovering = false;
  /// The screen that failed last and the one that was brought back in its place, until another screen opens.
  /// Should the same failure come from there again, the map comes instead.
  std::pair<Ref<UIBaseController>, Ref<UIBaseController>> lastFailure;
};

}  // namespace velmora

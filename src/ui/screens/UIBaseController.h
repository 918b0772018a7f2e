#pragma once

#include <string>

#include "ui/screens/UIBaseWindow.h"

namespace velmora {

enum class UIWindowType {
  /// Takes the place of the current main screen.
  Main,
  /// Is shown along with it.
  Additional
};

/// The part of a screen that lives for the whole run. It makes its window at the first show, and keeps a
/// hidden one for a while in case the player comes back.
///
/// A screen that takes arguments declares `SendData` with those; `UIManager` hands them over before the show.
class UIBaseController : public Component {
 public:
  void Init(Node& parent);
  /// False when its window could not be made; a hook that leaves the screen again is no failure.
  bool ShowWindow();
  void HideWindow();
  /// Takes a window whose opening went wrong off the back stack and destroys it, whatever state it is in.
  void DiscardWindow();
  void RefreshWindow();
  virtual bool IsShow() const;

  void Describe(Fields& fields) override;

  UIWindowType Type = UIWindowType::Main;

 protected:
  virtual void OnInit() {}
  /// Once for each window that is made.
  virtual void InitWindow(Node& windowNode) = 0;
  /// At the start of every show. An override calls this one first: it puts the window on the back stack.
  virtual void OnStartShowWindow();
  /// When the window is active, before its `Refresh`.
  virtual void OnWindowShowen() {}
  /// At the start of every hide. An override calls this one first: it takes the window off the back stack.
  virtual void OnHideWindow();
  virtual void OnDestroyWindow() {}

 private:
  /// Seconds that a hidden window is kept.
  static constexpr float DESTROY_TIMEOUT = 15;

  Routine StartWindowDestroyTimeout();
  void DestroyWindow();

  std::string windowPrefabPath;
  /// Destroys the window as soon as it is hidden.
  bool removeWindow = false;
  Ref<Node> parentTransform;
  Ref<UIBaseWindow> windowInstance;
  RoutineHandle timeoutRoutine;
};

}  // namespace velmora

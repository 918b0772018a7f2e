#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace velmora {

class Button;
class UIManager;

/// A window or popup that the back key can close.
class IClosable : public Component {
 public:
  virtual void Close() = 0;
};

/// Something smaller that lies over a window, such as a bubble: while it is shown, the back key closes it
/// before anything beneath. It taps its `CloseButton`, so that whatever waits for the bubble to close hears
/// of it, or destroys its node when it has none.
class ClosedByBack final : public IClosable {
 public:
  void Describe(Fields& fields) override;
  void Close() override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<Button> closeButton;
  Ref<UIManager> manager;
};

/// The open windows and popups, in the order in which the back key closes them.
class BackStack {
 public:
  /// Puts the entry on top, also when it was further down.
  void Push(IClosable& entry);
  void Remove(const IClosable& entry);

  /// Asks the top entry to close; it leaves the stack by doing so. One that no longer exists is only dropped.
  void CloseTop();

 private:
  std::vector<Ref<IClosable>> entries;
};

}  // namespace velmora

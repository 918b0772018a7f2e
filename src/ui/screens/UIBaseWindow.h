#pragma once

#include "ui/screens/BackStack.h"

namespace velmora {

/// What a screen shows. Its controller makes it from a template, hides it and destroys it.
class UIBaseWindow : public IClosable {
 public:
  void Close() final { ShowPreviousWindow(); }

  /// Leaves the screen; the back key does this.
  virtual void ShowPreviousWindow() = 0;
  /// Redraws from the data model.
  virtual void Refresh() = 0;
};

}  // namespace velmora

#pragma once

#include <vector>

#include "engine/base/Callback.h"
#include "events/crosspromo/Observer.h"

namespace velmora {

class DragableItem;

/// A target that takes certain items when they are dropped near it. A right one shows its picture then, and
/// may be hidden before.
class MagnetPoint : public IObserver {
 public:
  struct CallbackData {
    Ref<DragableItem> Item;
    Ref<MagnetPoint> Point;
  };
  using DropCallback = Callback<const CallbackData&>;

  void Initialize(DropCallback onCorrect, DropCallback onIncorrect);
  void Update(IObservable& changed) override;
  void AppearLinkedItem();
  bool IsCorrect() const { return correctPoint; }

  void Describe(Fields& fields) override;

 private:
  bool correctPoint = false;
  /// In world units.
  float minDistanceToApply = 2;
  std::vector<Ref<DragableItem>> items;

  DropCallback correctCallback;
  DropCallback incorrectCallback;
};

}  // namespace velmora

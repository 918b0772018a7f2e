#pragma once

#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/tween/Tween.h"
#include "events/crosspromo/Observer.h"

namespace velmora {

/// A thing that the player drags out of its slot, to the left. Its observers hear of each drop; one that is
/// let go too near the slot slides back instead.
class DragableItem : public IObservable, public PointerHandler {
 public:
  bool AddObserver(IObserver& observer) override;
  bool RemoveObserver(IObserver& observer) override;
  void NotifyObservers() override;

  /// Whether it reacts to drags.
  bool HandleInput = true;

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void ScaleTo(float scale);

  std::vector<Ref<IObserver>> observers;
  Tween scaling;
};

}  // namespace velmora

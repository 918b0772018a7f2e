/*
 * Keeps two optional views of a flag in step with it; `SetOn` switches the nodes before it raises
 * `OnChanged`, while loading shows the state silently.
 */
#include "engine/ui/Toggle.h"

#include "engine/templates/Fields.h"

namespace velmora {

void Toggle::Describe(Fields& fields) {
  Button::Describe(fields);
  fields.Required("on", on);
  fields.Optional("off", off);
  fields.Optional("isOn", isOn);
  ShowState();
}

void Toggle::SetOn(bool value) {
  if (std::exchange(isOn, value) == value) return;
  ShowState();
  OnChanged.Raise(value);
}

void Toggle::ShowState() {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

}  // namespace velmora

/*
 * Shows a tab in one of three looks and hands the tab itself to its click handler, so that one
 * handler can serve several tabs. Standard exceptions during setup or a change of state are logged
 * as warnings and do not reach the caller.
 */
#include "ui/widgets/UIMenuButton.h"

#include "core/log/MainLogger.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"

namespace velmora {

void UIMenuButton::Describe(Fields& fields) {
  fields.Required("type", Type);
  if (!fields.Optional("button", button)) button = GetNode().Get<Button>();
  fields.Optional("selected", selectedTransform);
  fields.Optional("notSelected", notSelectedTransform);
  fields.Optional("disabled", disabledTransform);
  fields.Optional("activeSortingOrder", activeSortingOrder);
  fields.Optional("inactiveSortingOrder", inactiveSortingOrder);
}

void UIMenuButton::Init(Callback<UIMenuButton&> onClick) try {
  button->OnClick.Clear();
  button->OnClick.Add(this, [this, onClick] { onClick(*this); });
} catch (const std::exception& error) {
  MainLogger::LogFormat(LogErrorType::Warning, "Exception in UIMenuButton.Init(), message = {0}",
                        error.what());
}

bool UIMenuButton::SetStateByType(MenuButtonType type) {
  SetState(type == Type ? MenuButtonState::Selected : MenuButtonState::NotSelected);
  // The answer compares types only: it is true for a matching tab even when SetState left a button
  // that is not interactable as it was.
  return type == Type;
}

void UIMenuButton::SetState(MenuButtonState state, bool isForce) try {
  if (!button->IsInteractable() && !isForce) return;
  State = state;
  GetNode().sortingOrder = state == MenuButtonState::Selected ? activeSortingOrder : inactiveSortingOrder;
  // The three conditions exclude each other, so each state turns on its own look and turns off the
  // other two. Looks that the template leaves out are skipped.
  if (selectedTransform) selectedTransform->SetActive(state == MenuButtonState::Selected);
  if (notSelectedTransform) notSelectedTransform->SetActive(state == MenuButtonState::NotSelected);
  if (disabledTransform) disabledTransform->SetActive(state == MenuButtonState::Inactive);
  button->SetEnabled(state != MenuButtonState::Inactive);
} catch (const std::exception& error) {
  MainLogger::LogFormat(LogErrorType::Warning, "Exception in UIMenuButton.SetState(), message = {0}",
                        error.what());
}

}  // namespace velmora

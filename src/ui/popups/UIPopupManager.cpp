/*
 * Keeps the open popups sorted by weight and shows the first. ShowPopup creates a popup,
 * initialises it and inserts it; RemovePopup dooms one. Both finish in UpdatePopups, which drops
 * dead entries, switches the container and calls Show or Hide on the rest.
 */
#include "ui/popups/UIPopupManager.h"

#include "core/log/MainLogger.h"
#include "core/sound/SoundManager.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void UIPopupManager::Describe(Fields& fields) { fields.Required("container", container); }

void UIPopupManager::Init(bool force) {
  if (force) HideAll();
  currentPopups.clear();
}

Ref<UIBasePopup> UIPopupManager::ShowPopup(UIpopupType type, std::any data, int weight,
                                           PopupCallback confirmCallback, PopupCallback cancelCallback,
                                           std::optional<int> order) {
  PlaySound("window_appearance");
  const std::string path = Format("Prefabs/Popups/{0}", EnumName(type));
  // Activated before the popup is made, because OnInit counts on running in an active popup. The
  // failure path below sets it back.
  container->SetActive(true);
  const Ref<UIBasePopup> popup = TemplateExists(path) ? Instantiate<UIBasePopup>(path, *container) : nullptr;
  if (!popup) {
    MainLogger::LogFormat(LogErrorType::CriticalError, "Can't find {0} popup", EnumName(type));
    container->SetActive(!currentPopups.empty());
    return {};
  }

  try {
    popup->Init(weight, std::move(data), std::move(confirmCallback), std::move(cancelCallback), type, order);
  } catch (...) {
    ReportException();
    popup->GetNode().Destroy();
  }
  // One that failed, or that closed itself at once, never joins the queue.
  const bool isOpen = !popup->GetNode().IsDoomed();
  if (isOpen) {
    // Finds the first lighter popup. With weights 5, 3, 1 in the queue, a new 3 goes before the 1;
    // when none is lighter, it goes to the end.
    const auto lighter =
        std::ranges::find_if(currentPopups, [&](const auto& open) { return open && open->Weight < weight; });
    currentPopups.insert(lighter, popup);
  }
  UpdatePopups();
  return isOpen ? popup : nullptr;
}

void UIPopupManager::RemovePopup(UIBasePopup& popup) {
  UIManager::Instance().WindowsAndPopups.Remove(popup);
  PlaySound("window_close");
  popup.GetNode().Destroy();
  // A doomed node can still be there for a moment, and must not take another tap.
  popup.GetNode().ignoresPointer = true;
  UpdatePopups();
}

void UIPopupManager::UpdatePopups() {
  std::erase_if(currentPopups,
                [](const Ref<UIBasePopup>& popup) { return !popup || popup->GetNode().IsDoomed(); });
  container->SetActive(!currentPopups.empty());
  // A show may itself open or close popups.
  for (const Ref<UIBasePopup>& popup : std::vector(currentPopups)) {
    // The loop runs over a copy, in which a popup closed by an earlier Show is still listed.
    if (popup->GetNode().IsDoomed()) continue;
    popup == CurrentPopup() ? popup->Show() : popup->Hide();
  }
  // An update that leaves the same popup in front raises nothing. The new front is stored before
  // the event, so a listener that changes the queue does not cause a second one for it.
  if (const Ref<UIBasePopup> shown = CurrentPopup(); shown && shown != front) {
    front = shown;
    OnPopupShown.Raise(*shown);
  }
}

void UIPopupManager::HideAll() {
  // The queue is emptied before the first popup is destroyed, so it already reads as empty during
  // the loop.
  for (const Ref<UIBasePopup>& popup : std::exchange(currentPopups, {})) {
    if (!popup) continue;
    UIManager::Instance().WindowsAndPopups.Remove(*popup);
    popup->GetNode().Destroy();
    popup->GetNode().ignoresPointer = true;
  }
  container->SetActive(false);
}

Ref<UIBasePopup> UIPopupManager::CurrentPopup() const {
  return currentPopups.empty() ? nullptr : currentPopups.front();
}

// The queue is sorted, so its front carries the highest weight.
int UIPopupManager::MaxPopupWeight() const { return CurrentPopup() ? CurrentPopup()->Weight : 0; }

bool UIPopupManager::IsCurrentPopup(UIpopupType popupType) const {
  return CurrentPopup() && CurrentPopup()->PopupType == popupType;
}

}  // namespace velmora

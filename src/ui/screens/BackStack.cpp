/*
 * Keeps what the back key can close, last pushed on top, and lets a ClosedByBack join while it is
 * enabled.
 */
#include "ui/screens/BackStack.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "ui/screens/UIManager.h"

namespace velmora {

void BackStack::Push(IClosable& entry) {
  Remove(entry);
  entries.push_back(entry);
}

void BackStack::Remove(const IClosable& entry) {
  // Also sweeps out entries whose object is gone.
  std::erase_if(entries, [&](const Ref<IClosable>& held) { return !held || held == &entry; });
}

void BackStack::CloseTop() {
  if (entries.empty()) return;
  if (const Ref<IClosable> top = entries.back()) {
    top->Close();
  } else {
    entries.pop_back();
  }
}

void ClosedByBack::Describe(Fields& fields) { fields.Optional("closeButton", closeButton); }

void ClosedByBack::Close() {
  // A button that does not respond cannot be tapped, so the node is destroyed instead.
  if (closeButton && closeButton->Responds()) return closeButton->Click();
  GetNode().Destroy();
}

void ClosedByBack::OnEnable() {
  // Kept for OnDisable, which must not ask for the instance again.
  manager = &UIManager::Instance();
  manager->WindowsAndPopups.Push(*this);
}

void ClosedByBack::OnDisable() {
  // When the game ends, the manager may have gone first.
  if (manager) manager->WindowsAndPopups.Remove(*this);
}

}  // namespace velmora

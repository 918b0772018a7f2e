#include "ui/screens/BackStack.h"

namespace velmora {

void BackStack::Push(IClosable& entry) {
  Remove(entry);
  entries.push_back(entry);
}

void BackStack::Remove(const IClosable& entry) {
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

}  // namespace velmora

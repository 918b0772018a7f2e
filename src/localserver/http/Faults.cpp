/*
 * Keeps the faults in order of arrival under one mutex; a request takes the earliest that matches
 * its route, and a delay waits on the condition variable.
 */
#include "localserver/http/Faults.h"

namespace velmora::localserver {

void Faults::Add(Fault fault) {
  const std::lock_guard lock(mutex);
  if (fault.Times != 0) waiting.push_back(std::move(fault));
}

void Faults::Clear() {
  const std::lock_guard lock(mutex);
  waiting.clear();
  ++clearings;
  cleared.notify_all();
}

std::optional<FaultKind> Faults::Strike(const std::string& route) {
  std::unique_lock lock(mutex);
  const auto found = std::ranges::find_if(
      waiting, [&](const Fault& fault) { return fault.Route.empty() || fault.Route == route; });
  if (found == waiting.end()) return std::nullopt;
  // Copied because the erase, or another thread during the wait, can invalidate `found`.
  const Fault fault = *found;
  if (found->Times != Fault::ALWAYS && --found->Times == 0) waiting.erase(found);
  if (fault.Kind == FaultKind::Delay) {
    // The wait releases the mutex, and comparing counts ignores spurious wakeups.
    cleared.wait_for(lock, fault.Duration, [this, before = clearings] { return clearings != before; });
  }
  return fault.Kind;
}

}  // namespace velmora::localserver

#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Routine.h"

namespace velmora {

class Component;

/// Owns the running routines and resumes each when its wait is over, in the order they were started.
class Scheduler {
 public:
  /// Runs the routine's first step at once.
  RoutineHandle Start(Component& host, Routine routine);
  void StopAllOf(const Component& host);

  void ResumeDue();
  void ResumeAtEndOfFrame();
  /// Frees the routines that have ended or were stopped.
  void Sweep();

 private:
  std::vector<std::shared_ptr<RoutineTask>> tasks;
};

}  // namespace velmora

#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Routine.h"

namespace velmora {

class Fields;
class Node;

/// A piece of behaviour or look on a node. The node owns it; everyone else holds a `Ref`.
class Component : public Object {
 public:
  Node& GetNode() const { return *node; }

  /// Short for the same calls on its node.
  void SetActive(bool active);
  bool IsActive() const;

  /// A disabled component gets no frames and is not drawn; its routines go on.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return isEnabled; }
  /// Enabled, on a node that is active along with all above it.
  bool IsLive() const { return isLive; }

  /// Takes this component, not its node, away at the end of the frame.
  void RemoveFromNode();

  /// Runs the routine's first step now. It stops for good when the node is deactivated or destroyed, and does
  /// not start at all on an inactive node.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Names the fields that a template can set.
  virtual void Describe(Fields&) {}

 protected:
  /// Once, when the node is first active. The components below it have had theirs.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before its first frame.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only for a component that has had `OnCreate`.
  virtual void OnDestroy() {}

  virtual void OnFocus(bool /*hasFocus*/) {}
  virtual void OnPause(bool /*isPaused*/) {}
  /// While everything else still lives.
  virtual void OnQuit() {}

 private:
  friend class Node;
  friend class Scene;

  /// Every frame while it is live. A component that does not override this costs nothing.
  virtual void OnFrame() { wantsFrames = false; }

  void Create();
  /// Calls `OnEnable` or `OnDisable` when being live has changed.
  void UpdateLive();
  void End();

  Node* node = nullptr;
  bool isEnabled = true;
  bool isCreated = false;
  bool isLive = false;
  bool isStarted = false;
  bool isEnded = false;
  bool isListedForFrames = false;
  bool wantsFrames = true;
  bool hasRoutines = false;
};

}  // namespace velmora

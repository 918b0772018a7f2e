#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// The tree of all nodes. Its root is the world; the canvas is the child that covers the screen, in canvas
/// units.
class Scene {
 public:
  Scene();

  static Scene& Current();

  Node& Root() { return *root; }
  Node& Canvas() { return *canvas; }

  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool isPaused);

 private:
  friend class Component;
  friend class Engine;
  friend class Node;

  void RunFrameHooks();
  /// Gives how many components it has freed.
  std::size_t DestroyDoomed();
  /// Gives the quit hook to all, then ends and frees them.
  void Shutdown();
  template <class Hook>
  void NotifyAll(Hook hook);

  std::unique_ptr<Node> root;
  Node* canvas;
  std::vector<Ref<Component>> framed;
  std::vector<Ref<Node>> doomedNodes;
  std::vector<Ref<Component>> doomedComponents;
};

}  // namespace velmora

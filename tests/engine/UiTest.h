#pragma once

#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace velmora {

/// A test that builds its scene from XML written in place.
class UiTest : public EngineTest {
 protected:
  static void Define(const std::string& path, std::string_view xml) {
    Service<TemplateLibrary>().Define(path, xml);
  }

  /// Builds it on the canvas, as the file "Test1", "Test2" and so on, and waits as long as its new buttons
  /// hold off taps.
  Ref<Node> Build(std::string_view xml) {
    const std::string path = "Test" + std::to_string(++fileCount);
    Define(path, xml);
    const Ref<Node> root = Instantiate(path, Canvas());
    driver.Wait(Button::APPEARING_SECONDS);
    return root;
  }

  static Node& Named(std::string_view name) { return *Canvas().Find(name); }
  template <class T>
  static T& Named(std::string_view name) {
    return *Ref<T>(Named(name).Get<T>());
  }
  static Vec2 Center(std::string_view name) { return Driver::CenterOf(Named(name)); }

  /// "left top width height" within its parent, from the top left.
  static std::string Box(std::string_view name) {
    const Node& node = Named(name);
    const Rect parent = node.Parent()->LocalRect();
    const Vec2 corner = node.LocalPosition() + node.LocalRect().At({0, 1});
    return Format("{0:D} {1:D} {2:D} {3:D}", corner.x - parent.min.x, parent.max.y - corner.y, node.Size().x,
                  node.Size().y);
  }

 private:
  int fileCount = 0;
};

}  // namespace velmora

#include "engine/ui/KeptClear.h"

#include "engine/draw/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"

namespace velmora {
namespace {

/// Below this it is still fading in, or nearly gone.
constexpr float FAINT = 0.1f;

}  // namespace

void KeptClear::Describe(Fields& fields) {
  fields.Optional("from", from);
  fields.Optional("to", to);
}

Rect KeptClear::WorldBounds() const {
  const Node& node = GetNode();
  if (!IsLive() || node.IsDoomed()) return {};
  float opacity = 1;
  for (const Node* above = &node; above; above = above->Parent()) opacity *= above->opacity;
  if (const Graphic* graphic = node.Get<Graphic>()) opacity *= graphic->IsLive() ? graphic->color.a : 0;
  if (opacity < FAINT) return {};
  const Rect own = node.LocalRect();
  return node.ToWorld().Bounds({own.At(from), own.At(to)});
}

std::vector<std::pair<const Node*, Rect>> KeptClear::AllInView() {
  std::vector<std::pair<const Node*, Rect>> parts;
  for (const Ref<KeptClear>& part : Scene::Current().Root().GetAllBelow<KeptClear>()) {
    if (const Rect bounds = part->WorldBounds(); !bounds.IsEmpty())
      parts.emplace_back(&part->GetNode(), bounds);
  }
  return parts;
}

}  // namespace velmora

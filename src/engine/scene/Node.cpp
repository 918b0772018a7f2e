/*
 * Keeps the tree of nodes: who owns whom, in what order, and what is active. Nodes and components
 * that come, go or move raise the tree revision and mark the layout. Changes of activity go
 * through UpdateActivity, which spreads the flags before it runs hooks. Destroying only queues a
 * node, which the scene detaches and frees later.
 */
#include "engine/scene/Node.h"

#include <atomic>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

std::atomic<std::uint64_t> treeRevision;

// Relaxed order keeps the count itself atomic but orders no other memory, so a new value does not
// prove to another thread that it sees the change.
void ReviseTree() { treeRevision.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

SortingOrder& SortingOrder::operator=(std::optional<int> value) {
  order = value;
  ReviseTree();
  return *this;
}

std::uint64_t Node::TreeRevision() { return treeRevision.load(std::memory_order_relaxed); }

Node::~Node() { ReviseTree(); }

Node& Node::AddChild(std::string childName, bool active) {
  Node& child = *children.emplace_back(new Node);
  child.name = std::move(childName);
  child.parent = this;
  child.isActive = active;
  // Set directly, without UpdateActivity, because a new node has no components whose hooks would
  // have to run.
  child.isActiveInScene = active && isActiveInScene;
  ReviseTree();
  InvalidateLayout();
  return child;
}

std::unique_ptr<Node> Node::Detach() {
  // Needs a parent, so it is not for the root. The parent pointer is cleared last, as the steps
  // before use it.
  const auto place = parent->children.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  parent->children.erase(place);
  parent->InvalidateLayout();
  ReviseTree();
  parent = nullptr;
  return self;
}

void Node::SetParent(Node& newParent, Keep keep) {
  // Tested before Detach, so that a refused move leaves the tree as it was. IsWithin also holds
  // for the node itself.
  if (newParent.IsWithin(*this)) throw std::logic_error(Path() + " cannot be put inside itself");
  // A copy, since ToWorld gives a reference to the cache, which is worked out anew under the new
  // parent.
  const Transform oldPlace = ToWorld();
  const Vec2 oldSize = Size();

  std::unique_ptr<Node> self = Detach();
  newParent.children.push_back(std::move(self));
  parent = &newParent;
  InvalidateSize();

  if (keep == Keep::WorldPlace) {
    const Transform local = newParent.FromWorld() * oldPlace;
    // Lengths lose their sign, so a mirrored transform is recognised by its determinant and the
    // flip put on x. With axes (-1, 0) and (0, 1) the determinant is -1, which gives rotation 0
    // and scale (-1, 1).
    const float mirror = local.Determinant() < 0 ? -1 : 1;
    SetSize(oldSize);
    SetLocalPosition(local.origin);
    SetRotation((local.xAxis * mirror).Angle());
    SetScale({local.xAxis.Length() * mirror, local.yAxis.Length()});
  }
  UpdateActivity();
}

int Node::SiblingIndex() const {
  if (!parent) return 0;
  return static_cast<int>(std::ranges::find(parent->children, this, &std::unique_ptr<Node>::get) -
                          parent->children.begin());
}

void Node::SetSiblingIndex(int index) {
  Node& home = *parent;
  std::unique_ptr<Node> self = Detach();
  // The index counts without this node, which is already detached. In A, B, C, moving A to 1 gives
  // B, A, C; MoveToLastSibling passes 3, which is clamped to 2.
  home.children.insert(home.children.begin() + std::clamp(index, 0, home.ChildCount()), std::move(self));
  parent = &home;
}

void Node::MoveToLastSibling() { SetSiblingIndex(parent->ChildCount()); }

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

Ref<Node> Node::Find(std::string_view descendantName) const {
  for (const auto& child : children) {
    if (child->name == descendantName) return child.get();
    if (Ref<Node> found = child->Find(descendantName)) return found;
  }
  return {};
}

// Leaves out the root's own name: a node "A" under the canvas gives "Canvas/A".
std::string Node::Path() const { return parent && parent->parent ? parent->Path() + "/" + name : name; }

void Node::Destroy() {
  if (!std::exchange(isDoomed, true)) Scene::Current().doomedNodes.push_back(this);
}

void Node::DestroyAfter(float seconds) { tween::After(seconds, this, &Node::Destroy); }

void Node::DestroyChildren() {
  // By index: a child's disable hook may change the list.
  for (std::size_t i = 0; i < children.size(); ++i) {
    children[i]->Destroy();
    children[i]->SetActive(false);
  }
}

void Node::SetActive(bool active) {
  if (std::exchange(isActive, active) == active) return;
  InvalidateLayout();
  UpdateActivity();
}

void Node::UpdateActivity() {
  // The flags change first, so that every hook sees the tree as it will be.
  std::vector<Ref<Component>> affected;
  SpreadActivity(affected);
  // All are created before one is enabled. Both calls test the state again, so if a hook switches
  // the node back off, the components still waiting are not enabled.
  for (const Ref<Component>& component : affected) component->Create();
  for (const Ref<Component>& component : affected) component->UpdateLive();
}

void Node::SpreadActivity(std::vector<Ref<Component>>& affected) {
  const bool active = isActive && (!parent || parent->isActiveInScene);
  // If this flag stays the same, nothing below can change either, so the walk ends here.
  if (std::exchange(isActiveInScene, active) == active) return;
  needsLayout = true;
  for (const auto& child : children) child->SpreadActivity(affected);
  for (const auto& component : components) {
    // Routines stop before a hook runs, and StartRoutine already refuses new ones because the flag
    // is down.
    if (!active) component->StopAllRoutines();
    affected.push_back(component.get());
  }
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& attached = *components.emplace_back(std::move(component));
  // Has to come before Create, which reads the node.
  attached.node = this;
  ReviseTree();
  InvalidateLayout();
  attached.Create();
  attached.UpdateLive();
  return attached;
}

void Node::Remove(Component& component) {
  component.Expire();
  std::erase_if(components, [&](const auto& held) { return held.get() == &component; });
  ReviseTree();
  InvalidateLayout();
}

void Node::ExpireTree() {
  Expire();
  for (const auto& component : components) component->Expire();
  for (const auto& child : children) child->ExpireTree();
}

std::vector<Component*> Node::ComponentsBelow(Hidden hidden) const {
  std::vector<Component*> found;
  const auto visit = [&](const auto& self, const Node& node) -> void {
    for (const auto& component : node.components) found.push_back(component.get());
    for (const auto& child : node.children) {
      // A skipped child hides its whole subtree, but the node that the search starts from is
      // visited even when inactive.
      if (hidden == Hidden::Include || child->isActive) self(self, *child);
    }
  };
  visit(visit, *this);
  return found;
}

int Node::EffectiveSortingOrder() const {
  if (sortingOrder) return *sortingOrder;
  return parent ? parent->EffectiveSortingOrder() : 0;
}

}  // namespace velmora

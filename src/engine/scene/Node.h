#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/draw/Material.h"
#include "engine/scene/Component.h"

namespace velmora {

/// Whether a search also looks at inactive nodes.
enum class Hidden { Skip, Include };
/// What stays the same when a node gets another parent.
enum class Keep { LocalPlace, WorldPlace };

/// A node's sorting order, which may be unset. Setting it counts as a change to the tree, so that what is
/// derived from the orders of a whole subtree can be kept until then.
class SortingOrder {
 public:
  SortingOrder() = default;
  SortingOrder(const SortingOrder&) = default;
  SortingOrder& operator=(std::optional<int> value);
  SortingOrder& operator=(const SortingOrder& other) { return *this = other.order; }
  void reset() { *this = std::nullopt; }

  operator std::optional<int>() const { return order; }
  explicit operator bool() const { return order.has_value(); }
  int operator*() const { return *order; }
  int value_or(int fallback) const { return order.value_or(fallback); }
  bool operator==(const std::optional<int>& other) const { return order == other; }
  std::strong_ordering operator<=>(int other) const { return order <=> other; }

 private:
  std::optional<int> order;
};

/// A place in the scene: a rectangle within its parent's, with components and children, which it owns.
///
/// The anchors are two points of the parent's rectangle, as fractions of it. The node's size is the span
/// between them plus `SizeDelta`; its pivot lies `AnchoredPosition` away from the matching point of that
/// span. The pivot is the origin of the node's own space, and what it turns and scales about.
class Node final : public Object {
 public:
  ~Node() override;

  std::string name;

  // The tree.

  Node* Parent() const { return parent; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  Node& Child(int index) const { return *children.at(index); }
  Node& AddChild(std::string childName, bool active = true);
  void SetParent(Node& newParent, Keep keep = Keep::LocalPlace);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void MoveToLastSibling();
  bool IsWithin(const Node& ancestor) const;
  /// The first descendant of that name, active or not.
  Ref<Node> Find(std::string_view descendantName) const;
  /// The names from the root down, for messages.
  std::string Path() const;

  /// Takes effect at the end of the frame.
  void Destroy();
  /// After `seconds` of game time.
  void DestroyAfter(float seconds);
  /// Hides the children at once, so that a list can be filled again in the same frame, and destroys them.
  void DestroyChildren();
  bool IsDoomed() const { return isDoomed; }

  bool IsActive() const { return isActive; }
  /// Active, along with all above it.
  bool IsActiveInScene() const { return isActiveInScene; }
  void SetActive(bool active);

  // Components.

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  /// On an active node the component gets `OnCreate` and `OnEnable` within this call.
  Component& Attach(std::unique_ptr<Component> component);

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  /// The first component that is a T, or null. T may be an interface.
  template <class T>
  T* Get() const {
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  /// The first T on this node or below it.
  template <class T>
  T* GetBelow(Hidden hidden = Hidden::Skip) const {
    if (T* found = Get<T>()) return found;
    for (const auto& child : children) {
      if (hidden == Hidden::Skip && !child->isActive) continue;
      if (T* found = child->GetBelow<T>(hidden)) return found;
    }
    return nullptr;
  }
  /// The nearest T on this node or above it.
  template <class T>
  T* GetAbove() const {
    T* found = Get<T>();
    return found || !parent ? found : parent->GetAbove<T>();
  }
  /// Every T on this node and below it, in the tree's order.
  template <class T>
  std::vector<Ref<T>> GetAllBelow(Hidden hidden = Hidden::Skip) const {
    std::vector<Ref<T>> found;
    for (Component* component : ComponentsBelow(hidden)) {
      if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
  }

  // The rectangle.

  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  /// Anchors the node to all four edges of its parent, with no margin.
  void FillParent();
  Vec2 Pivot() const { return pivot; }
  void SetPivot(Vec2 value);
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 value);
  Vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vec2 value);
  Vec2 Size() const;
  void SetSize(Vec2 value);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }
  /// How far the lower left and upper right corners lie from their anchors.
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
  void SetOffsets(Vec2 min, Vec2 max);
  /// The rectangle in the node's own space.
  Rect LocalRect() const;
  /// The upright box round the rectangle, in the world.
  Rect WorldRect() const { return ToWorld().Bounds(LocalRect()); }

  // The transform.

  /// The pivot in the parent's space.
  Vec2 LocalPosition() const { return AnchorPoint() + anchoredPosition; }
  void SetLocalPosition(Vec2 value) { SetAnchoredPosition(value - AnchorPoint()); }
  Vec2 WorldPosition() const { return ToWorld().origin; }
  void SetWorldPosition(Vec2 value);
  Vec2 Scale() const { return scale; }
  void SetScale(Vec2 value);
  void SetScale(float value) { SetScale({value, value}); }
  /// Degrees counter-clockwise.
  float Rotation() const { return rotation; }
  void SetRotation(float degrees);
  const Transform& ToWorld() const;
  Transform FromWorld() const { return ToWorld().Inverse(); }

  /// Says that something which layouts depend on has changed here. The node's own setters do so themselves.
  void InvalidateLayout();
  /// Whether that has happened on this node or below it since the layout pass last cleared the mark.
  bool needsLayout = true;

  // How the node and all below it are drawn and hit.

  /// Higher orders lie on top. Without one the node has its parent's; within an order the tree decides.
  SortingOrder sortingOrder;
  int EffectiveSortingOrder() const;
  /// Grows whenever a sorting order is set, or nodes or components come, go or move, in any scene.
  static std::uint64_t TreeRevision();
  float opacity = 1;
  /// For every graphic that has no material of its own, or from a nearer node.
  std::optional<Material> material;
  /// Nothing is drawn or hit outside its rectangle.
  bool clips = false;
  /// The pointer passes through.
  bool ignoresPointer = false;

 private:
  friend class Scene;
  Node() = default;

  std::vector<Component*> ComponentsBelow(Hidden hidden) const;
  Vec2 AnchorPoint() const;
  void InvalidateSize();
  void InvalidateGeometry();
  void UpdateGeometry() const;
  void UpdateActivity();
  void SpreadActivity(std::vector<Ref<Component>>& affected);
  std::unique_ptr<Node> Detach();
  void Remove(Component& component);
  void ExpireTree();

  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool isActive = true;
  bool isActiveInScene = true;
  bool isDoomed = false;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Vec2 scale{1, 1};
  float rotation = 0;

  mutable bool isGeometryStale = true;
  mutable Vec2 size;
  mutable Transform toWorld;
};

}  // namespace velmora

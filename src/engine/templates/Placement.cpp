/*
 * Turns the attributes that an element has for its node into the node's rectangle, transform,
 * drawing flags and layout item. The constructor applies what is written, and `hasWidth` and
 * `hasHeight` keep which axes got a size of their own. `FitToContent` uses those two later, once
 * the components have their fields, to size the axes still open from a layout, a text or an
 * image's sprite.
 */
#include "engine/templates/Placement.h"

#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace velmora {
namespace {

struct Anchor {
  Vec2 point{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

void ReadField(const FieldValue& value, Anchor& anchor) {
  ReadField(value, anchor.point);
  // In ASCII, digits, signs and the decimal point sort before 'a', so a value that starts with a
  // lower-case letter counts as a name and moves the pivot along. Numbers leave the pivot as it
  // was.
  const bool isNamed = value.text[0] >= 'a';
  if (isNamed) anchor.pivot = anchor.point;
}

LayoutItem& ItemOf(Node& node) {
  LayoutItem* item = node.Get<LayoutItem>();
  return item ? *item : node.Add<LayoutItem>();
}

}  // namespace

Placement::Placement(Fields& fields, Node& node) : node(node) {
  fields.Optional("name", node.name);
  if (std::optional<int> order; fields.Optional("order", order)) node.sortingOrder = order;
  fields.Optional("opacity", node.opacity);
  fields.Optional("clip", node.clips);
  fields.Optional("ignoresPointer", node.ignoresPointer);
  if (Vec2 scale; fields.Optional("scale", scale)) node.SetScale(scale);
  if (float degrees = 0; fields.Optional("rotation", degrees)) node.SetRotation(degrees);
  PlaceRectangle(fields);
  ReadLayoutItem(fields);
}

void Placement::PlaceRectangle(Fields& fields) {
  Anchor anchor;
  Vec2 at;
  Vec2 size;
  fields.Optional("anchor", anchor);
  // Read after the anchor, so that a written pivot replaces the one that a named anchor brought.
  fields.Optional("pivot", anchor.pivot);
  fields.Optional("at", at);
  hasWidth = hasHeight = fields.Optional("size", size);

  // The margins: left and right, and top and bottom.
  std::optional<Vec2> fillX;
  std::optional<Vec2> fillY;
  if (Edges margins; fields.Optional("fill", margins)) {
    if (hasWidth) fields.Fail("a node has either a size or a fill");
    fillX = {margins.left, margins.right};
    fillY = {margins.top, margins.bottom};
  }
  fields.Optional("fillX", fillX);
  fields.Optional("fillY", fillY);
  // A width beats a horizontal fill: `fill` together with `width` stretches the node vertically
  // alone.
  if (fields.Optional("width", size.x)) {
    hasWidth = true;
    fillX.reset();
  }
  if (fields.Optional("height", size.y)) {
    hasHeight = true;
    fillY.reset();
  }

  Rect anchors{anchor.point, anchor.point};
  if (fillX) {
    anchors.min.x = 0;
    anchors.max.x = 1;
    // The size of a stretched axis is relative to the parent's. Margins of 10 and 20 with a pivot
    // of 0.5 give a size of -30 and a shift of 10 - 15 = -5, so in a parent 200 wide the node
    // spans 10 to 180.
    size.x = -(fillX->x + fillX->y);
    at.x += fillX->x + size.x * anchor.pivot.x;
  }
  if (fillY) {
    anchors.min.y = 0;
    anchors.max.y = 1;
    size.y = -(fillY->x + fillY->y);
    // The bottom margin leads here, since the lower anchor is the bottom edge.
    at.y += fillY->y + size.y * anchor.pivot.y;
  }
  node.SetAnchors(anchors.min, anchors.max);
  node.SetPivot(anchor.pivot);
  node.SetSizeDelta(size);
  node.SetAnchoredPosition(at);
}

void Placement::ReadLayoutItem(Fields& fields) {
  float number = 0;
  if (fields.Optional("flex", number)) ItemOf(node).flex = number;
  if (fields.Optional("minWidth", number)) ItemOf(node).minSize.x = number;
  if (fields.Optional("maxWidth", number)) ItemOf(node).maxSize.x = number;
  if (fields.Optional("minHeight", number)) ItemOf(node).minSize.y = number;
  if (fields.Optional("maxHeight", number)) ItemOf(node).maxSize.y = number;
  if (bool floats = false; fields.Optional("float", floats)) ItemOf(node).floats = floats;
  // Where it stands among its siblings, which the expansion of the templates has settled.
  bool onTop = false;
  fields.Optional("onTop", onTop);
}

void Placement::FitToContent() {
  if ((hasWidth && hasHeight) || SpansBothAxes(node)) return;
  if (node.Get<Layout>() || node.Get<Text>()) {
    // An axis that fills the parent is measured too, for a parent that fits its children. A wrapped text has
    // no width of its own to offer.
    const Text* text = node.Get<Text>();
    ItemOf(node).fitsWidth = !hasWidth && !(text && text->GetStyle().wraps);
    ItemOf(node).fitsHeight = !hasHeight;
    return;
  }
  const Image* image = node.Get<Image>();
  if (!image || !image->GetSprite()) return;
  // Starts from the present size, since a written axis keeps its own and a spanning one holds its
  // negated margins. A width of 80 with a sprite of 200 by 100 gives 80 by 100.
  Vec2 size = node.SizeDelta();
  if (!hasWidth && !Spans(node, Axis::Horizontal)) size.x = image->GetSprite()->size.x;
  if (!hasHeight && !Spans(node, Axis::Vertical)) size.y = image->GetSprite()->size.y;
  node.SetSizeDelta(size);
}

}  // namespace velmora

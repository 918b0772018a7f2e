#pragma once

namespace velmora {

class Fields;
class Node;

/// What a template says about a node itself: its rectangle, its transform and how it is drawn and laid out.
class Placement {
 public:
  /// Reads the attributes and applies them.
  Placement(Fields& fields, Node& node);

  /// Sizes the axes that the template left open. The node's components have their fields by then.
  void FitToContent();

 private:
  void PlaceRectangle(Fields& fields);
  void ReadLayoutItem(Fields& fields);

  Node& node;
  bool hasWidth = false;
  bool hasHeight = false;
};

}  // namespace velmora

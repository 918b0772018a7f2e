#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace velmora {

/// Chooses the columns and the cell of the grid on its node, so that the cards fill a page of any height.
class UIPackGrid : public Component {
 public:
  /// Takes the first shape in which all cards fit. When there is none it takes the last, and the page
  /// scrolls.
  void Fill(float pageHeight, int cardCount);

  void Describe(Fields& fields) override;

 private:
  struct Shape {
    void Describe(Fields& fields);

    int columns = 1;
    float width = 0;
    float minHeight = 0;
    float maxHeight = 0;
  };

  std::vector<Shape> shapes;
};

}  // namespace velmora

/*
 * Fits a known number of cards into a page by trying the shapes in their listed order and writing
 * the columns and cell size into the grid.
 */
#include "ui/shop/UIPackGrid.h"

#include <algorithm>

#include "engine/templates/Fields.h"
#include "engine/ui/Layout.h"

namespace velmora {

void UIPackGrid::Shape::Describe(Fields& fields) {
  fields.Required("columns", columns);
  fields.Required("width", width);
  fields.Required("minHeight", minHeight);
  fields.Required("maxHeight", maxHeight);
}

void UIPackGrid::Describe(Fields& fields) { fields.List("shape", shapes); }

void UIPackGrid::Fill(float pageHeight, int cardCount) {
  // Without cards there would be no rows to divide the height by.
  if (cardCount == 0) return;
  Grid& grid = *GetNode().Get<Grid>();
  const float room = pageHeight - grid.padding.top - grid.padding.bottom;
  for (const Shape& shape : shapes) {
    // Rounds up, so 7 cards in 3 columns take 3 rows.
    const int rows = (cardCount + shape.columns - 1) / shape.columns;
    // Rows have one gap fewer than their number, hence the spacing added first: a room of 620 with
    // gaps of 20 and 3 rows gives 640 / 3 - 20, floored to 193.
    const float height = std::floor((room + grid.spacing.y) / static_cast<float>(rows) - grid.spacing.y);
    grid.columns = shape.columns;
    grid.cellSize = {shape.width, std::clamp(height, shape.minHeight, shape.maxHeight)};
    if (height >= shape.minHeight) break;
  }
  GetNode().InvalidateLayout();
}

}  // namespace velmora

#pragma once

#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace velmora {

/// A test that takes art straight from the packed bundles, and can lay it out as a contact sheet.
class SheetTest : public EngineTest {
 protected:
  static constexpr int SHEET_WIDTH = 1440;

  void Mount(const std::string& bundle) {
    bundles.push_back(Package::FromFile(engine->options.assetFolder / "bundles" / bundle));
    Resources::Mount(bundles.back());
  }

  /// Clears the screen to that colour of the theme.
  static void NewSheet(std::string_view paperColor = "blush") {
    Canvas().DestroyChildren();
    Node& paper = Canvas().AddChild("Paper");
    paper.FillParent();
    Image& image = paper.Add<Image>();
    image.isPlain = true;
    image.color = ThemeColor(paperColor);
  }

  /// Cells are counted in reading order.
  static Node& Cell(int index, int columns, int rows) {
    const Vec2 size{1.f / static_cast<float>(columns), 1.f / static_cast<float>(rows)};
    const Vec2 corner = size * Vec2{float(index % columns), float(rows - 1 - index / columns)};
    Node& cell = Canvas().AddChild("Cell");
    cell.SetAnchors(corner, corner + size);
    return cell;
  }

 private:
  std::vector<std::shared_ptr<Package>> bundles;
};

}  // namespace velmora

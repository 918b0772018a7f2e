/*
 * Draws the sprites that fit the given patterns into one PNG, as a grid of labelled cells.
 * WriteContactSheet picks the sprites, settles the grid and makes one job per sprite. A job
 * renders its cell as a small SVG and pastes it into the shared sheet. Cells do not overlap, so
 * the jobs need neither an order nor a lock for the pixels.
 */
#include <fnmatch.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "pack/Output.h"
#include "pack/Svg.h"

namespace velmora::pack {
namespace {

constexpr int SHEET_WIDTH = 1920;
constexpr int MIN_COLUMNS = 3;
constexpr int MARGIN = 8;
constexpr int LABEL_HEIGHT = 20;
constexpr const char* BACKGROUND = "#8d84a3";

std::vector<const SpriteSource*> Matching(const Catalog& catalog, const std::vector<std::string>& patterns) {
  std::vector<const SpriteSource*> found;
  for (const auto& [name, package] : catalog.packages) {
    for (const SpriteSource& sprite : package.sprites) {
      const std::string path = name + "/" + JoinPath(sprite.folder, sprite.id);
      const auto fits = [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), sprite.id.c_str(), 0) == 0 ||
               fnmatch(pattern.c_str(), path.c_str(), 0) == 0;
      };
      if (std::ranges::any_of(patterns, fits)) found.push_back(&sprite);
    }
  }
  return found;
}

/// The sprite in the middle of a square at the origin, shrunk if need be, over its id.
std::string Cell(const SpriteSource& sprite, const Drawing& drawing, int side) {
  // With a side of 640, a drawing 400 wide at density 2 takes the scale 0.5, not 624 / 400, and
  // comes out 200 wide. One 2496 wide at density 1 shrinks by 0.25 to fit.
  const double scale =
      std::min(1 / sprite.density, (side - 2.0 * MARGIN) / std::max(drawing.kept.width, drawing.kept.height));
  const double width = drawing.kept.width * scale, height = drawing.kept.height * scale;
  // GLib allocates the text, so g_free has to release it.
  const std::unique_ptr<char, decltype(&g_free)> data(
      g_base64_encode(reinterpret_cast<const guchar*>(drawing.png.data()), drawing.png.size()), g_free);
  std::ostringstream svg;
  svg << "<image x='" << (side - width) / 2 << "' y='" << (side - height) / 2 << "' width='" << width
      << "' height='" << height << "' href='data:image/png;base64," << data.get() << "'/>"
      << "<text x='" << side / 2 << "' y='" << side + LABEL_HEIGHT / 2
      << "' text-anchor='middle' font-family='sans-serif' font-size='12' fill='white'>" << sprite.id
      << "</text>";
  return svg.str();
}

}  // namespace

void WriteContactSheet(const Catalog& catalog, const std::vector<std::string>& patterns,
                       const fs::path& out) {
  const std::vector<const SpriteSource*> sprites = Matching(catalog, patterns);
  if (sprites.empty()) throw std::runtime_error("no sprite fits the pattern");
  const int count = int(sprites.size());
  // Ten sprites give 4 columns, a side of 480 and 3 rows of 500, so the sheet is 1920 by 1500.
  const int columns = std::max(MIN_COLUMNS, int(std::ceil(std::sqrt(count))));
  const int side = SHEET_WIDTH / columns;
  const int rowHeight = side + LABEL_HEIGHT;

  Image sheet(columns * side, (count + columns - 1) / columns * rowHeight);
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < count; ++i) {
    // The index is copied because the loop has moved on when the job runs. The rest is captured by
    // reference and lives until RunAll is done.
    jobs.push_back([&, i] {
      catalog.workshop.Attempt(sprites[i]->source, [&] {
        std::ostringstream svg;
        svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << side << "' height='" << rowHeight
            << "'><rect width='100%' height='100%' fill='" << BACKGROUND << "'/>"
            << Cell(*sprites[i], DrawSprite(*sprites[i], catalog), side) << "</svg>";
        // No rim, since it would spill into the next cell or over the edge of the sheet.
        Paste(sheet, RenderSvg(svg.str(), catalog.root, side, rowHeight), i % columns * side,
              i / columns * rowHeight, 0);
      });
    });
  }
  Workshop::RunAll(jobs);
  WriteFile(out, EncodePng(sheet));
}

}  // namespace velmora::pack

#include "pack/Atlas.h"

#include <algorithm>
#include <cmath>

namespace velmora::pack {
namespace {

/// The sprites of a folder are drawn together, and on one page they cost one draw call.
constexpr int PAGE_SIDE = 2048;
/// But a page is decoded and kept as a whole for any one sprite on it. A folder with more than this is a
/// collection of which little is seen at a time, and gets small pages.
constexpr double MAX_SINGLE_PAGE_AREA = 2.8e6;
constexpr int SMALL_PAGE_SIDE = 1024;
/// How often a sprite's edge is repeated round it, so that filtering never reaches a neighbour.
constexpr int RIM = 2;
/// Anything larger gets a texture of its own, which is decoded only when that sprite is drawn.
constexpr int MAX_SHARED_AREA = 300 * 300;
/// An opaque picture gets one sooner, since as a JPEG it takes a fraction of the room.
constexpr int MAX_SHARED_OPAQUE_AREA = 256 * 256;

int PaddedWidth(const PlacedSprite& sprite) { return sprite.drawing.kept.width + 2 * RIM; }
int PaddedHeight(const PlacedSprite& sprite) { return sprite.drawing.kept.height + 2 * RIM; }

bool IsBig(const PlacedSprite& sprite) {
  const Box& kept = sprite.drawing.kept;
  const int maxArea = sprite.drawing.isOpaque ? MAX_SHARED_OPAQUE_AREA : MAX_SHARED_AREA;
  return kept.width * kept.height > maxArea ||
         std::max(PaddedWidth(sprite), PaddedHeight(sprite)) > SMALL_PAGE_SIDE;
}

double AreaOf(const std::vector<PlacedSprite>& sprites) {
  double area = 0;
  for (const PlacedSprite& sprite : sprites) area += PaddedWidth(sprite) * PaddedHeight(sprite);
  return area;
}

/// Wide enough for the widest sprite, and for the page to come out roughly square.
int ShelfWidth(const std::vector<PlacedSprite>& sprites, int pageSide) {
  constexpr double SLACK = 1.3;
  int widest = 0;
  for (const PlacedSprite& sprite : sprites) widest = std::max(widest, PaddedWidth(sprite));
  return std::clamp(int(std::sqrt(AreaOf(sprites) * SLACK)), widest, pageSide);
}

/// Sets the sprites in rows, the tallest first.
void Shelve(std::vector<PlacedSprite> sprites, std::vector<Page>& pages) {
  if (sprites.empty()) return;
  std::ranges::stable_sort(sprites, std::greater(), PaddedHeight);
  const int pageSide = AreaOf(sprites) > MAX_SINGLE_PAGE_AREA ? SMALL_PAGE_SIDE : PAGE_SIDE;
  const int shelfWidth = ShelfWidth(sprites, pageSide);
  pages.emplace_back();
  int x = 0, y = 0;
  for (PlacedSprite& sprite : sprites) {
    if (x + PaddedWidth(sprite) > shelfWidth) {
      x = 0;
      y = pages.back().height;
    }
    if (y + PaddedHeight(sprite) > pageSide) {
      pages.emplace_back();
      x = y = 0;
    }
    Page& page = pages.back();
    sprite.x = x + RIM;
    sprite.y = y + RIM;
    x += PaddedWidth(sprite);
    page.width = std::max(page.width, x);
    page.height = std::max(page.height, y + PaddedHeight(sprite));
    page.sprites.push_back(std::move(sprite));
  }
}

}  // namespace

std::string AtlasName(const std::string& package, const std::string& folder) {
  std::string name = (folder.empty() ? package : folder) + "_atlas";
  std::ranges::replace(name, '/', '_');
  return name;
}

std::vector<Page> LayOutPages(std::vector<PlacedSprite> sprites) {
  std::vector<Page> pages;
  std::vector<PlacedSprite> small;
  for (PlacedSprite& sprite : sprites) {
    const Box kept = sprite.drawing.kept;
    if (IsBig(sprite)) {
      pages.push_back({kept.width, kept.height, {std::move(sprite)}});
    } else {
      small.push_back(std::move(sprite));
    }
  }
  Shelve(std::move(small), pages);
  return pages;
}

std::string EncodePage(const Page& page, const Workshop& workshop) {
  if (const PlacedSprite& first = page.sprites.front(); IsBig(first)) {
    const bool isOpaque = first.drawing.isOpaque;
    return workshop.Cached((isOpaque ? "jpeg " : "zstd ") + first.source->key, [&] {
      const Image image = DecodePng(first.drawing.png);
      return isOpaque ? EncodeJpeg(image) : EncodeZstd(image);
    });
  }
  std::string key = "zstd page";
  for (const PlacedSprite& sprite : page.sprites) {
    key += " " + sprite.source->key + "@" + std::to_string(sprite.x) + "," + std::to_string(sprite.y);
  }
  return workshop.Cached(key, [&] {
    Image image(page.width, page.height);
    for (const PlacedSprite& sprite : page.sprites)
      Paste(image, DecodePng(sprite.drawing.png), sprite.x, sprite.y, RIM);
    return EncodeZstd(image);
  });
}

}  // namespace velmora::pack

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/resources/Asset.h"

namespace velmora {

/// Rows of pixels from the top, four bytes each: red, green, blue, and an opacity that is not multiplied in.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

/// A rectangle of whole pixels, from the top left, without its right column and its bottom row.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelBox&) const = default;
};

/// A picture that quads are cut from. It keeps no pixels: the renderer asks for them when it first draws it.
struct Texture {
  int width = 0;
  int height = 0;
  std::function<Bitmap()> decode;
  /// Raised by whoever changes what `decode` gives, so that the renderer asks again.
  unsigned revision = 0;
  /// False for one that changes: that is decoded only on the thread that draws. Others may be decoded on
  /// any thread.
  bool isSteady = true;
  /// For one that changes in parts, such as a page of glyphs that grows: the box round every pixel that has
  /// changed since revision `since`, or none when it cannot tell, and the whole is decoded again. Revision 0
  /// of such a texture is transparent all over.
  std::function<std::optional<PixelBox>(unsigned since)> changedSince;
  /// The pixels of a box, as `decode` gives them there. Given with `changedSince`.
  std::function<Bitmap(PixelBox box)> decodeBox;
  /// For one that is not steady and is given with `changedSince`: a steady texture of its pixels as they are
  /// now, of its revision now, which any thread may decode, and which tells what has changed as it does. A
  /// new copy of it at another halving or in another tone is then made on other threads, while one that there
  /// is stands in.
  std::function<std::shared_ptr<const Texture>()> snapshot;
};
using TexturePtr = std::shared_ptr<const Texture>;

/// Widths along the four edges of a rectangle.
struct Edges {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const Edges&) const = default;
};

/// A named part of a texture.
struct Sprite : Asset {
  TexturePtr texture;
  /// Where it lies in the texture, from 0 to 1 and from the top left.
  Rect uv{{0, 0}, {1, 1}};
  /// Its size in canvas units, with the transparent margins that were trimmed away.
  Vec2 size;
  /// The part of that size which `uv` covers, in canvas units from the bottom left.
  Rect content;
  /// What does not stretch when it is nine-sliced, in canvas units. A sprite with a border is not trimmed.
  Edges border;
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace velmora

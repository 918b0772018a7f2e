/*
 * Draws sprites from their SVG text and keeps the results in the workshop's cache. On a miss the
 * sprite is rendered at its units times its density, trimmed to its visible box and stored as one
 * string. `DrawSprite` splits that string again, whether it is fresh or cached, so both take the
 * same way out. For a symbol of a sheet the document is first rewritten to show that symbol alone.
 */
#include "pack/Svg.h"

#include <librsvg/rsvg.h>

#include <bit>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

namespace velmora::pack {
namespace {

/// The largest texture that every graphics card takes.
constexpr int MAX_SIDE = 4096;

template <typename T>
using GlibPointer = std::unique_ptr<T, decltype(&g_object_unref)>;

// Takes over the error and copies its message before freeing it. `error` may be null.
[[noreturn]] void Throw(GError* error) {
  const std::string message = error ? error->message : "it cannot be drawn";
  g_clear_error(&error);
  throw std::runtime_error(message);
}

/// Cairo keeps a pixel as one number, with its colour multiplied by its alpha.
Pixel FromCairo(Pixel stored) {
  const auto argb = std::bit_cast<uint32_t>(stored);
  const uint32_t alpha = argb >> 24;
  if (alpha == 0) return {};
  const auto channel = [&](int shift) {
    // Adding half of alpha rounds to the nearest: a stored 64 under alpha 128 gives (64 * 255 +
    // 64) / 128 = 128.
    return uint8_t((((argb >> shift) & 255) * 255 + alpha / 2) / alpha);
  };
  return {channel(16), channel(8), channel(0), uint8_t(alpha)};
}

/// The sheet, changed so that it shows one of its symbols and nothing else.
std::string ShowingSymbol(const SpriteSource& sprite) {
  pugi::xml_document document;
  ParseXml(document, *sprite.document);
  pugi::xml_node root = document.document_element();
  // What lies in `defs` is not drawn but can still be referred to, so everything moves in there
  // and one `use` brings the symbol back.
  pugi::xml_node definitions = root.prepend_child("defs");
  while (pugi::xml_node next = definitions.next_sibling()) definitions.append_move(next);

  pugi::xml_node use = root.append_child("use");
  use.append_attribute("href") = ("#" + sprite.symbol).c_str();
  // The root takes the symbol's size in place of the sheet's, so that the picture ends where the
  // symbol does.
  for (const char* name : {"viewBox", "width", "height"}) root.remove_attribute(name);
  for (pugi::xml_node node : {root, use}) {
    node.append_attribute("width") = sprite.width;
    node.append_attribute("height") = sprite.height;
  }
  const std::string viewBox = "0 0 " + std::to_string(sprite.width) + " " + std::to_string(sprite.height);
  root.append_attribute("viewBox") = viewBox.c_str();

  std::ostringstream text;
  document.save(text, "", pugi::format_raw);
  return text.str();
}

/// A line with the measures, then the PNG.
std::string DrawAndStore(const SpriteSource& sprite, const fs::path& root) {
  // A side of 50.4 units at density 2 becomes 101 pixels, and one that rounds to 0 still gets 1.
  const int width = std::max(1L, std::lround(sprite.width * sprite.density));
  const int height = std::max(1L, std::lround(sprite.height * sprite.density));
  if (width > MAX_SIDE || height > MAX_SIDE) {
    throw std::runtime_error("more than " + std::to_string(MAX_SIDE) +
                             " pixels a side: lower its data-density");
  }
  const Image full =
      RenderSvg(sprite.symbol.empty() ? *sprite.document : ShowingSymbol(sprite), root, width, height);
  // A border is measured from the picture's edges, so a nine-sliced sprite keeps them.
  const Box kept = sprite.border.empty() ? VisibleBox(full) : Box{0, 0, width, height};
  Image image = Crop(full, kept);
  BleedColours(image);

  // `DrawSprite` reads these numbers back in the same order. Strings cached earlier keep their old
  // form, so a change here needs a new `Workshop::VERSION`.
  std::ostringstream stored;
  stored << width << ' ' << height << ' ' << kept.x << ' ' << kept.y << ' ' << kept.width << ' '
         << kept.height << ' ' << (sprite.border.empty() && IsMeantOpaque(image)) << '\n'
         << EncodePng(image);
  return stored.str();
}

}  // namespace

Image RenderSvg(const std::string& document, const fs::path& root, int width, int height) {
  // The library reaches only files in and below the folder that it takes to be the document's.
  const GlibPointer<GFile> place(g_file_new_for_path(fs::canonical(root).append("document.svg").c_str()),
                                 g_object_unref);
  // The stream reads from `document` without copying it.
  const GlibPointer<GInputStream> stream(
      g_memory_input_stream_new_from_data(document.data(), std::ssize(document), nullptr), g_object_unref);
  GError* error = nullptr;
  const GlibPointer<RsvgHandle> svg(
      rsvg_handle_new_from_stream_sync(stream.get(), place.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error),
      g_object_unref);
  if (!svg) Throw(error);

  double ownWidth = width, ownHeight = height;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &ownWidth, &ownHeight)) {
    // A document without a size in pixels is drawn at the target size, so at scale 1.
    ownWidth = width;
    ownHeight = height;
  }
  Image image(width, height);
  // Cairo draws straight into the image, whose clear pixels serve as the blank canvas. Both sides
  // must be at least 1, or there is no first pixel.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(&image.pixels.front().r, CAIRO_FORMAT_ARGB32,
                                                                 width, height, width * int(sizeof(Pixel)));
  cairo_t* canvas = cairo_create(surface);
  cairo_scale(canvas, width / ownWidth, height / ownHeight);
  const RsvgRectangle viewport{0, 0, ownWidth, ownHeight};
  const bool isDrawn = rsvg_handle_render_document(svg.get(), canvas, &viewport, &error);
  cairo_destroy(canvas);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  // Thrown only now, as the Cairo objects are plain pointers that an earlier exception would leave
  // unfreed.
  if (!isDrawn) Throw(error);

  for (Pixel& pixel : image.pixels) pixel = FromCairo(pixel);
  return image;
}

Drawing DrawSprite(const SpriteSource& sprite, const Catalog& catalog) {
  const std::string stored =
      catalog.workshop.Cached("sprite " + sprite.key, [&] { return DrawAndStore(sprite, catalog.root); });
  // A PNG holds line breaks of its own, so only the first one ends the measures.
  const size_t lineEnd = stored.find('\n');
  Drawing drawing{.png = stored.substr(lineEnd + 1)};
  Box& kept = drawing.kept;
  std::istringstream(stored.substr(0, lineEnd)) >> drawing.fullWidth >> drawing.fullHeight >> kept.x >>
      kept.y >> kept.width >> kept.height >> drawing.isOpaque;
  return drawing;
}

}  // namespace velmora::pack

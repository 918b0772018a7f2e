#pragma once

#include <exception>
#include <optional>
#include <span>

#include "engine/draw/Sprite.h"

namespace velmora {

/// A texture in one of the forms that it is drawn in. The renderers have no shaders and no mipmaps, so a grey
/// or a much reduced picture is drawn from a copy that is made on first use.
struct Surface {
  enum class Tone { Natural, Grey, White };
  /// With more halvings, neighbours in an atlas would run into each other.
  static constexpr int MAX_HALVINGS = 2;

  /// The pixels, with their opacity multiplied in so that filtering leaves no dark fringes. Throws when the
  /// texture cannot be decoded.
  Bitmap Prepare() const;
  /// What texture coordinates are multiplied by, since a halved size is rounded up.
  Vec2 UvScale() const;

  bool operator==(const Surface&) const = default;

  /// Without one the surface is plain white.
  TexturePtr texture;
  Tone tone = Tone::Natural;
  int halvings = 0;
};

/// Prepares surfaces of one texture from a single decoding: what `Prepare` gives for each, in their order.
/// Throws as that does, unless given `failure`: then what went wrong is left there, the surfaces that need
/// the texture's pixels come out clear, and those that a picture made ahead gives come out as ever.
std::vector<Bitmap> PrepareTogether(std::span<const Surface> surfaces, std::exception_ptr* failure = nullptr);

/// What has changed of a surface: pixels as a whole `Prepare` gives them, and where they go in its copy.
struct SurfacePatch {
  /// The size of the whole copy.
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  /// Empty when nothing has changed.
  Bitmap pixels;
  /// Whether the copy is made anew, transparent all over as the first revision of its texture is, before the
  /// pixels go in.
  bool isFresh = false;
};

/// Prepares only what has changed of surfaces of one texture, such as a page of glyphs that has grown, since
/// revision `since` of it, which each of their copies has or a later one: what `Prepare` gives there, for
/// each in their order. None when the texture cannot tell what has changed, and they are to be prepared
/// whole. Throws as `Prepare` does.
std::optional<std::vector<SurfacePatch>> PrepareChanges(std::span<const Surface> surfaces, unsigned since);

/// Puts a patch into a copy of its surface, or into a fresh one. False, leaving the copy as it was, when that
/// is not of the surface's whole size, as one that could not be decoded is not.
bool PutPatch(Bitmap& copy, const SurfacePatch& patch);

/// Prepares the surfaces, several at a time, and hands each to `take` on this thread, which may keep its
/// pixels. One that fails is logged and comes out clear.
void PrepareSurfaces(std::span<const Surface> surfaces,
                     const std::function<void(const Surface&, Bitmap&)>& take);

/// How light a colour looks.
constexpr float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

}  // namespace velmora

#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <future>
#include <stdexcept>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/draw/BitmapPool.h"
#include "engine/platform/Files.h"
#include "engine/scene/WorkAhead.h"

namespace velmora {
namespace {

constexpr const char* FONT_FILES[] = {"Comfortaa-Bold.ttf", "wqy-microhei.ttc"};
/// Advances are whole pixels, so they are measured on a very large size.
constexpr int MEASURING_SIZE = 1000;
constexpr int PAGE_SIZE = 1024;
/// With more pages than this the cache starts afresh, which drops sizes that are no longer shown.
constexpr std::size_t MAX_PAGES = 4;
constexpr int PADDING = 1;
constexpr int RECENT_SHIFT = 54;
constexpr std::size_t RECENT_GLYPHS = std::size_t{1} << (64 - RECENT_SHIFT);
/// How long the work ahead rasterises left-out glyphs at a time.
constexpr std::chrono::microseconds CATCH_UP_PIECE{1000};

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::filesystem::path PathOf(const char* file) {
  return Engine::Current().options.assetFolder / "fonts" / file;
}

/// The font library reads its file bit by bit as glyphs are measured and drawn, so it reads the file's bytes
/// from memory: a frame never waits for the disk, which may be slow to answer while other programs write.
/// They stay until the font is closed.
FontHandle Open(const std::string& bytes, const char* file) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  FontHandle font(source ? TTF_OpenFontRW(source, 1, MEASURING_SIZE) : nullptr, &TTF_CloseFont);
  if (!font) throw std::runtime_error("Cannot open the font " + PathOf(file).string());
  TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
  return font;
}

/// One font file. Changing a font's size empties its cache, so measuring and drawing have one each.
struct Face {
  Face(const std::string& bytes, const char* file)
      : measuring(Open(bytes, file)), drawing(Open(bytes, file)) {}

  TTF_Font* At(int size, int outline) {
    if (std::exchange(drawingSize, size) != size) TTF_SetFontSize(drawing.get(), size);
    if (TTF_GetFontOutline(drawing.get()) != outline) TTF_SetFontOutline(drawing.get(), outline);
    return drawing.get();
  }

  FontHandle measuring;
  FontHandle drawing;
  int drawingSize = MEASURING_SIZE;
};

std::uint8_t OpacityAt(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] >> surface.format->Ashift;
}

SDL_Rect InkBounds(const SDL_Surface& surface) {
  int left = surface.w, top = surface.h, right = 0, bottom = 0;
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (OpacityAt(surface, x, y) == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  return {left, top, right - left, bottom - top};
}

/// Where each glyph of a page went, padding included, and the revision of the page that it made.
struct Added {
  unsigned revision;
  PixelBox place;
};
using Opacities = std::vector<std::uint8_t>;

/// Has a texture give the pixels of a page's opacities and tell what its glyphs have changed. What it
/// gives it holds only the page's state, never the texture, so that a copy of the texture, or of its
/// functions, is as sound as the texture itself.
void ServePixels(Texture& texture, std::shared_ptr<const Opacities> opacities,
                 std::shared_ptr<const std::vector<Added>> added) {
  texture.width = texture.height = PAGE_SIZE;
  texture.decode = [opacities] {
    Bitmap bitmap = TakeBitmap(PAGE_SIZE, PAGE_SIZE, 0xFF);
    std::uint8_t* pixel = bitmap.pixels.data();
    for (const std::uint8_t opacity : *opacities) {
      pixel[3] = opacity;
      pixel += 4;
    }
    return bitmap;
  };
  // A frame's new glyphs lie side by side on a row or two, so the renderer needs only that much again.
  texture.changedSince = [added](unsigned since) -> std::optional<PixelBox> {
    // The glyphs come in the order of the revisions that they make, so the last one is the page's.
    if (since > (added->empty() ? 0 : added->back().revision)) return std::nullopt;
    PixelBox box;
    for (const Added& glyph :
         std::ranges::subrange(std::ranges::upper_bound(*added, since, {}, &Added::revision), added->end())) {
      const PixelBox& place = glyph.place;
      box = box.IsEmpty() ? place
                          : PixelBox{std::min(box.left, place.left), std::min(box.top, place.top),
                                     std::max(box.right, place.right), std::max(box.bottom, place.bottom)};
    }
    return box;
  };
  texture.decodeBox = [opacities](PixelBox box) {
    Bitmap bitmap = TakeBitmap(box.Width(), box.Height(), 0xFF);
    std::uint8_t* pixel = bitmap.pixels.data();
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x, pixel += 4) pixel[3] = (*opacities)[y * PAGE_SIZE + x];
    }
    return bitmap;
  };
}

/// A texture that is filled with glyphs row by row.
class Page {
 public:
  Page() {
    ServePixels(*texture, opacities, added);
    texture->isSteady = false;
    // Only the rows of the glyphs so far are copied: those below hold nothing yet.
    texture->snapshot = [opacities = opacities, added = added, usedBytes = usedBytes] {
      auto copy = std::make_shared<Opacities>(opacities->size());
      std::copy_n(opacities->begin(), *usedBytes, copy->begin());
      const auto frozen = std::make_shared<Texture>();
      ServePixels(*frozen, std::move(copy), std::make_shared<const std::vector<Added>>(*added));
      frozen->revision = added->empty() ? 0 : added->back().revision;
      return TexturePtr(frozen);
    };
  }

  /// Copies the ink in and gives its place, padding included; none when the page is full.
  std::optional<Rect> Add(const SDL_Surface& surface, const SDL_Rect& ink) {
    const int width = ink.w + 2 * PADDING, height = ink.h + 2 * PADDING;
    if (penX + width > PAGE_SIZE) {
      penX = 0;
      penY += std::exchange(rowHeight, 0);
    }
    if (width > PAGE_SIZE || penY + height > PAGE_SIZE) return std::nullopt;

    for (int y = 0; y < ink.h; ++y) {
      for (int x = 0; x < ink.w; ++x) {
        (*opacities)[(penY + PADDING + y) * PAGE_SIZE + penX + PADDING + x] =
            OpacityAt(surface, ink.x + x, ink.y + y);
      }
    }
    added->push_back({++texture->revision, {penX, penY, penX + width, penY + height}});
    *usedBytes = std::max(*usedBytes, std::size_t{PAGE_SIZE} * (penY + height));
    const Vec2 corner{static_cast<float>(penX), static_cast<float>(penY)};
    penX += width;
    rowHeight = std::max(rowHeight, height);
    return Rect{corner, corner + Vec2{static_cast<float>(width), static_cast<float>(height)}};
  }

  std::shared_ptr<Texture> texture = std::make_shared<Texture>();

 private:
  std::shared_ptr<Opacities> opacities = std::make_shared<Opacities>(PAGE_SIZE * PAGE_SIZE);
  std::shared_ptr<std::vector<Added>> added = std::make_shared<std::vector<Added>>();
  /// How many bytes of the opacities the rows of glyphs so far take.
  std::shared_ptr<std::size_t> usedBytes = std::make_shared<std::size_t>(0);
  int penX = 0;
  int penY = 0;
  int rowHeight = 0;
};

}  // namespace

struct Fonts::State {
  State() {
    for (std::size_t i = 0; i < files.size(); ++i)
      files[i] = std::async(std::launch::async, ReadFile, PathOf(FONT_FILES[i])).share();
  }

  struct Character {
    /// Null when no font has it.
    Face* face = nullptr;
    float advance = 0;
  };

  const Character& Find(char32_t code) {
    const auto [entry, isNew] = characters.try_emplace(code);
    for (std::size_t i = 0; isNew && i < faces.size() && !entry->second.face; ++i) {
      // The fallback is large, so it is opened only when a text needs it.
      if (!faces[i]) faces[i].emplace(BytesOf(i), FONT_FILES[i]);
      TTF_Font* font = faces[i]->measuring.get();
      if (!TTF_GlyphIsProvided32(font, code)) continue;
      int advance = 0;
      TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance);
      entry->second = {&*faces[i], static_cast<float>(advance) / MEASURING_SIZE};
    }
    return entry->second;
  }

  Glyph Render(char32_t code, int size, int outline) {
    Face* face = Find(code).face;
    if (!face) return {};
    TTF_Font* font = face->At(size, outline);
    const SurfaceHandle surface(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}),
                                &SDL_FreeSurface);
    const SDL_Rect ink = surface ? InkBounds(*surface) : SDL_Rect{};
    if (ink.w <= 0) return {};

    std::optional<Rect> place = pages.back().Add(*surface, ink);
    if (!place) place = pages.emplace_back().Add(*surface, ink);
    if (!place) return {};

    // The surface starts at the pen and the ascent, or further out where the glyph reaches beyond them.
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    const int originX = std::min(left, 0) - outline;
    const int originY = std::max(top - 2 * outline, TTF_FontAscent(font) - 2 * outline) + outline;
    const Vec2 corner{static_cast<float>(originX + ink.x - PADDING),
                      static_cast<float>(originY - ink.y - ink.h - PADDING)};
    return {pages.back().texture,
            {place->min / PAGE_SIZE, place->max / PAGE_SIZE},
            {corner, corner + place->Size()}};
  }

  /// The bytes of a font file, once they have been read.
  const std::string& BytesOf(std::size_t i) const {
    const std::optional<std::string>& bytes = files[i].get();
    if (!bytes) throw std::runtime_error("Cannot open the font " + PathOf(FONT_FILES[i]).string());
    return *bytes;
  }

  /// Read on threads of their own from the start, so that the first text seldom waits for them. Before the
  /// faces, which read them until they are closed.
  std::array<std::shared_future<std::optional<std::string>>, std::size(FONT_FILES)> files;
  std::array<std::optional<Face>, std::size(FONT_FILES)> faces;
  std::unordered_map<char32_t, Character> characters;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  /// The last size rasterised of each character and outline.
  std::unordered_map<std::uint64_t, std::pair<int, Glyph>> latest;
  /// The glyphs looked up lately, by a hash of their keys. Every text on the screen asks for its glyphs in
  /// every frame, and most of them are found here.
  std::array<std::pair<std::uint64_t, const Glyph*>, RECENT_GLYPHS> recent{};
  std::vector<Page> pages{1};
};

Fonts::Fonts() : state(std::make_unique<State>()) {
  // Told once here rather than by every text that would need the font.
  for (const char* file : FONT_FILES) {
    if (!std::filesystem::is_regular_file(PathOf(file)))
      throw std::runtime_error("Cannot open the font " + PathOf(file).string());
  }
  TTF_Init();
}

Fonts::~Fonts() {
  state.reset();
  TTF_Quit();
}

float Fonts::Advance(char32_t character) { return state->Find(character).advance; }

bool Fonts::Has(char32_t character) { return state->Find(character).face != nullptr; }

const Glyph& Fonts::Rasterize(char32_t character, int size, int outline) {
  const std::uint64_t key = std::uint64_t{character} << 32 | static_cast<unsigned>(size << 16 | outline);
  auto& [recentKey, recentGlyph] = state->recent[(key * 0x9E3779B97F4A7C15) >> RECENT_SHIFT];
  if (recentGlyph && recentKey == key) return *recentGlyph;
  if (const auto known = state->glyphs.find(key); known != state->glyphs.end()) {
    recentKey = key;
    recentGlyph = &known->second;
    return known->second;
  }
  if (deadline && std::exchange(hasRasterized, true) && std::chrono::steady_clock::now() > *deadline) {
    LeaveOut(key);
    // A glyph of another size stands in, enlarged or reduced: a text that grows keeps its letters meanwhile.
    const std::uint64_t sizeless = std::uint64_t{character} << 32 | static_cast<unsigned>(outline);
    if (const auto other = state->latest.find(sizeless); other != state->latest.end()) {
      const auto& [otherSize, glyph] = other->second;
      const float scale = static_cast<float>(size) / static_cast<float>(otherSize);
      substitute = {glyph.texture, glyph.uv, {glyph.rect.min * scale, glyph.rect.max * scale}};
      return substitute;
    }
    static const Glyph LEFT_OUT;
    isBehind = true;
    return LEFT_OUT;
  }
  return Make(key);
}

const Glyph& Fonts::Make(std::uint64_t key) {
  if (state->pages.size() > MAX_PAGES) {
    state->glyphs.clear();
    state->latest.clear();
    state->recent = {};
    state->pages = std::vector<Page>(1);
  }
  const auto character = static_cast<char32_t>(key >> 32);
  const int size = static_cast<int>(key >> 16 & 0xFFFF);
  const int outline = static_cast<int>(key & 0xFFFF);
  const Glyph& glyph = state->glyphs[key] = state->Render(character, size, outline);
  const std::uint64_t sizeless = std::uint64_t{character} << 32 | static_cast<unsigned>(outline);
  if (glyph.texture) state->latest.insert_or_assign(sizeless, std::pair(size, glyph));
  state->recent[(key * 0x9E3779B97F4A7C15) >> RECENT_SHIFT] = {key, &glyph};
  return glyph;
}

void Fonts::LeaveOut(std::uint64_t key) {
  // A frame asks for the glyphs of its texts again and again while they are missing.
  if (std::ranges::find(leftOut, key) != leftOut.end()) return;
  leftOut.push_back(key);
  if (!std::exchange(isCatchingUp, true)) Service<WorkAhead>().Add(CatchingUp());
}

Callback<> Fonts::CatchingUp() {
  return Callback<>::Unowned([] {
    Fonts* fonts = FindService<Fonts>();
    if (!fonts) return;
    // After whatever else waits, the rest comes in another piece.
    if (fonts->CatchUp(std::chrono::steady_clock::now() + CATCH_UP_PIECE) > 0) {
      Service<WorkAhead>().Add(CatchingUp());
    } else {
      fonts->isCatchingUp = false;
    }
  });
}

std::size_t Fonts::CatchUp(std::chrono::steady_clock::time_point time) {
  std::size_t done = 0;
  for (; done < leftOut.size() && (done == 0 || std::chrono::steady_clock::now() < time); ++done) {
    if (!state->glyphs.contains(leftOut[done])) Make(leftOut[done]);
  }
  leftOut.erase(leftOut.begin(), leftOut.begin() + static_cast<std::ptrdiff_t>(done));
  return leftOut.size();
}

void Fonts::SetDeadline(std::optional<std::chrono::steady_clock::time_point> time) {
  deadline = time;
  hasRasterized = false;
  isBehind = false;
}

}  // namespace velmora

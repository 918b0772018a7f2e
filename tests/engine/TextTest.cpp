#include "engine/text/Text.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <atomic>
#include <numeric>
#include <thread>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "engine/base/Utf8.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/draw/KeptPicture.h"
#include "engine/draw/SurfaceCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorkAhead.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "engine/window/CardPresenter.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using testing::ElementsAre;

std::vector<std::string> Lines(std::string_view text, float widthInFontSizes) {
  const Paragraphs paragraphs(text);
  std::vector<std::string> lines;
  for (const Paragraphs::Line& line : paragraphs.Break(widthInFontSizes)) {
    lines.push_back(utf8::Encode(paragraphs.characters.substr(line.first, line.end - line.first)));
  }
  return lines;
}

TEST(TextTest, LinesBreakAtBlanksAndBetweenIdeographsButNotBeforePunctuation) {
  const Engine engine;
  EXPECT_THAT(Lines("Привет, как дела?\nДа", 7.5f), ElementsAre("Привет, как ", "дела?\n", "Да"));
  EXPECT_THAT(Lines("こんにちは。元気？", 5.1f), ElementsAre("こんにち", "は。元気？"));
  EXPECT_THAT(Lines("今天天气真好", 4.1f), ElementsAre("今天天气", "真好"));
}

/// The width of all but the last `count` characters of the first paragraph, so that greedy breaking leaves
/// just those for its last line.
float WidthLeaving(std::string_view text, int count) {
  const Paragraphs paragraphs(text.substr(0, text.find('\n')));
  return std::accumulate(paragraphs.advances.begin(), paragraphs.advances.end() - count, 0.f) + 0.01f;
}

TEST(TextTest, AJapaneseOrChineseParagraphLeavesNoCharacterAloneWithItsStop) {
  const Engine engine;
  struct Case {
    std::string text;
    /// Characters that greedy breaking would leave on the last line.
    int stranded;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Where a sentence ends inside, the lines end with the sentences.
      {"目標まであと1623！あと5手あれば届くかも。", 2, {"目標まであと1623！", "あと5手あれば届くかも。"}},
      {"今天天气真好！我们去公园散步吧。", 2, {"今天天气真好！", "我们去公园散步吧。"}},
      // Unless that would leave a sentence of one character alone on its line.
      {"今天天气真好我们去公园散步！吧。", 2, {"今天天气真好我们", "去公园散步！吧。"}},
      {"好！今天天气真好我们去公园散步吧。", 2, {"好！今天天气真好我", "们去公园散步吧。"}},
      {"今天天气真好。", 2, {"今天天气", "真好。"}},
      {"彼は「はい」と言った。", 2, {"彼は「はい」", "と言った。"}},
      // Each paragraph is balanced on its own.
      {"今天天气真好。\n今天天气真好。", 2, {"今天天气", "真好。\n", "今天天气", "真好。"}},
      // A last line of two characters, or of a word in another script, is left as it is.
      {"今天天气真好吧。", 3, {"今天天气真", "好吧。"}},
      {"Он сказал: да и я", 1, {"Он сказал: да и ", "я"}},
  };
  for (const Case& sample : cases) {
    EXPECT_EQ(Lines(sample.text, WidthLeaving(sample.text, sample.stranded)), sample.lines) << sample.text;
  }
}

TEST(TextTest, AMissingFontIsToldAtOnce) {
  const TempFolder folder;
  const Engine engine({.assetFolder = folder.path});
  EXPECT_THROW(Service<Fonts>(), std::runtime_error);
}

TEST(TextTest, AFontFileIsReadOnceSoThatNoGlyphWaitsForTheDisk) {
  // Copies of the font files, damaged on purpose once the fonts have opened both.
  const TempFolder folder;
  const std::filesystem::path fonts = folder.path / "fonts";
  std::filesystem::copy(Engine().options.assetFolder / "fonts", fonts);
  const Engine engine({.assetFolder = folder.path});
  ASSERT_TRUE(Service<Fonts>().Has(U'A'));
  ASSERT_TRUE(Service<Fonts>().Has(U'今'));
  for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(fonts))
    std::filesystem::resize_file(file.path(), 0);

  // Characters not measured before, in both faces, at a size not drawn before.
  for (const char32_t character : {U'Q', U'g', U'&', U'天', U'気'}) {
    EXPECT_GT(Service<Fonts>().Advance(character), 0) << static_cast<int>(character);
    const Glyph& glyph = Service<Fonts>().Rasterize(character, 37, 0);
    EXPECT_TRUE(glyph.texture) << static_cast<int>(character);
    EXPECT_GT(glyph.rect.Width(), 0) << static_cast<int>(character);
  }
}

TEST(TextTest, BestFitShrinksEveryLanguageIntoItsBox) {
  const Engine engine;
  Text& text = Scene::Current().Canvas().AddChild("Text").Add<Text>();
  text.GetNode().SetSize({300, 120});
  for (const char* sample :
       {"Достопримечательности нашего города", "海辺の町で過ごす、忘れられない夏の一日。",
        "在海边小镇度过一个难忘的夏天，遇见特别的人。"}) {
    text.SetText(sample);
    text.SetStyle({.fontSize = 60, .bestFit = false, .wraps = true});
    EXPECT_TRUE(text.Overflows()) << sample;
    text.SetBestFit(true);
    EXPECT_FALSE(text.Overflows()) << sample;
    EXPECT_FALSE(text.HasMissingGlyph()) << sample;
  }
  text.SetText("\U0001F600");
  EXPECT_TRUE(text.HasMissingGlyph());
}

TEST(TextTest, AfterTheDeadlineNewGlyphsWaitForTheNextFrameUnlessAnotherSizeStandsIn) {
  const Engine engine;
  Text& text = Scene::Current().Canvas().AddChild("Text").Add<Text>();
  text.GetNode().SetSize({800, 120});
  text.SetText("Wxyzq");
  text.outlineWidth = 3;
  text.outlineColor = Color::White();
  const auto quads = [] {
    FrameBuilder builder;
    std::size_t vertices = 0;
    for (const DrawList::Batch& batch : builder.Build(1080, 1920).Batches())
      vertices += batch.vertices.size();
    return vertices / 4;
  };
  Fonts& fonts = Service<Fonts>();
  fonts.SetDeadline(std::chrono::steady_clock::now());
  EXPECT_EQ(quads(), 1u);
  EXPECT_TRUE(fonts.IsBehind());

  fonts.SetDeadline(std::nullopt);
  EXPECT_EQ(quads(), 10u);
  EXPECT_FALSE(fonts.IsBehind());
  fonts.SetDeadline(std::chrono::steady_clock::now());
  EXPECT_EQ(quads(), 10u) << "Glyphs made before stay";
  EXPECT_FALSE(fonts.IsBehind());
  text.SetFontSize(50);
  EXPECT_EQ(quads(), 10u) << "Those of another size stand in";
  EXPECT_FALSE(fonts.IsBehind());
}

TEST(TextTest, GlyphsThatADeadlineLeftOutAreMadeInTheIdlePartOfFrames) {
  const Engine engine;
  Fonts& fonts = Service<Fonts>();
  WorkAhead& ahead = Service<WorkAhead>();
  const auto frame = [&] {
    fonts.SetDeadline(std::chrono::steady_clock::now());
    // The first new glyph of a frame is always made.
    fonts.Rasterize(U'A', 40, 0);
  };
  frame();
  EXPECT_FALSE(fonts.Rasterize(U'b', 40, 0).texture);
  EXPECT_FALSE(fonts.Rasterize(U'c', 40, 2).texture);
  const Glyph* standIn = &fonts.Rasterize(U'A', 41, 0);
  EXPECT_TRUE(standIn->texture);
  EXPECT_FALSE(fonts.Rasterize(U'b', 40, 0).texture) << "asked again in the same frame";
  EXPECT_EQ(ahead.Count(), 1u);

  // One at least at each call, however late.
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  EXPECT_EQ(fonts.CatchUp(past), 2u);
  ahead.RunAll();
  EXPECT_EQ(ahead.Count(), 0u);
  frame();
  EXPECT_TRUE(fonts.Rasterize(U'b', 40, 0).texture);
  EXPECT_TRUE(fonts.Rasterize(U'c', 40, 2).texture);
  EXPECT_NE(&fonts.Rasterize(U'A', 41, 0), standIn) << "its own size, not the stand-in";
  EXPECT_FALSE(fonts.IsBehind());

  // Left out again, and the engine ends before they are made.
  EXPECT_TRUE(fonts.Rasterize(U'd', 40, 0).texture) << "the first new one of the frame";
  EXPECT_FALSE(fonts.Rasterize(U'e', 40, 0).texture);
  EXPECT_EQ(ahead.Count(), 1u);
}

TEST(TextTest, APageOfGlyphsThatGrowsIsPatchedWithItsNewGlyphsAndComesOutAsIfPreparedWhole) {
  const Engine engine;
  Fonts& fonts = Service<Fonts>();
  const TexturePtr page = fonts.Rasterize(U'A', 40, 0).texture;
  ASSERT_TRUE(page);
  const auto listOf = [](const std::vector<Surface>& surfaces) {
    constexpr Rect PLACE{{0, 0}, {64, 64}};
    DrawList list;
    list.Begin(64, 64);
    for (const Surface& surface : surfaces) {
      list.Add(surface, Polygon(CornersOf(PLACE), CornersOf({{0, 0}, {1, 1}})), PLACE, {255, 255, 255, 255});
      list.EndRun();
    }
    list.End();
    return list;
  };
  struct Put {
    void operator()(Bitmap& copy, const Bitmap& bitmap, int firstRow, int) const {
      if (firstRow > 0) return;
      copy = bitmap;
      ++*wholes;
    }
    bool operator()(Bitmap& copy, const SurfacePatch& patch) const {
      ++*patches;
      return PutPatch(copy, patch);
    }
    int* wholes;
    int* patches;
  };
  int wholes = 0;
  int patches = 0;
  SurfaceCache<Bitmap> cache;
  const auto stock = [&](const std::vector<Surface>& surfaces) {
    wholes = patches = 0;
    const DrawList list = listOf(surfaces);
    ASSERT_TRUE(cache.StockAhead(list, Put{&wholes, &patches}, SurfaceCache<Bitmap>::UNLIMITED));
    for (const Surface& surface : surfaces)
      EXPECT_EQ(cache.Find(surface)->pixels, surface.Prepare().pixels) << surface.halvings;
  };
  using Tone = Surface::Tone;
  const std::vector<Surface> surfaces{
      {page, Tone::Natural, 0}, {page, Tone::Natural, 1}, {page, Tone::Natural, 2}, {page, Tone::Grey, 1}};
  // A new page holds only a glyph, so even its first copies are patches, over a clear one.
  stock(surfaces);
  EXPECT_EQ(wholes, 0);
  EXPECT_EQ(patches, 4);

  // Enough to fill the row and start the next.
  for (char32_t character = U'a'; character <= U'z'; ++character) fonts.Rasterize(character, 90, 0);
  ASSERT_EQ(fonts.Rasterize(U'z', 90, 0).texture, page);
  stock({surfaces[0], surfaces[2], surfaces[3]});
  EXPECT_EQ(wholes, 0);
  EXPECT_EQ(patches, 3);

  // The copy left out has both growths to take in, the first of them outside the box of the second, and a
  // new one all the glyphs so far.
  for (const char32_t character : {U'b', U'Ж', U'の', U'气'}) fonts.Rasterize(character, 40, 2);
  std::vector<Surface> more = surfaces;
  more.push_back({page, Tone::White, 2});
  stock(more);
  EXPECT_EQ(wholes, 0);
  EXPECT_EQ(patches, 5);

  // Pictures that fill the cache's spare room twice over drop none of the page's copies, so the page costs
  // nothing when it comes back.
  constexpr int SIDE = 1024;
  std::vector<Surface> others;
  while (others.size() * SIDE * SIDE * 4 <= 2 * SurfaceCache<Bitmap>::SPARE_BYTES) {
    others.push_back({std::make_shared<Texture>(
        Texture{SIDE, SIDE, [] { return Bitmap{SIDE, SIDE, std::vector<std::uint8_t>(SIDE * SIDE * 4)}; }})});
  }
  for (const Surface& other : others) stock({other});
  stock(more);
  EXPECT_EQ(wholes, 0);
  EXPECT_EQ(patches, 0);
}

TEST(TextTest, ACardTakesThePatchesOfAGrowingPageAsItWouldTakeThePageWhole) {
  const Engine engine;
  Fonts& fonts = Service<Fonts>();
  const TexturePtr page = fonts.Rasterize(U'A', 40, 0).texture;
  ASSERT_TRUE(page);
  // The same pixels, in a texture that cannot tell what has changed.
  const auto whole = std::make_shared<Texture>(Texture{page->width, page->height, page->decode});
  whole->isSteady = false;
  // Each halving of the page side by side, drawn by a card in software into a picture in memory.
  constexpr int SIDE = 512;
  const auto openCard = [] {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_CreateRGBSurfaceWithFormat(0, 3 * SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    return std::pair(std::move(picture),
                     std::make_unique<CardPresenter>(std::shared_ptr<SDL_Renderer>(
                         SDL_CreateSoftwareRenderer(picture.get()), SDL_DestroyRenderer)));
  };
  auto [patchedPicture, patchedCard] = openCard();
  auto [wholePicture, wholeCard] = openCard();
  const auto show = [&](SDL_Surface* picture, CardPresenter& card, const TexturePtr& texture) {
    DrawList list;
    list.Begin(3 * SIDE, SIDE);
    for (int halvings = 0; halvings <= Surface::MAX_HALVINGS; ++halvings) {
      const Rect place{{static_cast<float>(halvings * SIDE), 0},
                       {static_cast<float>((halvings + 1) * SIDE), SIDE}};
      list.Add({texture, Surface::Tone::Natural, halvings},
               Polygon(CornersOf(place), CornersOf({{0, 0}, {1, 1}})), place, {255, 255, 255, 255});
      list.EndRun();
    }
    list.End();
    EXPECT_TRUE(card.Prepare(list, true));
    card.Present(list, {});
    return std::vector<std::uint8_t>(
        static_cast<const std::uint8_t*>(picture->pixels),
        static_cast<const std::uint8_t*>(picture->pixels) + picture->pitch * SIDE);
  };
  const auto expectSame = [&] {
    whole->revision = page->revision;
    std::vector<std::uint8_t> patched = show(patchedPicture.get(), *patchedCard, page);
    EXPECT_EQ(patched, show(wholePicture.get(), *wholeCard, whole));
    return patched;
  };
  std::vector<std::uint8_t> before = expectSame();
  for (const char32_t character : {U'b', U'Ж', U'の', U'气'}) fonts.Rasterize(character, 40, 2);
  std::vector<std::uint8_t> after = expectSame();
  EXPECT_NE(after, before) << "the new glyphs show";
  for (char32_t character = U'a'; character <= U'z'; ++character) fonts.Rasterize(character, 90, 0);
  EXPECT_NE(expectSame(), after);
}

TEST(TextTest, APageFirstDrawnInANewLookIsMadeOnAWorkerWhileAnotherCopyStandsIn) {
  const Engine engine;
  Fonts& fonts = Service<Fonts>();
  const TexturePtr page = fonts.Rasterize(U'A', 40, 0).texture;
  ASSERT_TRUE(page);
  for (char32_t character = U'a'; character <= U'z'; ++character) fonts.Rasterize(character, 90, 0);
  // The page as it is, telling how much of it is decoded on this thread.
  const std::thread::id here = std::this_thread::get_id();
  std::atomic<long> pixelsHere = 0;
  const auto watched = std::make_shared<Texture>(*page);
  watched->decodeBox = [&, decodeBox = page->decodeBox](PixelBox box) {
    if (std::this_thread::get_id() == here) pixelsHere += std::int64_t{box.Width()} * box.Height();
    return decodeBox(box);
  };
  watched->decode = [&, decode = page->decode] {
    if (std::this_thread::get_id() == here) pixelsHere += std::int64_t{page->width} * page->height;
    return decode();
  };
  // The same pixels, in a texture that cannot tell what has changed, so that it is prepared whole.
  const auto whole = std::make_shared<Texture>(Texture{page->width, page->height, page->decode});
  whole->isSteady = false;
  // The first glyphs of the page, over a plain ground.
  constexpr int SIDE = 128;
  constexpr Rect PLACE{{16, 24}, {16 + 96, 24 + 96}};
  using Tone = Surface::Tone;
  const auto listOf = [&](const TexturePtr& texture, Tone tone, int halvings) {
    watched->revision = whole->revision = page->revision;
    DrawList list;
    list.Begin(SIDE, SIDE);
    constexpr Rect GROUND{{0, 0}, {SIDE, SIDE}};
    list.Add({}, Polygon(CornersOf(GROUND), CornersOf({{0, 0}, {1, 1}})), GROUND, {40, 30, 20, 255});
    list.EndRun();
    list.Add({texture, tone, halvings}, Polygon(CornersOf(PLACE), CornersOf({{0, 0}, {0.12f, 0.12f}})), PLACE,
             {255, 255, 255, 255});
    list.EndRun();
    list.End();
    return list;
  };

  // The halvings drawn first, the tone and halvings drawn next, and whether the page grows meanwhile.
  struct Case {
    int drawn;
    Tone tone;
    int halvings;
    bool growsMeanwhile;
  };
  for (const auto [drawn, tone, halvings, growsMeanwhile] :
       {Case{0, Tone::Natural, 1, false}, Case{2, Tone::Natural, 0, false}, Case{0, Tone::Grey, 0, false},
        Case{0, Tone::Natural, 2, true}, Case{1, Tone::White, 2, true}}) {
    const std::string where =
        testing::PrintToString(std::tuple(drawn, static_cast<int>(tone), halvings, growsMeanwhile));
    KeptPicture kept;
    const DrawList before = listOf(watched, Tone::Natural, drawn);
    ASSERT_TRUE(kept.Prepare(before, SurfaceCache<Bitmap>::UNLIMITED)) << where;
    kept.Draw(before);

    // The frame is ready at once, drawn from the copy there is, and nothing is decoded here for it.
    pixelsHere = 0;
    const DrawList after = listOf(watched, tone, halvings);
    EXPECT_TRUE(kept.Prepare(after, std::chrono::milliseconds(0))) << where;
    EXPECT_EQ(pixelsHere, 0) << where;
    // A worker that is all but free may have the new copy done before the frame is put together.
    const bool isStandingIn = kept.IsStandingIn();
    EXPECT_NE(isStandingIn, kept.IsReady(after.Batches()[1].surface)) << where;
    kept.Draw(after);
    if (isStandingIn) {
      EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(listOf(whole, Tone::Natural, drawn)).pixels)
          << where << ": the copy drawn before stands in";
    } else {
      EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(listOf(whole, tone, halvings)).pixels)
          << where << ": the new copy, come at once, is drawn";
    }

    // Glyphs added meanwhile show in the copy that stands in, and in the new one when it comes.
    if (growsMeanwhile) fonts.Rasterize(U'Ж', 40, 0);
    const DrawList now = listOf(watched, tone, halvings);
    while (kept.IsStandingIn()) {
      EXPECT_TRUE(kept.Prepare(now, std::chrono::milliseconds(1))) << where;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(kept.IsReady(now.Batches()[1].surface)) << where;
    if (!growsMeanwhile) EXPECT_EQ(pixelsHere, 0) << where;
    const std::span<const Rect> areas = kept.Draw(now);
    EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(listOf(whole, tone, halvings)).pixels)
        << where << ": the new copy comes out as one prepared whole";
    // Where nothing else has changed, only the glyphs' place is drawn again, and no later frame differs.
    if (!growsMeanwhile && isStandingIn) {
      ASSERT_EQ(areas.size(), 1u) << where;
      EXPECT_TRUE(areas[0].Intersect(PLACE).Width() > 0 && !kept.IsWhole()) << where;
    }
    EXPECT_TRUE(kept.Draw(listOf(watched, tone, halvings)).empty()) << where;
  }
}

TEST(TextTest, LengthsCutsAndCaseGoByCharacter) {
  EXPECT_EQ(utf8::Length("Ёж と a"), 6);
  EXPECT_EQ(utf8::Prefix("Ёж と a", 4), "Ёж と");
  EXPECT_EQ(utf8::ToUpper("ёжик é"), "ЁЖИК É");
  EXPECT_EQ(utf8::ToLower("ЁЖИК É"), "ёжик é");
  EXPECT_EQ(utf8::Decode("a\xE3\x81"), U"a\uFFFD");
}

TEST(TextTest, FormatNeverThrows) {
  EXPECT_EQ(Format("{1:D2}:{0:00} {2} {3} {4:F1}", 5, -7, 12.0f, 0.1f + 0.2f, 2.26), "-07:05 12 0.3 2.3");
  EXPECT_EQ(Format("{{0}} {1} {x} {0} {", "a"), "{0} {1} {x} a {");
}

}  // namespace
}  // namespace velmora

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "engine/draw/FigureMask.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/draw/FrameDamage.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/KeptPicture.h"
#include "engine/draw/Opaque.h"
#include "engine/draw/Painter.h"
#include "engine/draw/PixelWorkers.h"
#include "engine/draw/SurfaceCache.h"
#include "engine/window/ProcessorPresenter.h"
#include "engine/window/Window.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;
constexpr std::uint32_t WHITE = 0xFFFFFF;
/// A pixel for every ten canvas units.
constexpr int FRAME_WIDTH = 108;
constexpr int FRAME_HEIGHT = 192;

class Box : public Graphic {
 public:
  void Draw(Painter& painter) override { painter.DrawQuad(texture, {{0, 0}, {1, 1}}, GetNode().LocalRect()); }
  TexturePtr texture;
};

/// From pixels written as 0xRRGGBBAA, in rows from the top.
std::shared_ptr<Texture> MakeTexture(int width, const std::vector<std::uint32_t>& pixels) {
  Bitmap bitmap{width, static_cast<int>(pixels.size()) / width};
  for (const std::uint32_t pixel : pixels) {
    for (const int shift : {24, 16, 8, 0}) bitmap.pixels.push_back(pixel >> shift);
  }
  return std::make_shared<Texture>(Texture{bitmap.width, bitmap.height, [bitmap] { return bitmap; }});
}

class DrawTest : public EngineTest {
 protected:
  static Node& AddNode(Node& parent, Vec2 position, Vec2 size) {
    Node& node = parent.AddChild("Box");
    node.SetSize(size);
    node.SetAnchoredPosition(position);
    return node;
  }
  static Box& AddBox(std::uint32_t color, Vec2 position = {}, Vec2 size = {400, 400},
                     Node& parent = Canvas()) {
    Box& box = AddNode(parent, position, size).Add<Box>();
    box.color = Color::Hex(color);
    return box;
  }

  /// The colour on the screen at a point of the canvas.
  std::uint32_t ColorAt(Vec2 point) const {
    const Bitmap frame = driver.Capture(FRAME_WIDTH);
    const int x = static_cast<int>(point.x / 10 + FRAME_WIDTH / 2);
    const int y = static_cast<int>(FRAME_HEIGHT / 2 - point.y / 10);
    const std::uint8_t* pixel = &frame.pixels[(y * FRAME_WIDTH + x) * 4];
    return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
  }
  std::size_t DrawCalls() { return builder.Build(FRAME_WIDTH, FRAME_HEIGHT).Batches().size(); }

  FrameBuilder builder;
};

TEST_F(DrawTest, OrderOpacityAndClipHoldForAllBelow) {
  Node& group = AddNode(Canvas(), {}, {200, 200});
  AddBox(RED, {}, {400, 400}, group);
  AddBox(BLUE);
  EXPECT_EQ(ColorAt({}), BLUE);
  group.sortingOrder = 1;
  EXPECT_EQ(ColorAt({150, 0}), RED);
  group.clips = true;
  group.opacity = 0.5f;
  EXPECT_EQ(ColorAt({150, 0}), BLUE);
  EXPECT_EQ(ColorAt({50, 0}), 0x80007Fu);
}

TEST_F(DrawTest, QuadsJoinEarlierBatchesUnlessSomethingLiesBetween) {
  const TexturePtr card = MakeTexture(1, {0xFF0000FF});
  const TexturePtr icon = MakeTexture(1, {0x00FF00FF});
  for (float y = -800; y <= 800; y += 200) {
    AddBox(WHITE, {0, y}, {900, 180}).texture = card;
    AddBox(WHITE, {0, y}, {100, 100}).texture = icon;
  }
  AddBox(WHITE, {0, 3000}).texture = MakeTexture(1, {0xFFFFFFFF});
  EXPECT_EQ(DrawCalls(), 2u);

  AddBox(WHITE, {}, {40, 40}).texture = card;
  EXPECT_EQ(DrawCalls(), 3u);
  EXPECT_EQ(ColorAt({}), RED);
}

TEST_F(DrawTest, AFrameChangesWithItsQuadsAndItsTextures) {
  const auto hasChanged = [&] { return DrawCalls(), builder.HasChanged(); };
  const auto texture = MakeTexture(1, {0xFF0000FF});
  Box& box = AddBox(WHITE);
  box.texture = texture;
  EXPECT_TRUE(hasChanged());
  EXPECT_FALSE(hasChanged());
  box.GetNode().SetRotation(1);
  EXPECT_TRUE(hasChanged());

  EXPECT_EQ(ColorAt({}), RED);
  texture->decode = MakeTexture(1, {0x0000FFFF})->decode;
  ++texture->revision;
  EXPECT_TRUE(hasChanged());
  EXPECT_EQ(ColorAt({}), BLUE);
}

TEST_F(DrawTest, TheTextureThatWasDrawnLongestAgoIsDroppedFirst) {
  constexpr int SIDE = 1024;
  constexpr int BYTES = SIDE * SIDE * 4;
  constexpr int SPARE = SurfaceCache<Bitmap>::SPARE_BYTES / BYTES;
  int decodings = 0;
  const auto decode = [&] {
    ++decodings;
    return Bitmap{SIDE, SIDE, std::vector<std::uint8_t>(BYTES, 255)};
  };
  std::vector<TexturePtr> textures;
  Box& box = AddBox(WHITE, {}, {10 * SIDE, 10 * SIDE});
  const auto isDecodedAnew = [&](const TexturePtr& texture) {
    box.texture = texture;
    const int before = decodings;
    EXPECT_EQ(ColorAt({}), WHITE);
    return decodings > before;
  };
  while (std::ssize(textures) < SPARE + 2) {
    EXPECT_TRUE(isDecodedAnew(textures.emplace_back(std::make_shared<Texture>(Texture{SIDE, SIDE, decode}))));
  }
  EXPECT_FALSE(isDecodedAnew(textures[1]));
  EXPECT_TRUE(isDecodedAnew(textures[0]));

  ExpectError("damaged");
  box.texture =
      std::make_shared<Texture>(Texture{1, 1, []() -> Bitmap { throw std::runtime_error("damaged"); }});
  EXPECT_EQ(ColorAt({}), BLACK);
}

TEST_F(DrawTest, SurfacesOfOneTextureFromOneDecodingMatchThoseMadeAlone) {
  int decodings = 0;
  const auto source = MakeTexture(3, {0xFF000080, 0x00FF00FF, 0x0000FF40, 0x80808000, 0xFFFFFFFF, 0x204060FF,
                                      0x10203040, 0xFFFF00FF, 0x00FFFFC0});
  const auto texture = std::make_shared<Texture>(*source);
  texture->decode = [&] { return ++decodings, source->decode(); };
  using Tone = Surface::Tone;
  const std::vector<Surface> surfaces{{texture, Tone::Natural, 2}, {texture, Tone::Grey, 1},
                                      {texture, Tone::Natural, 0}, {texture, Tone::White, 0},
                                      {texture, Tone::Grey, 0},    {texture, Tone::Natural, 1}};
  const std::vector<Bitmap> together = PrepareTogether(surfaces);
  EXPECT_EQ(decodings, 1);
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    const Bitmap alone = surfaces[i].Prepare();
    EXPECT_EQ(together[i].width, alone.width) << i;
    EXPECT_EQ(together[i].pixels, alone.pixels) << i;
  }
}

TEST_F(DrawTest, WhatChangedOfATexturePatchesItsSurfacesToWhatAWholePreparationGives) {
  // An odd size, so that the halved copies end in part squares.
  constexpr int WIDTH = 13;
  constexpr int HEIGHT = 11;
  std::mt19937 random(7);
  Bitmap pixels{WIDTH, HEIGHT};
  for (int i = 0; i < 4 * WIDTH * HEIGHT; ++i) pixels.pixels.push_back(static_cast<std::uint8_t>(random()));
  const auto texture = std::make_shared<Texture>(Texture{WIDTH, HEIGHT, [&] { return pixels; }});
  std::optional<PixelBox> changed;
  texture->changedSince = [&](unsigned) { return changed; };
  texture->decodeBox = [&](PixelBox box) {
    Bitmap part{box.Width(), box.Height()};
    for (int y = box.top; y < box.bottom; ++y) {
      const auto row = pixels.pixels.begin() + 4 * (y * WIDTH);
      part.pixels.insert(part.pixels.end(), row + 4 * box.left, row + 4 * box.right);
    }
    return part;
  };
  using Tone = Surface::Tone;
  const std::vector<Surface> surfaces{{texture, Tone::Natural, 0},
                                      {texture, Tone::Natural, 2},
                                      {texture, Tone::Grey, 1},
                                      {texture, Tone::Natural, 1},
                                      {texture, Tone::White, 2}};
  // A pixel within a square, squares on the edges, the whole, and nothing.
  for (const PixelBox box : {PixelBox{5, 3, 6, 4}, PixelBox{9, 7, 13, 11}, PixelBox{1, 10, 12, 11},
                             PixelBox{0, 0, WIDTH, HEIGHT}, PixelBox{}}) {
    std::vector<Bitmap> copies = PrepareTogether(surfaces);
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        for (int channel = 0; channel < 4; ++channel)
          pixels.pixels[4 * (y * WIDTH + x) + channel] = static_cast<std::uint8_t>(random());
      }
    }
    changed = box;
    const auto patches = PrepareChanges(surfaces, 0);
    ASSERT_TRUE(patches);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      const std::string where =
          testing::PrintToString(std::tuple(box.left, box.top, box.right, box.bottom, i));
      ASSERT_TRUE(PutPatch(copies[i], (*patches)[i])) << where;
      EXPECT_EQ(copies[i].pixels, surfaces[i].Prepare().pixels) << where;
    }
  }

  // Where it cannot tell, or the copy was never whole, it is prepared whole.
  changed.reset();
  EXPECT_FALSE(PrepareChanges(surfaces, 0));
  changed = PixelBox{0, 0, 2, 2};
  Bitmap clear{1, 1, {0, 0, 0, 0}};
  EXPECT_FALSE(PutPatch(clear, PrepareChanges(surfaces, 0)->front()));
}

TEST_F(DrawTest, PixelWorkersShareAFramesBandsAheadOfLongWorkAndFinishAllBeforeTheyEnd) {
  std::promise<void> release;
  std::future<int> slow;
  std::future<int> queued;
  {
    PixelWorkers workers(1);
    slow = workers.Start([released = release.get_future()] {
      released.wait();
      return 1;
    });
    queued = workers.Start([] { return 2; });
    // The one worker is held up, so this thread draws every band itself rather than wait behind it.
    std::vector<std::atomic<int>> drawn(8);
    workers.Share(static_cast<int>(drawn.size()), [&](int band) { ++drawn[band]; });
    EXPECT_TRUE(std::ranges::all_of(drawn, [](const std::atomic<int>& count) { return count == 1; }));
    EXPECT_THROW(workers.Share(3,
                               [](int band) {
                                 if (band == 1) throw std::runtime_error("band");
                               }),
                 std::runtime_error);
    release.set_value();
  }
  EXPECT_EQ(slow.get(), 1);
  EXPECT_EQ(queued.get(), 2);

  // On several workers the bands are drawn on several threads at once, whatever the machine has.
  PixelWorkers workers(4);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> waiting = 0;
  workers.Share(4, [&](int) {
    {
      const std::scoped_lock lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    // Each band waits a little for the others to begin, so that one thread cannot take them all.
    ++waiting;
    for (int i = 0; i < 1000 && waiting < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_GT(threads.size(), 1u);
}

TEST_F(DrawTest, WorkOnThePixelWorkersFindsThemAndTheirMemoryGoesWithTheEngine) {
  // A frame that the workers draw shares its bands among them too, and decodes into their memory.
  {
    PixelWorkers workers(2);
    EXPECT_EQ(workers.Start([] { return PixelWorkers::Find(); }).get(), &workers);
  }
  EXPECT_EQ(PixelWorkers::Find(), &Service<PixelWorkers>());

  BitmapPool& pool = Service<PixelWorkers>().bitmaps;
  const std::size_t before = pool.Kept();
  Bitmap block = TakeBitmap(512, 512, 7);
  EXPECT_EQ(block.pixels, std::vector<std::uint8_t>(4 * 512 * 512, 7));
  GiveBackBitmap(std::move(block));
  EXPECT_EQ(pool.Kept(), std::max<std::size_t>(before, 1));
  // Taken again, a kept block holds the new fill and nothing of the picture before.
  EXPECT_EQ(TakeBitmap(256, 512, 9).pixels, std::vector<std::uint8_t>(4 * 256 * 512, 9));

  // Another engine keeps nothing of this one's, and a thread of no engine keeps nothing at all.
  std::thread([] {
    EXPECT_EQ(PixelWorkers::Find(), nullptr);
    GiveBackBitmap(TakeBitmap(512, 512));
    const Engine other;
    EXPECT_EQ(Service<PixelWorkers>().bitmaps.Kept(), 0u);
  }).join();
}

TEST_F(DrawTest, SpareWorkNeverHoldsUpAFramesWorkAndKeepsToOnePieceAtATime) {
  for (const int width : {1, 2}) {
    PixelWorkers workers(width);
    std::promise<void> release;
    std::atomic<bool> hasNextStarted = false;
    workers.StartSpare([released = release.get_future()] { released.wait(); });
    std::future<void> next = workers.StartSpare([&] { hasNextStarted = true; });
    // However narrow the pool, what a frame hands it is done while a piece of spare work is under way.
    for (int piece = 0; piece <= width; ++piece) {
      EXPECT_EQ(workers.Start([] {}).wait_for(std::chrono::seconds(5)), std::future_status::ready) << width;
    }
    EXPECT_FALSE(hasNextStarted) << width;
    release.set_value();
    next.get();
  }
  // Spare work waits while a frame's work waits.
  PixelWorkers workers(1);
  std::promise<void> release;
  std::atomic<bool> hasSpareRun = false;
  workers.Start([released = release.get_future()] { released.wait(); });
  std::future<void> waiting = workers.Start([] {});
  std::future<void> spare = workers.StartSpare([&] { hasSpareRun = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(hasSpareRun);
  release.set_value();
  waiting.get();
  spare.get();
}

/// Waits on this thread for what the workers prepare ahead, as the frames of a screen that stands open do.
bool BecomesReady(const PicturesAhead& ahead, const Texture& texture) {
  for (int i = 0; i < 10'000 && !ahead.IsReady(texture); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ahead.IsReady(texture);
}

TEST_F(DrawTest, PicturesAheadAreMadeInTurnAsFarAsTheyFitAndMakeRoomFromWhatIsNoLongerWanted) {
  constexpr int SIDE = 64;
  constexpr std::size_t BYTES = 4 * SIDE * SIDE;
  std::atomic<int> decodings = 0;
  const auto makeTexture = [&](std::uint8_t level) -> TexturePtr {
    return std::make_shared<Texture>(Texture{SIDE, SIDE, [&decodings, level] {
                                               ++decodings;
                                               return Bitmap{SIDE, SIDE,
                                                             std::vector<std::uint8_t>(BYTES, level)};
                                             }});
  };
  TexturePtr first = makeTexture(10), second = makeTexture(20), third = makeTexture(30),
             held = makeTexture(40);
  const TexturePtr broken = std::make_shared<Texture>(Texture{SIDE, SIDE, [&]() -> Bitmap {
                                                                ++decodings;
                                                                throw std::runtime_error("damaged");
                                                              }});
  PixelWorkers workers(2);
  PicturesAhead ahead(2 * BYTES);
  const auto isHeld = [&](const Texture& texture) { return &texture == held.get(); };

  // What the renderer holds is not made again, and what does not fit waits.
  ahead.Want(std::vector{first, held, second, third}, workers, isHeld);
  EXPECT_TRUE(BecomesReady(ahead, *first));
  EXPECT_TRUE(BecomesReady(ahead, *second));
  EXPECT_FALSE(ahead.Holds(*held));
  EXPECT_FALSE(ahead.Holds(*third));
  EXPECT_EQ(ahead.Bytes(), 2 * BYTES);
  EXPECT_EQ(decodings, 2);

  // A picture no longer wanted is dropped, and one still wanted is kept rather than made again.
  ahead.Want(std::vector{third, first}, workers, isHeld);
  EXPECT_TRUE(BecomesReady(ahead, *third));
  EXPECT_FALSE(ahead.Holds(*second));
  EXPECT_TRUE(ahead.IsReady(*first));
  EXPECT_EQ(decodings, 3);
  ahead.Want(std::vector{first, third}, workers, isHeld);
  ahead.Want(std::vector{first}, workers, isHeld);
  EXPECT_FALSE(ahead.Holds(*third)) << "though there is room for it";
  ahead.Want(std::vector{third, first}, workers, isHeld);
  EXPECT_TRUE(BecomesReady(ahead, *third));

  // What it takes out is what a frame would have made, and it is gone from there.
  const std::optional<Bitmap> taken = ahead.Take(*first);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->pixels, Surface{first}.Prepare().pixels);
  EXPECT_FALSE(ahead.Holds(*first));
  EXPECT_FALSE(ahead.Take(*first));

  // A texture that the game has let go is dropped at once, since a later load of it would be another.
  const std::weak_ptr<const Texture> letGo = std::exchange(third, nullptr);
  ahead.Want(std::vector{second}, workers, isHeld);
  EXPECT_TRUE(letGo.expired());
  EXPECT_TRUE(BecomesReady(ahead, *second));

  // A damaged one is not tried again while it is wanted, and the frame that needs it decodes it itself.
  decodings = 0;
  ahead.Want(std::vector{broken, second}, workers, isHeld);
  for (int i = 0; i < 10'000 && decodings == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ahead.Want(std::vector{broken, second}, workers, isHeld);
  EXPECT_FALSE(ahead.Take(*broken));
  EXPECT_TRUE(ahead.IsReady(*second));
  EXPECT_EQ(decodings, 1);
}

TEST_F(DrawTest, APictureWaitingToBeMadeAheadHoldsNotItsTexture) {
  PixelWorkers workers(1);
  PicturesAhead ahead;
  std::promise<void> release;
  workers.StartSpare([released = release.get_future()] { released.wait(); });
  std::atomic<int> decodings = 0;
  auto texture =
      std::make_shared<Texture>(Texture{64, 64, [&] {
                                          ++decodings;
                                          return Bitmap{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
                                        }});
  const std::weak_ptr<const Texture> watched = texture;
  ahead.Want(std::vector<TexturePtr>{texture}, workers);
  ASSERT_TRUE(ahead.Holds(*texture));
  // The game lets it go while its turn has not come: it is freed, and its picture is never made.
  texture.reset();
  EXPECT_TRUE(watched.expired());
  release.set_value();
  workers.Start([] {}).get();
  ahead.Want({}, workers);
  EXPECT_EQ(ahead.Bytes(), 0u);
  EXPECT_EQ(decodings, 0);
}

TEST_F(DrawTest, ATextureThatFailsToDecodeAgainLeavesWhatWasMadeAheadOfIt) {
  constexpr int SIDE = 64;
  Bitmap source{SIDE, SIDE};
  for (int i = 0; i < SIDE * SIDE; ++i) {
    for (const int channel : {i % 251, i / SIDE % 256, 90, i % 256}) source.pixels.push_back(channel);
  }
  std::atomic<bool> isDamaged = false;
  const auto texture = std::make_shared<Texture>(Texture{SIDE, SIDE, [&]() -> Bitmap {
                                                           if (isDamaged) throw std::runtime_error("damaged");
                                                           return source;
                                                         }});
  const Bitmap natural = Surface{texture}.Prepare();
  PixelWorkers& workers = Service<PixelWorkers>();
  workers.ahead.Want(std::vector<TexturePtr>{texture}, workers);
  ASSERT_TRUE(BecomesReady(workers.ahead, *texture));

  // The grey one needs a decoding of its own, which fails now: it alone comes out clear.
  isDamaged = true;
  using Tone = Surface::Tone;
  const std::vector<Surface> surfaces{
      {texture, Tone::Grey, 0}, {texture, Tone::Natural, 0}, {texture, Tone::Natural, 1}};
  std::exception_ptr failure;
  const std::vector<Bitmap> prepared = PrepareTogether(surfaces, &failure);
  EXPECT_TRUE(failure);
  ASSERT_EQ(prepared.size(), 3u);
  EXPECT_EQ(prepared[0].pixels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(prepared[1].pixels, natural.pixels);
  isDamaged = false;
  EXPECT_EQ(prepared[2].pixels, surfaces[2].Prepare().pixels);
}

TEST_F(DrawTest, TheFirstSurfacesOfATextureTakeItsPictureMadeAheadAndAFrameFindsItReadyAtOnce) {
  constexpr int SIDE = 400;
  Bitmap source{SIDE, SIDE};
  for (int i = 0; i < SIDE * SIDE; ++i) {
    for (const int channel : {i % 251, i / SIDE % 256, 90, i % 256}) source.pixels.push_back(channel);
  }
  std::atomic<int> decodings = 0;
  const auto texture = std::make_shared<Texture>(Texture{SIDE, SIDE, [&] { return ++decodings, source; }});
  PixelWorkers& workers = Service<PixelWorkers>();
  const auto isMadeAhead = [&] {
    workers.ahead.Want(std::vector<TexturePtr>{texture}, workers);
    return BecomesReady(workers.ahead, *texture);
  };

  // The natural tone comes from the picture made ahead, and another tone from a decoding of its own.
  ASSERT_TRUE(isMadeAhead());
  using Tone = Surface::Tone;
  const std::vector<Surface> surfaces{
      {texture, Tone::Natural, 1}, {texture, Tone::Grey, 0}, {texture, Tone::Natural, 0}};
  const std::vector<Bitmap> together = PrepareTogether(surfaces);
  EXPECT_EQ(decodings, 2);
  EXPECT_FALSE(workers.ahead.Holds(*texture));
  for (std::size_t i = 0; i < surfaces.size(); ++i)
    EXPECT_EQ(together[i].pixels, surfaces[i].Prepare().pixels) << i;

  // A large picture, which a frame hands to the workers and waits for, is ready in the frame that first
  // shows it.
  ASSERT_TRUE(isMadeAhead());
  AddBox(WHITE, {}, {SIDE, SIDE}).texture = texture;
  const DrawList& list = builder.Build(1080, 1920);
  const Surface& surface = list.Batches().front().surface;
  const int before = decodings;
  SurfaceCache<Bitmap> cache;
  const auto put = [](Bitmap& copy, const Bitmap& bitmap, int, int) { copy = bitmap; };
  EXPECT_TRUE(cache.StockAhead(list, put, SurfaceCache<Bitmap>::Clock::duration::zero()));
  EXPECT_EQ(decodings, before);
  EXPECT_EQ(cache.Find(surface)->pixels, surface.Prepare().pixels);
}

TEST_F(DrawTest, ALargePictureIsMadeAheadAndPutInBandByBandWhileTheFrameWaits) {
  constexpr int WIDTH = 400;
  constexpr int HEIGHT = 1400;
  constexpr int CANVAS_WIDTH = 1080;
  const auto makeTall = [](int width) {
    Bitmap tall{width, HEIGHT};
    for (int i = 0; i < width * HEIGHT; ++i) {
      for (const int channel : {i % 251, i / width % 256, 90, 255}) tall.pixels.push_back(channel);
    }
    return std::make_shared<Texture>(Texture{width, HEIGHT, [tall] { return tall; }});
  };
  const auto large = makeTall(WIDTH);
  std::promise<void> release;
  large->decode = [decode = large->decode, released = release.get_future().share()] {
    released.wait();
    return decode();
  };
  const auto changing = makeTall(WIDTH + 20);
  changing->isSteady = false;
  const auto small = MakeTexture(2, {0xFF0000FF, 0x00FF00FF});
  AddBox(WHITE, {-300, 0}, {WIDTH, HEIGHT}).texture = large;
  AddBox(WHITE, {100, 0}, {WIDTH, HEIGHT}).texture = changing;
  AddBox(WHITE, {400, 0}, {100, 100}).texture = small;
  const DrawList& list = builder.Build(CANVAS_WIDTH, CANVAS_WIDTH * 1920 / 1080);
  const auto surfaceOf = [&](const TexturePtr& texture) -> const Surface& {
    return std::ranges::find(list.Batches(), texture, [](const auto& batch) { return batch.surface.texture; })
        ->surface;
  };

  SurfaceCache<Bitmap> cache;
  std::vector<std::pair<int, int>> bands;
  const auto put = [&](Bitmap& copy, const Bitmap& bitmap, int firstRow, int rows) {
    if (copy.pixels.size() != bitmap.pixels.size()) copy = {bitmap.width, bitmap.height, bitmap.pixels};
    if (bitmap.width == WIDTH) bands.emplace_back(firstRow, rows);
  };
  // A picture that changes is made at once, and so is a small one while there is time.
  EXPECT_FALSE(cache.StockAhead(list, put, std::chrono::seconds(10)));
  EXPECT_TRUE(cache.Find(surfaceOf(changing)));
  EXPECT_TRUE(cache.Find(surfaceOf(small)));
  EXPECT_FALSE(cache.Find(surfaceOf(large)));
  release.set_value();

  // Without time to spare, one band at most goes in at each call.
  int calls = 1;
  while (!cache.StockAhead(list, put, SurfaceCache<Bitmap>::Clock::duration::zero()) && calls < 10'000) {
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(bands.size(), 1u);
  EXPECT_LE(std::ssize(bands), calls);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].first, i == 0 ? 0 : bands[i - 1].first + bands[i - 1].second);
  }
  EXPECT_EQ(bands.back().first + bands.back().second, HEIGHT);
  EXPECT_EQ(cache.Find(surfaceOf(large))->pixels, surfaceOf(large).Prepare().pixels);
}

TEST_F(DrawTest, APictureHalfPutInIsFinishedWhenTheCacheMakesRoomMeanwhile) {
  constexpr int WIDTH = 400;
  const auto makePicture = [](int height) {
    Bitmap bitmap{WIDTH, height};
    for (int i = 0; i < WIDTH * height; ++i) {
      for (const int channel : {i % 251, i / WIDTH % 256, 90, 255}) bitmap.pixels.push_back(channel);
    }
    return std::make_shared<Texture>(Texture{WIDTH, height, [bitmap] { return bitmap; }});
  };
  // Of three bands and of two.
  const auto slow = makePicture(1400);
  const auto half = makePicture(700);
  std::promise<void> release;
  slow->decode = [decode = slow->decode, released = release.get_future().share()] {
    released.wait();
    return decode();
  };
  // Enough that changes, and so is made at once, to make the cache drop copies.
  std::vector<TexturePtr> others;
  for (int i = 0; i < 3; ++i) {
    auto other = std::make_shared<Texture>(Texture{
        WIDTH, 2800,
        [] { return Bitmap{WIDTH, 2800, std::vector<std::uint8_t>(std::size_t{4} * WIDTH * 2800, 255)}; }});
    other->isSteady = false;
    others.push_back(other);
  }
  const auto tiny = MakeTexture(1, {0xFF0000FF});

  SurfaceCache<Bitmap> cache;
  int halfBands = 0;
  const auto put = [&](Bitmap& copy, const Bitmap& bitmap, int firstRow, int rows) {
    if (copy.pixels.size() != bitmap.pixels.size()) copy = {bitmap.width, bitmap.height, {}};
    copy.pixels.resize(bitmap.pixels.size());
    const std::size_t from = std::size_t{4} * bitmap.width * firstRow;
    std::copy_n(bitmap.pixels.begin() + from, std::size_t{4} * bitmap.width * rows,
                copy.pixels.begin() + from);
    if (bitmap.height == 700) ++halfBands;
  };
  const auto stock = [&](const std::vector<TexturePtr>& textures) {
    Canvas().DestroyChildren();
    for (const TexturePtr& texture : textures) AddBox(WHITE, {}, {WIDTH, 700}).texture = texture;
    return cache.StockAhead(builder.Build(1080, 1920), put, {});
  };
  const auto surfaceOf = [&](const TexturePtr& texture) {
    return std::ranges::find(builder.Last().Batches(), texture,
                             [](const auto& batch) { return batch.surface.texture; })
        ->surface;
  };

  // The first band of one goes in while the other is still decoding.
  for (int calls = 0; halfBands == 0 && calls < 10'000; ++calls) {
    stock({slow, half});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(halfBands, 1);
  release.set_value();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Both leave the screen, and the copies of others fill the cache beyond its spare bytes.
  stock(others);
  stock({tiny, slow});
  for (int calls = 0; !stock({tiny, slow, half}) && calls < 10'000; ++calls) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(cache.Find(surfaceOf(half)));
  EXPECT_EQ(cache.Find(surfaceOf(half))->pixels, surfaceOf(half).Prepare().pixels);
}

TEST_F(DrawTest, APicturePreparedAheadIsTakenWholeInMemoryOfItsOwnSize) {
  constexpr int WIDTH = 400;
  constexpr int HEIGHT = 1400;
  Bitmap tall{WIDTH, HEIGHT};
  for (int i = 0; i < WIDTH * HEIGHT; ++i) {
    for (const int channel : {i % 251, i / WIDTH % 256, 90, i % 256}) tall.pixels.push_back(channel);
  }
  tall.pixels.shrink_to_fit();
  const auto snug = std::make_shared<Texture>(Texture{WIDTH, HEIGHT, [tall] { return tall; }});
  const auto roomy = std::make_shared<Texture>(Texture{WIDTH, HEIGHT, [tall] {
                                                         Bitmap copy = tall;
                                                         copy.pixels.reserve(2 * copy.pixels.size());
                                                         return copy;
                                                       }});
  AddBox(WHITE, {-300, 0}, {WIDTH, 700}).texture = snug;
  AddBox(WHITE, {300, 0}, {WIDTH, 700}).texture = roomy;
  const DrawList& list = builder.Build(1080, 1920);
  struct Put {
    void operator()(Bitmap& copy, const Bitmap& bitmap, int firstRow, int rows) const {
      if (firstRow == 0) copy = {bitmap.width, bitmap.height};
      const std::size_t rowBytes = std::size_t{4} * bitmap.width;
      copy.pixels.insert(copy.pixels.end(), bitmap.pixels.begin() + rowBytes * firstRow,
                         bitmap.pixels.begin() + rowBytes * (firstRow + rows));
      ++*bands;
    }
    void operator()(Bitmap& copy, Bitmap&& bitmap) const {
      copy = std::move(bitmap);
      ++*wholes;
    }
    int* bands;
    int* wholes;
  };
  int bands = 0;
  int wholes = 0;
  SurfaceCache<Bitmap> cache;
  EXPECT_TRUE(cache.StockAhead(list, Put{&bands, &wholes}, SurfaceCache<Bitmap>::UNLIMITED));
  // The roomy one is moved into memory of its size by the worker, not copied band by band by the frame.
  EXPECT_EQ(wholes, 2);
  EXPECT_EQ(bands, 0);
  for (const TexturePtr texture : {snug, roomy}) {
    const Surface& surface = std::ranges::find(list.Batches(), texture, [](const auto& batch) {
                               return batch.surface.texture;
                             })->surface;
    ASSERT_TRUE(cache.Find(surface));
    const std::vector<std::uint8_t>& pixels = cache.Find(surface)->pixels;
    EXPECT_EQ(pixels, surface.Prepare().pixels);
    EXPECT_LT(pixels.capacity(), pixels.size() * 9 / 8);
  }
}

TEST_F(DrawTest, APictureThatLeavesTheScreenBeforeItsTurnIsNotMade) {
  // Two of these are more than may wait ahead at once, so the second waits for the first.
  constexpr int WIDTH = 400;
  constexpr int HEIGHT = 1400;
  const Bitmap blank{WIDTH, HEIGHT, std::vector<std::uint8_t>(std::size_t{4} * WIDTH * HEIGHT, 255)};
  std::promise<void> release;
  const auto first =
      std::make_shared<Texture>(Texture{WIDTH, HEIGHT, [blank, released = release.get_future().share()] {
                                          released.wait();
                                          return blank;
                                        }});
  std::atomic<int> secondDecodes = 0;
  const auto second = std::make_shared<Texture>(Texture{WIDTH, HEIGHT, [blank, &secondDecodes] {
                                                          ++secondDecodes;
                                                          return blank;
                                                        }});
  SurfaceCache<Bitmap> cache;
  const auto put = [](Bitmap& copy, const Bitmap& bitmap, int, int) {
    copy = {bitmap.width, bitmap.height, {}};
  };
  const auto stock = [&](const std::vector<TexturePtr>& textures) {
    Canvas().DestroyChildren();
    for (const TexturePtr& texture : textures) AddBox(WHITE, {}, {WIDTH, 700}).texture = texture;
    return cache.StockAhead(builder.Build(1080, 1920), put, {});
  };

  EXPECT_FALSE(stock({first, second}));
  // The second leaves the screen while the first is still being made.
  EXPECT_FALSE(stock({first}));
  release.set_value();
  for (int calls = 0; !stock({first}) && calls < 10'000; ++calls)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  stock({first});
  cache.Clear();
  EXPECT_EQ(secondDecodes, 0);
}

TEST_F(DrawTest, FilteringLeavesNoFringeNoSeamAndSkipsNoTexels) {
  AddBox(WHITE, {0, 600}, {800, 200});
  AddBox(WHITE, {0, 600}, {800, 200}).texture = MakeTexture(2, {0xFFFFFFFF, 0x00000000});
  EXPECT_EQ(ColorAt({0, 600}), WHITE);

  // They meet exactly on the centres of a column of pixels.
  for (const float x : {-95.f, 105.f}) AddBox(WHITE, {x, 0}, {200, 200}).color.a = 0.5f;
  for (const float x : {-5.f, 5.f, 15.f}) EXPECT_EQ(ColorAt({x, 0}), 0x808080u) << x;

  std::vector<std::uint32_t> thinLines(64 * 64, 0x000000FF);
  for (std::size_t i = 0; i < thinLines.size(); i += 4) thinLines[i] = 0xFFFFFFFF;
  AddBox(WHITE, {0, -600}, {160, 160}).texture = MakeTexture(64, thinLines);
  EXPECT_EQ(ColorAt({0, -600}), 0x404040u);
}

TEST_F(DrawTest, WideVectorsBlendAsThePlainOnesDo) {
  // Turned, upright, upside down, scaled and faded boxes of textures with clear texels, over spans of every
  // length. The rows of a wide texture are read several texels at once where the box is turned little.
  std::mt19937 random(7);
  const auto any = [&](int end) { return std::uniform_int_distribution(0, end - 1)(random); };
  std::vector<std::uint32_t> wide(40 * 3);
  for (std::uint32_t& texel : wide) texel = any(3) == 0 ? 0 : std::uint32_t(any(1 << 30)) * 4 + any(4);
  const std::vector<TexturePtr> textures{
      MakeTexture(3, {0xFF000080, 0x00000000, 0x0000FFFF, 0xFFFFFF40, 0x00000000, 0x20C040FF, 0x80808080,
                      0x00FF0001, 0xFFFFFFFF}),
      MakeTexture(1, {0x20C04090}), MakeTexture(2, {0, 0, 0, 0x10101010}), MakeTexture(40, wide)};
  for (int i = 0; i < 80; ++i) {
    Box& box =
        AddBox(std::array{RED, GREEN, BLUE, WHITE}[any(4)], {float(any(1200) - 600), float(any(2000) - 1000)},
               {float(1 + any(400)), float(1 + any(400))});
    box.texture = textures[any(4)];
    box.GetNode().SetRotation(std::array{0.f, 180.f, float(any(11) - 5), float(any(360))}[any(4)]);
    box.GetNode().opacity = float(1 + any(100)) / 100;
  }
  const DrawList& list = builder.Build(FRAME_WIDTH * 3, FRAME_HEIGHT * 3);
  EXPECT_TRUE(Rasterizer().Draw(list).pixels == Rasterizer(true).Draw(list).pixels);
}

TEST_F(DrawTest, MaterialsChangeTheLookOfASubtree) {
  using enum JigsawShape::Edge;
  AddBox(BLUE, {}, {1000, 1000});
  Node& group = AddNode(Canvas(), {}, {});
  AddBox(WHITE, {}, {600, 600}, group).texture =
      MakeTexture(2, {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0x00FF00FF});
  const Material outlined{.outlineWidth = 50, .outlineColor = Color::Hex(GREEN)};
  const Material lowerRight{.textureOffset = {0.75f, 0}, .textureScale = {0.25f, 0.25f}};
  const Material piece{.silhouette = Color::White(), .jigsaw = JigsawShape{.right = Knob, .top = Socket}};

  struct Case {
    const char* name;
    Material material;
    Vec2 point;
    std::uint32_t color;
  };
  const Case cases[] = {
      {"plain", {}, {0, 250}, RED},
      {"grey", {.isGrey = true}, {0, 250}, 0x4C4C4C},
      {"additive", {.isAdditive = true}, {0, 250}, RED | BLUE},
      {"silhouette", {.silhouette = Color::Hex(GREEN)}, {0, 250}, GREEN},
      {"beneath the outline", outlined, {0, 250}, RED},
      {"outline", outlined, {0, 330}, GREEN},
      {"beyond the outline", outlined, {0, 370}, BLUE},
      {"part of the picture", lowerRight, {-250, 250}, GREEN},
      {"beyond that part", lowerRight, {-350, 0}, BLUE},
      {"knob", piece, {240, 0}, WHITE},
      {"beside the knob", piece, {240, 100}, BLUE},
      {"socket", piece, {0, 160}, BLUE},
      {"beside the socket", piece, {100, 160}, WHITE},
      {"straight edge", piece, {-240, 0}, BLUE},
  };
  for (const Case& expected : cases) {
    group.material = expected.material;
    EXPECT_EQ(ColorAt(expected.point), expected.color) << expected.name;
  }

  group.material = Material{.glowWidth = 90, .glowColor = Color::Hex(RED)};
  EXPECT_GT(ColorAt({0, 315}), ColorAt({0, 375}));
  EXPECT_GT(ColorAt({0, 375}), BLUE);
}

TEST_F(DrawTest, MasksCutFiguresWithinTheirRangeOfOrders) {
  Box& figure = AddBox(RED);
  figure.GetNode().sortingOrder = 350;
  FigureMask& mask = AddNode(Canvas(), {100, 0}, {200, 200}).Add<FigureMask>();
  const auto seen = [&] { return std::pair{ColorAt({100, 0}), ColorAt({-100, 0})}; };

  figure.maskInteraction = MaskInteraction::VisibleInsideMask;
  EXPECT_EQ(seen(), std::pair(RED, BLACK));
  figure.maskInteraction = MaskInteraction::VisibleOutsideMask;
  EXPECT_EQ(seen(), std::pair(BLACK, RED));
  mask.frontOrder = 349;
  EXPECT_EQ(seen(), std::pair(RED, RED));
}

TEST_F(DrawTest, AnOpaqueBackdropHidesOnlyWhatLiesWhollyBeneathIt) {
  Box& backdrop = AddBox(WHITE, {}, {600, 600});
  backdrop.GetNode().Add<Opaque>();
  Box& above = AddBox(BLUE, {0, 200}, {100, 100}, backdrop.GetNode());
  Box& covered = AddBox(RED, {}, {400, 400});
  Box& halfCovered = AddBox(GREEN, {400, 0}, {400, 400});
  covered.GetNode().sortingOrder = halfCovered.GetNode().sortingOrder = -1;
  Box& later = AddBox(RED, {0, -200}, {100, 100});
  for (Box* box : {&backdrop, &above, &covered, &halfCovered, &later}) {
    box->texture = MakeTexture(1, {0xFFFFFFFF});
  }
  const auto drawn = [&] {
    std::vector<Box*> boxes;
    for (const DrawList::Batch& batch : builder.Build(FRAME_WIDTH, FRAME_HEIGHT).Batches()) {
      for (Box* box : {&backdrop, &above, &covered, &halfCovered, &later}) {
        if (batch.surface.texture == box->texture) boxes.push_back(box);
      }
    }
    return boxes;
  };

  // What lies later in the tree at the backdrop's own order is above it, like its own children.
  EXPECT_EQ(drawn(), (std::vector<Box*>{&halfCovered, &backdrop, &above, &later}));
  EXPECT_EQ(ColorAt({250, 0}), WHITE);
  EXPECT_EQ(ColorAt({350, 0}), GREEN);
  EXPECT_EQ(ColorAt({0, -200}), RED);
  covered.GetNode().SetRotation(30);
  builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  EXPECT_FALSE(builder.HasChanged());

  // A backdrop that fades, turns or is seen through hides nothing.
  Node& node = backdrop.GetNode();
  const std::vector<std::pair<const char*, std::function<void(bool)>>> seeThrough{
      {"faded", [&](bool on) { node.opacity = on ? 0.9f : 1; }},
      {"tinted", [&](bool on) { backdrop.color.a = on ? 0.9f : 1; }},
      {"turned", [&](bool on) { node.SetRotation(on ? 10 : 0); }},
      {"with a material",
       [&](bool on) { node.material = on ? std::optional(Material{.isAdditive = true}) : std::nullopt; }},
  };
  for (const auto& [name, apply] : seeThrough) {
    SCOPED_TRACE(name);
    apply(true);
    EXPECT_EQ(drawn().front(), &covered);
    apply(false);
    EXPECT_NE(drawn().front(), &covered);
  }

  // Beneath a backdrop over the whole frame, the textures are kept for when the graphics come back into view.
  node.SetSize({2000, 3000});
  EXPECT_EQ(drawn(), (std::vector<Box*>{&backdrop, &above, &later}));
  std::vector<TexturePtr> kept;
  for (const Surface& surface : builder.Last().kept) kept.push_back(surface.texture);
  EXPECT_EQ(kept, (std::vector<TexturePtr>{covered.texture, halfCovered.texture}));
}

TEST_F(DrawTest, AFrameWithRoundCornersHidesOnlyWhatLiesWithinItsMargin) {
  // A frame whose edge is seen through, as round corners and a shadow are, and whose paper is not.
  Box& frame = AddBox(WHITE, {}, {600, 600});
  // Six texels across, the outer ring seen through: filtered, it is wholly opaque from 150 units in.
  std::vector<std::uint32_t> paper(36, 0xFFFFFFFF);
  for (int i = 0; i < 36; ++i) {
    if (i % 6 == 0 || i % 6 == 5 || i / 6 == 0 || i / 6 == 5) paper[i] = 0xFFFFFF40;
  }
  frame.texture = MakeTexture(6, paper);
  frame.GetNode().Add<Opaque>().inset = 150;
  Box& inside = AddBox(RED, {}, {200, 200});
  Box& underEdge = AddBox(GREEN, {0, 270}, {200, 100});
  Box& town = AddBox(BLUE, {}, {1000, 1800});
  for (Box* box : {&inside, &underEdge, &town}) {
    box->texture = MakeTexture(1, {0xFFFFFFFF});
    box->GetNode().sortingOrder = -1;
  }
  const auto drawn = [&](const Box& box) {
    const DrawList& list = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    return std::ranges::any_of(list.Batches(),
                               [&](const auto& batch) { return batch.surface.texture == box.texture; });
  };
  EXPECT_FALSE(drawn(inside)) << "It lies wholly within the margin";
  EXPECT_TRUE(drawn(underEdge));
  // The town shows through the edge, and is cut beneath the paper only.
  EXPECT_EQ(ColorAt({0, 0}), WHITE);
  EXPECT_NE(ColorAt({0, 280}), WHITE);
  EXPECT_NE(ColorAt({280, 0}), WHITE);
  EXPECT_EQ(ColorAt({400, 0}), BLUE);
  // Its own children lie above it; a margin wider than the frame hides nothing.
  AddBox(RED, {0, 0}, {100, 100}, frame.GetNode()).texture = inside.texture;
  EXPECT_EQ(ColorAt({0, 0}), RED);
  frame.GetNode().Get<Opaque>()->inset = 400;
  EXPECT_TRUE(drawn(inside));
}

TEST_F(DrawTest, SkippingWhatLiesBeneathAWholeFrameBackdropDrawsTheSameAsWalkingIt) {
  // A town beneath the backdrop, partly before it in the tree and partly after.
  Node& town = AddNode(Canvas(), {}, {400, 400});
  town.sortingOrder = -1;
  Box& house = AddBox(RED, {}, {200, 200}, town);
  Box& sign = AddBox(GREEN, {100, 100}, {100, 100}, house.GetNode());
  sign.GetNode().sortingOrder = -5;
  Box& backdrop = AddBox(WHITE, {}, {2000, 3000});
  backdrop.GetNode().Add<Opaque>();
  Box& above = AddBox(BLUE, {0, 200}, {100, 100}, backdrop.GetNode());
  Box& later = AddBox(GREEN, {0, -200}, {100, 100});
  later.GetNode().sortingOrder = -1;
  Box& tag = AddBox(RED, {0, -200}, {50, 50}, later.GetNode());
  for (Box* box : {&house, &sign, &backdrop, &above, &later, &tag})
    box->texture = MakeTexture(1, {0xFFFFFFFF});
  const auto expectAsWalked = [&] {
    for (int frame = 0; frame < 3; ++frame) {
      const DrawList& skipping = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
      EXPECT_TRUE(skipping == FrameBuilder().Build(FRAME_WIDTH, FRAME_HEIGHT)) << "frame " << frame;
    }
  };

  Node& houseNode = house.GetNode();
  const std::vector<std::pair<const char*, std::function<void(bool)>>> changes{
      {"a house raised above",
       [&](bool on) { houseNode.sortingOrder = on ? std::optional(1) : std::nullopt; }},
      {"the town at the backdrop's order", [&](bool on) { town.sortingOrder = on ? 0 : -1; }},
      {"a house moved after it", [&](bool on) { houseNode.SetParent(on ? backdrop.GetNode() : town); }},
      {"a sign raised above", [&](bool on) { sign.GetNode().sortingOrder = on ? 1 : -5; }},
      {"a later tag at the backdrop's order",
       [&](bool on) { tag.GetNode().sortingOrder = on ? std::optional(0) : std::nullopt; }},
      {"the backdrop faded", [&](bool on) { backdrop.GetNode().opacity = on ? 0.5f : 1; }},
      {"the backdrop hidden", [&](bool on) { backdrop.GetNode().SetActive(!on); }},
      {"the backdrop shrunk",
       [&](bool on) { backdrop.GetNode().SetSize(on ? Vec2{600, 600} : Vec2{2000, 3000}); }},
  };
  expectAsWalked();
  for (const auto& [name, apply] : changes) {
    SCOPED_TRACE(name);
    apply(true);
    expectAsWalked();
    apply(false);
    expectAsWalked();
  }

  // The textures kept for the hidden graphics follow them within a second.
  house.texture = MakeTexture(1, {0xFF0000FF});
  for (int frame = 0; frame < 60; ++frame) builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  std::vector<TexturePtr> kept;
  for (const Surface& surface : builder.Last().kept) kept.push_back(surface.texture);
  EXPECT_EQ(kept, (std::vector<TexturePtr>{sign.texture, house.texture, later.texture, tag.texture}));

  // A mask beneath cuts what lies above.
  above.maskInteraction = MaskInteraction::VisibleOutsideMask;
  AddNode(town, {0, 200}, {50, 50}).Add<FigureMask>();
  expectAsWalked();
}

/// Brings a kept picture up to the screen, and checks it against one drawn whole.
std::span<const Rect> DrawKept(KeptPicture& kept, const DrawList& list) {
  kept.Prepare(list, SurfaceCache<Bitmap>::UNLIMITED);
  const std::span<const Rect> areas = kept.Draw(list);
  EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(list).pixels) << "The kept picture differs";
  return areas;
}

float AreaOf(std::span<const Rect> areas) {
  float sum = 0;
  for (const Rect& area : areas) sum += area.Width() * area.Height();
  return sum;
}

TEST_F(DrawTest, AKeptPictureDrawsAgainOnlyWhatChangedAndComesOutAsAWholeOne) {
  // Translucent layers, so that what lies beneath a change must be blended again.
  const TexturePtr sky = MakeTexture(2, {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF40});
  const TexturePtr card = MakeTexture(2, {0x80808080, 0x40004040, 0x00000000, 0xFFFFFFFF});
  AddBox(WHITE, {}, {1000, 1800}).texture = sky;
  Box& moving = AddBox(WHITE, {-200, 300}, {200, 200});
  moving.texture = card;
  moving.GetNode().opacity = 0.6f;
  Box& still = AddBox(RED, {200, -500}, {300, 300});
  still.texture = MakeTexture(1, {0xFFFFFFC0});
  // Of the moving one's texture, so that it joins the moving one's batch, below the still one.
  AddBox(GREEN, {-300, -600}, {100, 100}).texture = card;

  KeptPicture kept;
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  EXPECT_TRUE(kept.IsWhole());
  Node& node = moving.GetNode();
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"moved", [&] { node.SetAnchoredPosition({-150, 320}); }},
      {"turned a little", [&] { node.SetRotation(0.5f); }},
      {"faded", [&] { node.opacity = 0.3f; }},
      {"moved beneath the still one", [&] { node.SetAnchoredPosition({150, -450}); }},
      {"raised above it", [&] { node.sortingOrder = 1; }},
      {"recoloured", [&] { moving.color = Color::Hex(BLUE); }},
      {"hidden", [&] { node.SetActive(false); }},
      {"shown again", [&] { node.SetActive(true); }},
      {"with the still one moved", [&] { still.GetNode().SetAnchoredPosition({250, -500}); }},
      {"with another beneath all", [&] { AddBox(BLUE, {300, 600}, {100, 100}).GetNode().sortingOrder = -1; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    const std::span<const Rect> areas = DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    EXPECT_FALSE(kept.IsWhole());
    EXPECT_LT(AreaOf(areas), FRAME_WIDTH * FRAME_HEIGHT / 3);
  }
  EXPECT_TRUE(DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT)).empty()) << "Nothing has changed";
}

TEST_F(DrawTest, AKeptPictureLeavesOutAPictureNotReadyYetAndDrawsItWhereItLiesOnceItIs) {
  // One large enough to be made ahead, and a small one, which the frame waits for a moment: each held up
  // until the test lets it go, as a decoding is that waits for a busy disk. A frame that waited for it would
  // have it after all, once the wait gives up, rather than hang.
  for (const int size : {512, 64}) {
    SCOPED_TRACE(size);
    Canvas().DestroyChildren();
    Bitmap checks{size, size};
    for (int i = 0; i < size * size; ++i) {
      for (const int channel : {i % 256, i / size % 256, 90, 255}) checks.pixels.push_back(channel);
    }
    std::promise<void> release;
    const auto slow =
        std::make_shared<Texture>(Texture{size, size, [checks, released = release.get_future().share()] {
                                            released.wait_for(std::chrono::seconds(10));
                                            return checks;
                                          }});
    AddBox(WHITE, {0, 0}, {4000, 6000}).texture = MakeTexture(1, {0x204060FF});
    Box& late = AddBox(WHITE, {-200, 300}, {300, 300});
    late.texture = MakeTexture(1, {0xFFFFFFFF});
    AddBox(RED, {-150, 250}, {200, 200}).texture = MakeTexture(1, {0xFFFFFF80});
    KeptPicture kept;
    DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));

    late.texture = slow;
    const DrawList& list = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    // With a frame's time to spare.
    EXPECT_FALSE(kept.Prepare(list, std::chrono::milliseconds(6)));
    kept.Draw(list);
    // As if the late picture were not there at all.
    late.GetNode().SetActive(false);
    EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(builder.Build(FRAME_WIDTH, FRAME_HEIGHT)).pixels);
    late.GetNode().SetActive(true);

    release.set_value();
    const DrawList& same = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    while (!kept.Prepare(same, std::chrono::milliseconds(1)))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::span<const Rect> areas = kept.Draw(same);
    EXPECT_FALSE(kept.IsWhole());
    EXPECT_LT(AreaOf(areas), FRAME_WIDTH * FRAME_HEIGHT / 3);
    EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(same).pixels) << "The kept picture differs";
    EXPECT_TRUE(kept.Draw(builder.Build(FRAME_WIDTH, FRAME_HEIGHT)).empty()) << "Nothing has changed since";
  }
}

TEST_F(DrawTest, AnOpaquePictureNotReadyYetHidesNothingUntilItIs) {
  // A popup's paper and a backdrop over the whole frame, over the town and her figure.
  constexpr int SIZE = 512;
  Box& town = AddBox(BLUE, {}, {1000, 1800});
  Box& figure = AddBox(RED, {0, 0}, {200, 200});
  for (Box* box : {&town, &figure}) {
    box->texture = MakeTexture(1, {0xFFFFFFFF});
    box->GetNode().sortingOrder = -1;
  }
  Box& cover = AddBox(WHITE);
  cover.GetNode().Add<Opaque>();
  KeptPicture kept;
  builder.isReady = [&](const Surface& surface) { return kept.IsReady(surface); };
  const auto isDrawn = [](const DrawList& list, const Box& box) {
    return std::ranges::any_of(list.Batches(),
                               [&](const auto& batch) { return batch.surface.texture == box.texture; });
  };

  for (const Vec2 size : {Vec2{600, 600}, Vec2{2000, 3000}}) {
    SCOPED_TRACE(size.x);
    cover.GetNode().SetSize(size);
    // Shown for a while with a picture that is ready, so that a backdrop is known from the frames before.
    cover.texture = MakeTexture(1, {0xFFFFFFFF});
    for (int frame = 0; frame < 3; ++frame) DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    EXPECT_FALSE(isDrawn(builder.Last(), figure));

    // Large enough to be made ahead, and held up until the test lets it go.
    std::promise<void> release;
    cover.texture = std::make_shared<Texture>(
        Texture{SIZE, SIZE, [released = release.get_future().share()] {
                  released.wait();
                  return Bitmap{SIZE, SIZE, std::vector<std::uint8_t>(SIZE * SIZE * 4, 255)};
                }});
    const DrawList& late = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    EXPECT_TRUE(isDrawn(late, figure)) << "What lies beneath a picture that is late shows";
    EXPECT_FALSE(kept.Prepare(late, std::chrono::milliseconds(0)));
    kept.Draw(late);
    // As if the late picture were not there at all.
    cover.GetNode().SetActive(false);
    EXPECT_TRUE(kept.Picture().pixels == Rasterizer().Draw(builder.Build(FRAME_WIDTH, FRAME_HEIGHT)).pixels);
    cover.GetNode().SetActive(true);
    EXPECT_TRUE(isDrawn(builder.Build(FRAME_WIDTH, FRAME_HEIGHT), figure)) << "Still late";

    release.set_value();
    while (!kept.Prepare(builder.Build(FRAME_WIDTH, FRAME_HEIGHT), std::chrono::milliseconds(1)))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const DrawList& arrived = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    EXPECT_FALSE(isDrawn(arrived, figure)) << "It hides once it is ready";
    EXPECT_FALSE(DrawKept(kept, arrived).empty()) << "The area is drawn again";
  }
}

/// A window of SDL's own, without a display: its surface is what the player would see.
std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> OpenBareWindow() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
      SDL_CreateWindow("", 0, 0, FRAME_WIDTH, FRAME_HEIGHT, SDL_WINDOW_HIDDEN), [](SDL_Window* closing) {
        if (closing) SDL_DestroyWindow(closing);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
      });
  EXPECT_TRUE(window) << SDL_GetError();
  return window;
}

/// Checks that the window shows what the list comes to when it is drawn whole.
void ExpectShown(SDL_Window* window, const DrawList& list, int line = __builtin_LINE()) {
  SCOPED_TRACE("checked on line " + std::to_string(line));
  const Bitmap whole = Rasterizer().Draw(list);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_TRUE(surface);
  int wrong = 0;
  for (int y = 0; y < whole.height; ++y) {
    for (int x = 0; x < whole.width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
      std::uint8_t rgb[3];
      SDL_GetRGB(pixel, surface->format, &rgb[0], &rgb[1], &rgb[2]);
      const std::uint8_t* drawn = &whole.pixels[4 * (std::size_t{1} * y * whole.width + x)];
      wrong += rgb[0] != drawn[0] || rgb[1] != drawn[1] || rgb[2] != drawn[2];
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels of the window differ from the frame drawn whole";
}

/// Runs frames as the game's loop does until the frame is ready and nothing of it is being drawn any more.
void Settle(ProcessorPresenter& presenter, FrameBuilder& builder) {
  bool isSettled = false;
  for (int i = 0; i < 5000 && !isSettled; ++i) {
    const DrawList& list = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    const bool isReady = presenter.Prepare(list, false);
    presenter.Present(list, {});
    isSettled = isReady && !presenter.IsBehind();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(isSettled);
}

TEST_F(DrawTest, TheProcessorsWindowComesToTheNewestFrameWhileItsWorkersDrawAheadOfTheGame) {
  const auto window = OpenBareWindow();
  ASSERT_TRUE(window);
  // Several workers, so that whole frames are drawn in bands on a machine of one core too.
  Provide(std::make_shared<PixelWorkers>(3));
  const auto expectShown = [&](const DrawList& list, int line = __builtin_LINE()) {
    ExpectShown(window.get(), list, line);
  };

  AddBox(WHITE, {}, {1100, 1900}).texture = MakeTexture(2, {0x204060FF, 0x402060FF, 0x604020FF, 0x206040FF});
  Box& moving = AddBox(GREEN, {-200, 300}, {200, 200});
  moving.texture = MakeTexture(1, {0xFFFFFFC0});
  Box& late = AddBox(WHITE, {100, -300}, {300, 300});
  late.texture = MakeTexture(1, {0x808080FF});
  std::promise<void> release;
  {
    ProcessorPresenter presenter(window.get());
    // As the game's loop does: a frame at each step, shown when the workers have drawn it, never waited for.
    const auto step = [&](bool mustShow = false) {
      const DrawList& list = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
      presenter.Prepare(list, mustShow);
      presenter.Present(list, {});
    };
    const auto settle = [&] { Settle(presenter, builder); };
    step(true);
    settle();
    expectShown(builder.Last());

    // Frames that come faster than they are drawn: the window ends on the last, with nothing left of those
    // in between.
    for (int frame = 0; frame < 30; ++frame) {
      moving.GetNode().SetAnchoredPosition({-200.f + 17 * frame, 300.f - 11 * frame});
      moving.GetNode().opacity = 0.3f + 0.02f * frame;
      step();
    }
    settle();
    expectShown(builder.Last());

    // A picture that is not ready is left out, and appears where it lies once it is.
    constexpr int SIZE = 512;
    Bitmap checks{SIZE, SIZE};
    for (int i = 0; i < SIZE * SIZE; ++i) {
      for (const int channel : {i % 256, i / SIZE % 256, 90, 255}) checks.pixels.push_back(channel);
    }
    late.texture =
        std::make_shared<Texture>(Texture{SIZE, SIZE, [checks, released = release.get_future().share()] {
                                            released.wait();
                                            return checks;
                                          }});
    for (int frame = 0; frame < 5; ++frame) step();
    release.set_value();
    settle();
    expectShown(builder.Last());

    // A repaint after the window lost its picture brings all of it back.
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    SDL_FillRect(surface, nullptr, 0);
    presenter.Repaint();
    step(true);
    settle();
    expectShown(builder.Last());
  }
}

TEST_F(DrawTest, APictureThatChangesWhileTheWorkersDrawComesToTheWindowAsItIsNow) {
  const auto window = OpenBareWindow();
  ASSERT_TRUE(window);
  // One worker, which the test can keep busy, so that a frame is still being drawn when the next comes.
  Provide(std::make_shared<PixelWorkers>(1));
  const auto picture = MakeTexture(1, {0xFF0000FF});
  Box& box = AddBox(WHITE, {}, {600, 600});
  box.texture = picture;
  ProcessorPresenter presenter(window.get());
  const DrawList& first = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  presenter.Prepare(first, true);
  presenter.Present(first, {});
  Settle(presenter, builder);

  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  std::future<void> busy = Service<PixelWorkers>().Start(
      [&] {
        started.set_value();
        released.wait();
      },
      true);
  started.get_future().wait();
  box.GetNode().SetAnchoredPosition({50, 0});
  const DrawList& moved = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  presenter.Prepare(moved, false);
  presenter.Present(moved, {});
  // The picture changes while that frame waits for the worker, and the frame that shows it is composed
  // then; it is drawn once the worker is free again, before the game prepares another.
  picture->decode = MakeTexture(1, {0x0000FFFF})->decode;
  ++picture->revision;
  const DrawList& changed = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  presenter.Prepare(changed, false);
  release.set_value();
  busy.wait();
  // The worker takes its work in turn, so the frame before has been drawn once this has run.
  Service<PixelWorkers>().Start([] {}, true).wait();
  presenter.Present(changed, {});
  Settle(presenter, builder);
  ExpectShown(window.get(), builder.Last());
}

// As above, but the picture that the late preparation finds is new and still being decoded: the frame goes
// without it, and the presenter stays behind until the frame after it has taken it in, although the workers
// have nothing left to draw.
TEST_F(DrawTest, APictureLeftOutOfAFramePreparedLateComesOnceItIsReady) {
  const auto window = OpenBareWindow();
  ASSERT_TRUE(window);
  Provide(std::make_shared<PixelWorkers>(1));
  Box& box = AddBox(WHITE, {}, {600, 600});
  box.texture = MakeTexture(1, {0xFF0000FF});
  ProcessorPresenter presenter(window.get());
  const DrawList& first = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  presenter.Prepare(first, true);
  presenter.Present(first, {});
  Settle(presenter, builder);

  std::promise<void> started, release, decodeRelease;
  const std::shared_future<void> released = release.get_future().share();
  const std::shared_future<void> decodeReleased = decodeRelease.get_future().share();
  bool isReleased = false, isDecodeReleased = false;
  const auto letGo = [](std::promise<void>& promise, bool& isSet) {
    if (!std::exchange(isSet, true)) promise.set_value();
  };
  // Whatever the test meets, nothing is left waiting on the worker at its end.
  const std::shared_ptr<void> atEnd(nullptr, [&](void*) {
    letGo(release, isReleased);
    letGo(decodeRelease, isDecodeReleased);
  });
  std::future<void> busy = Service<PixelWorkers>().Start(
      [&] {
        started.set_value();
        released.wait();
      },
      true);
  started.get_future().wait();
  box.GetNode().SetAnchoredPosition({50, 0});
  const DrawList& moved = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  presenter.Prepare(moved, false);
  presenter.Present(moved, {});
  constexpr int SIDE = 512;
  AddBox(WHITE, {100, 100}, {300, 300}).texture =
      std::make_shared<Texture>(Texture{SIDE, SIDE, [decodeReleased] {
                                          decodeReleased.wait();
                                          Bitmap bitmap{SIDE, SIDE};
                                          bitmap.pixels.assign(std::size_t{4} * SIDE * SIDE, 0x80);
                                          return bitmap;
                                        }});
  const DrawList& added = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
  presenter.Prepare(added, false);
  letGo(release, isReleased);
  busy.wait();
  Service<PixelWorkers>().Start([] {}, true).wait();
  presenter.Present(added, {});
  letGo(decodeRelease, isDecodeReleased);
  Service<PixelWorkers>().Start([] {}, true).wait();
  // The game's wait between frames shows what the workers drew; then, as the game's loop does, a frame is
  // composed only while the presenter is behind or the last frame still lacked textures, since nothing in
  // the scene changes. The frame prepared last was the one prepared late.
  presenter.ShowDrawn({});
  bool isReady = true;
  for (int frame = 0; frame < 5000 && (presenter.IsBehind() || !isReady); ++frame) {
    const DrawList& list = builder.Build(FRAME_WIDTH, FRAME_HEIGHT);
    isReady = presenter.Prepare(list, false);
    presenter.Present(list, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    presenter.ShowDrawn({});
  }
  ExpectShown(window.get(), builder.Last());
}

TEST_F(DrawTest, AFrameHeldBackForAPictureGoesWithoutItAndTellsWhatItWaitedFor) {
  // A window of SDL's own, without a display or speakers, drawn on the processor, for this test alone.
  struct Variable {
    Variable(const char* name, const char* value) : name(name) {
      if (const char* was = std::getenv(name)) before = was;
      setenv(name, value, true);
    }
    ~Variable() { before ? setenv(name, before->c_str(), true) : unsetenv(name); }
    const char* name;
    std::optional<std::string> before;
  };
  const Variable video("SDL_VIDEODRIVER", "dummy"), sound("SDL_AUDIODRIVER", "dummy"),
      route(Presenter::ROUTE_VARIABLE, "processor");
  Provide(std::make_shared<PixelWorkers>(2));
  Window window("");
  AddBox(WHITE, {}, {600, 600}).texture = MakeTexture(1, {0x204060FF});
  const auto runFrame = [&] {
    window.RunFrame([] {});
    window.WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(16));
  };
  runFrame();
  window.TakeArrivals();

  // A large picture, decoded on the workers, that is not ready until the test lets it be.
  constexpr int SIDE = 512;
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  bool isReleased = false;
  const auto letGo = [&] {
    if (!std::exchange(isReleased, true)) release.set_value();
  };
  // A check that fails leaves no worker waiting for the picture.
  const std::shared_ptr<void> atEnd(nullptr, [&](void*) { letGo(); });
  AddBox(WHITE, {100, 100}, {300, 300}).texture =
      std::make_shared<Texture>(Texture{SIDE, SIDE, [released] {
                                          released.wait();
                                          Bitmap bitmap{SIDE, SIDE};
                                          bitmap.pixels.assign(std::size_t{4} * SIDE * SIDE, 0xFF);
                                          return bitmap;
                                        }});
  std::vector<FrameArrival> arrivals;
  for (int frame = 0; frame < 600 && arrivals.empty(); ++frame) {
    runFrame();
    arrivals = window.TakeArrivals();
  }
  ASSERT_EQ(arrivals.size(), 1u) << "The frame reaches the window without the picture";
  const FrameArrival& held = arrivals.front();
  EXPECT_FALSE(held.isWhole);
  EXPECT_GT(held.held, FrameArrival::Duration{});
  EXPECT_THAT(held.heldForPictures, testing::ElementsAre(std::pair(SIDE, SIDE)));
  EXPECT_GE(held.frames, 1);
  EXPECT_TRUE(window.IsWaiting());

  letGo();
  for (int frame = 0; frame < 600 && window.IsWaiting(); ++frame) runFrame();
  EXPECT_FALSE(window.IsWaiting()) << "The picture comes once it is ready";
}

TEST_F(DrawTest, AKeptPictureStaysTrueThroughManyChangesAtOnce) {
  // Translucent boxes of a few textures in a clipping group, so that runs share batches, slip beneath each
  // other and are cut. Each frame moves, reorders, recolours, retextures, hides and shows some of them, at
  // times so many that the runs that came or went cannot all be passed over.
  const std::vector<TexturePtr> textures{MakeTexture(2, {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF40}),
                                         MakeTexture(1, {0x80808080}), MakeTexture(1, {0x20C04090})};
  Node& group = AddNode(Canvas(), {0, 0}, {900, 1500});
  group.clips = true;
  std::mt19937 random(21);
  const auto any = [&](int end) { return std::uniform_int_distribution(0, end - 1)(random); };
  const auto somewhere = [&] { return Vec2{float(any(1200) - 600), float(any(2000) - 1000)}; };
  std::vector<Box*> boxes;
  for (int i = 0; i < 40; ++i) {
    Box& box =
        AddBox(WHITE, somewhere(), {float(40 + any(300)), float(40 + any(300))}, i % 3 ? group : Canvas());
    box.texture = textures[any(3)];
    boxes.push_back(&box);
  }
  KeptPicture kept;
  int partial = 0;
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(frame);
    const int changes = frame % 10 == 9 ? 25 : 1 + any(3);
    for (int change = 0; change < changes; ++change) {
      Box& box = *boxes[any(std::ssize(boxes))];
      Node& node = box.GetNode();
      switch (any(6)) {
        case 0: node.SetAnchoredPosition(somewhere()); break;
        case 1: node.sortingOrder = any(3) - 1; break;
        case 2: box.color = Color::Hex(std::array{RED, GREEN, BLUE, WHITE}[any(4)]); break;
        case 3: box.texture = textures[any(3)]; break;
        case 4: node.SetActive(!node.IsActive()); break;
        default: group.SetAnchoredPosition({float(any(200) - 100), 0}); break;
      }
    }
    DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    if (testing::Test::HasFailure()) break;
    partial += kept.IsWhole() ? 0 : 1;
  }
  EXPECT_GT(partial, 60);
}

TEST_F(DrawTest, AFigureThatMovesOverAStillRoomIsDrawnOverAPictureOfTheRoomAndComesOutAsAWholeOne) {
  // A translucent room, a figure of two textures in it, and a translucent panel over both.
  const TexturePtr wall = MakeTexture(2, {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF40});
  const TexturePtr cloth = MakeTexture(2, {0x80808080, 0x40004040, 0x00000000, 0xFFFFFFFF});
  Box& room = AddBox(WHITE, {}, {1000, 1800});
  room.texture = wall;
  Box& lamp = AddBox(GREEN, {-300, 700}, {200, 200});
  lamp.texture = MakeTexture(1, {0xFFFFFFC0});
  Node& figure = AddNode(Canvas(), {0, -100}, {400, 800});
  AddBox(WHITE, {}, {400, 800}, figure).texture = cloth;
  AddBox(RED, {0, 300}, {200, 200}, figure).texture = wall;
  Box& panel = AddBox(BLUE, {0, -700}, {900, 300});
  panel.texture = cloth;
  panel.GetNode().opacity = 0.5f;

  KeptPicture kept;
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  const auto sway = [&](int frame) { figure.SetAnchoredPosition({frame % 2 ? 30.f : -30.f, -100}); };
  for (int frame = 0; frame < 3; ++frame) {
    sway(frame);
    DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  }
  EXPECT_EQ(kept.RunsBeneath(), 2) << "The room and its lamp lie beneath";
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"with the panel over her recoloured", [&] { panel.color = Color::Hex(GREEN); }},
      {"with the lamp beneath her moved", [&] { lamp.GetNode().SetAnchoredPosition({-250, 650}); }},
      {"with the room retextured", [&] { room.texture = cloth; }},
      {"with her beneath the lamp", [&] { figure.sortingOrder = -1; }},
  };
  for (int frame = 0; const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    for (int sways = 0; sways < 3; ++sways) {
      sway(++frame);
      DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    }
  }
}

/// Sparks of an effect, all in one run: small quads of one texture, which come, go and move apart.
class Sparks : public Graphic {
 public:
  void Draw(Painter& painter) override {
    for (const Vec2 place : places)
      painter.DrawQuad(texture, {{0, 0}, {1, 1}}, {place, place + Vec2{40, 40}});
  }
  TexturePtr texture;
  std::vector<Vec2> places;
};

TEST_F(DrawTest, SparksThatComeAndGoAreDrawnAgainOnlyWhereTheyLie) {
  AddBox(WHITE, {}, {1000, 1800}).texture = MakeTexture(2, {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF40});
  Sparks& sparks = AddNode(Canvas(), {}, {1000, 1800}).Add<Sparks>();
  sparks.texture = MakeTexture(1, {0xFFFFFFA0});
  // Over the whole frame, from corner to corner.
  for (int i = 0; i < 8; ++i) sparks.places.push_back({-500.f + 120 * i, -900.f + 220 * i});
  Box& over = AddBox(BLUE, {0, 200}, {600, 300});
  over.texture = MakeTexture(1, {0x80808080});
  KeptPicture kept;
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"one more at the end", [&] { sparks.places.push_back({300, 500}); }},
      {"two that change places", [&] { std::swap(sparks.places[1], sparks.places[5]); }},

      {"the first gone", [&] { sparks.places.erase(sparks.places.begin()); }},
      {"one gone and one moved",
       [&] {
         sparks.places.pop_back();
         sparks.places[2].x += 30;
       }},
      {"all gone", [&] { sparks.places.clear(); }},
      {"two come", [&] { sparks.places = {{-400, -800}, {300, 700}}; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    const std::span<const Rect> areas = DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    EXPECT_FALSE(kept.IsWhole());
    EXPECT_LT(AreaOf(areas), FRAME_WIDTH * FRAME_HEIGHT / 4);
  }
  // Their count and their texture change at once, so that they join the box's batch; then the box is drawn
  // beneath them, and over them again, as their runs swap places in the list.
  sparks.texture = over.texture;
  sparks.places.push_back({-300, 600});
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  sparks.GetNode().MoveToLastSibling();
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  over.GetNode().MoveToLastSibling();
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
}

TEST_F(DrawTest, AFigureOverAPopupOverATownThatMovesBeneathIsDrawnInLayersAndComesOutAsAWholeOne) {
  const TexturePtr wall = MakeTexture(2, {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF40});
  const TexturePtr cloth = MakeTexture(2, {0x80808080, 0x40004040, 0x00000000, 0xFFFFFFFF});
  AddBox(WHITE, {}, {1000, 1800}).texture = wall;
  Box& cart = AddBox(GREEN, {-300, 700}, {200, 200});
  cart.texture = MakeTexture(1, {0xFFFFFFC0});
  // A shade and a popup of many still parts between the town and her.
  AddBox(BLACK, {}, {1100, 1900}).texture = MakeTexture(1, {0xFFFFFF90});
  std::vector<Box*> parts;
  for (int part = 0; part < 10; ++part) {
    parts.push_back(&AddBox(part % 2 ? RED : BLUE, {-200.f + 40 * part, 100.f - 50 * part}, {500, 500}));
    parts.back()->texture = part % 3 ? cloth : wall;
  }
  Node& figure = AddNode(Canvas(), {0, -100}, {400, 800});
  AddBox(WHITE, {}, {400, 800}, figure).texture = cloth;
  AddBox(RED, {0, 300}, {200, 200}, figure).texture = wall;

  KeptPicture kept;
  DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  const auto move = [&](int frame) {
    figure.SetAnchoredPosition({frame % 2 ? 30.f : -30.f, -100});
    cart.GetNode().SetAnchoredPosition({-300.f + 20 * (frame % 3), 700});
  };
  for (int frame = 0; frame < 3; ++frame) {
    move(frame);
    DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
  }
  EXPECT_THAT(kept.Layers(), testing::ElementsAre(1, 13)) << "The town, and all up to her";
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"with the cart still", [&] { cart.GetNode().SetActive(false); }},
      {"with a part of the popup recoloured", [&] { parts[4]->color = Color::Hex(GREEN); }},
      {"with her beneath the popup", [&] { figure.sortingOrder = -1; }},
      {"with her above it again", [&] { figure.sortingOrder = 0; }},
  };
  for (int frame = 0; const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    for (int moves = 0; moves < 3; ++moves) {
      move(++frame);
      DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    }
  }
}

TEST_F(DrawTest, AKeptPictureIsDrawnWholeWhereTheBoxesCannotTellWhatHasChanged) {
  const auto texture = MakeTexture(1, {0xFF0000FF});
  AddBox(WHITE, {}, {600, 600}).texture = texture;
  Box& small = AddBox(WHITE, {100, 100}, {100, 100});
  small.texture = MakeTexture(1, {0x00FF00FF});
  struct Case {
    const char* name;
    std::function<void(KeptPicture&)> change;
    int width = FRAME_WIDTH;
    bool isWhole = true;
  };
  const Case cases[] = {
      {"resized", [](KeptPicture&) {}, FRAME_WIDTH + 12},
      {"with new glyphs on a page",
       [&](KeptPicture&) {
         texture->decode = MakeTexture(1, {0x0000FFFF})->decode;
         ++texture->revision;
       }},
      {"with a new page of glyphs",
       [&](KeptPicture&) {
         const auto page = MakeTexture(1, {0xFFFFFFFF});
         page->isSteady = false;
         small.texture = page;
       }},
      {"forgotten", [](KeptPicture& kept) { kept.Forget(); }},
      {"with a new picture", [&](KeptPicture&) { small.texture = MakeTexture(1, {0x00FFFFFF}); }, FRAME_WIDTH,
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    KeptPicture kept;
    DrawKept(kept, builder.Build(FRAME_WIDTH, FRAME_HEIGHT));
    test.change(kept);
    const std::span<const Rect> areas = DrawKept(kept, builder.Build(test.width, FRAME_HEIGHT));
    EXPECT_EQ(kept.IsWhole(), test.isWhole);
    if (test.isWhole) {
      EXPECT_THAT(areas, testing::ElementsAre(Rect{{0, 0}, {static_cast<float>(test.width), FRAME_HEIGHT}}));
    }
  }
}

}  // namespace
}  // namespace velmora

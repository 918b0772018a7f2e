// Opens the phone of a collector. The figure is the opening and its first frame, up to the draw list.
#include "Bench.h"
#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/Engine.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/testing/Driver.h"
#include "girls/phone/UIPhoneController.h"
#include "support/TempFolder.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora::bench {
namespace {

constexpr int COLLECTION_SIZE = 300;
constexpr int FIRST_ID = 100'000;
constexpr float LOADING_PATIENCE = 60;

/// Hands the player copies of the girls' photos, each with its message.
void Collect() {
  StaticData& data = StaticData::Data();
  Records<MessageStaticData> originals = data.Messages;
  // The pictures of a girl who has not been met are not downloaded.
  std::erase_if(originals, [&](const auto& message) {
    return message->Type != MessageType::GirlPhoto ||
           FindById(data.Girls, message->GirlId)->State == GirlState::Locked;
  });
  for (const auto& photo : data.Photos) photo->IsOpen = false;
  PlayerData().Messages.clear();

  for (int index = 0; index < COLLECTION_SIZE; ++index) {
    const auto message = originals[index % originals.size()]->Copy();
    const auto photo = Share(*FindById(data.Photos, message->PhotoId));
    message->PhotoId = photo->Id = FIRST_ID + index;
    message->GettingOrder = photo->GettingOrder = index;
    message->IsOpen = photo->IsOpen = true;
    data.Photos.push_back(photo);
    PlayerData().Messages.push_back(message);
  }
  data.Profile.PhotoMaxCount = COLLECTION_SIZE;
}

void OpenPhone() {
  const TempFolder folder;
  Engine engine({.seed = 1, .dataFolder = folder.path / "data", .cacheFolder = folder.path / "cache"});
  Driver driver;
  Game game({.server = {.SampleSaveName = "midgame", .Seed = 1}});
  game.Boot();
  driver.WaitUntil([] { return MainInterface::Instance().HasArrived(); }, "the first screen",
                   LOADING_PATIENCE);
  driver.Wait(3);
  Popups().HideAll();
  Collect();

  FrameBuilder builder;
  builder.Build(1080, 1920);
  Report("phone_open_ms", Milliseconds([&] {
           UIManager::Instance().ShowWindow<UIPhoneController>(MenuButtonType::Photos);
           engine.Step();
           builder.Build(1080, 1920);
         }));
  Report("phone_refresh_ms", Milliseconds([] { MainData().InvokeDataChanged(); }));
}

const Benchmark PHONE("phone", OpenPhone);

}  // namespace
}  // namespace velmora::bench

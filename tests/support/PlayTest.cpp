/*
 * Runs the whole game with its embedded server, and feeds refusals and missing texts into the
 * console, where EngineTest turns errors into failures. Start prepares the server, boots the game
 * and waits for it; Quit ends both and prepares again, after which Boot has to follow. Watch hooks
 * into the services of the running engine, so the constructor calls it, and Quit again once the
 * engine has been replaced. The recorded requests belong to the fixture and carry on across a
 * Quit.
 */
#include "support/PlayTest.h"

#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "core/data/StaticData.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/templates/TemplateLibrary.h"
#include "events/promo/AutomaticPopups.h"
#include "server/NewServerManager.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

constexpr int SEED = 1;
constexpr float LOADING_PATIENCE = 30;

/// What the client and the server each keep count of.
std::map<std::string, int> Holdings() {
  const StaticData& data = StaticData::Data();
  std::map<std::string, int> holdings = {{"cash", data.Profile.SoftCurrency},
                                         {"crystals", data.Profile.HardCurrency},
                                         {"energy", data.Profile.CurrentEnergy},
                                         {"gallery size", data.Profile.PhotoMaxCount},
                                         {"time of day", static_cast<int>(data.Profile.TimeOfDay)}};
  for (const auto& item : data.Items) holdings[Format("item {0}", item->Id)] = item->Count;
  return holdings;
}

template <class Map>
std::vector<std::string> AllOfKey(const Map& messages, std::string_view key) {
  // Equal keys of a multimap keep the order of insertion, so the values come out in the order they
  // were recorded.
  const auto [first, last] = messages.equal_range(key);
  std::vector<std::string> values;
  for (auto message = first; message != last; ++message) values.push_back(message->second);
  return values;
}

}  // namespace

PlayTest::PlayTest() : EngineTest({.seed = SEED}) { Watch(); }

PlayTest::~PlayTest() = default;

void PlayTest::TearDown() {
  // Refusals go first, while the engine's console can still take them and the game still holds the
  // server's exchanges. The game is released only after the engine has ended, as in Quit.
  ReportRefusals();
  EngineTest::TearDown();
  game.reset();
}

void PlayTest::Start(PlaySetup newSetup) {
  Prepare(std::move(newSetup));
  Boot();
  WaitUntilLoaded();
}

void PlayTest::Restart() {
  // Lets open requests be answered before Quit closes the server.
  WaitForServer();
  Quit();
  Boot();
  WaitUntilLoaded();
}

void PlayTest::Prepare(PlaySetup newSetup) {
  setup = std::move(newSetup);
  game = std::make_unique<Game>(
      GameOptions{.server = {.BundleFolder = bundleFolder,
                             .SavePath = options.dataFolder / "progress.sqlite",
                             .SampleSaveName = setup.sampleSave,
                             .Clock = [now = Time().utcNow] { return static_cast<int64_t>(now()); },
                             .Seed = SEED,
                             .RecordsExchanges = true,
                             .EditContent = setup.editContent}});
  // The player's edit is taken out of `setup` as it runs. Quit prepares from the same `setup`, and
  // an edit such as energy = 0 would otherwise be applied again over the progress made since. The
  // edit of the config stays and is repeated.
  if (setup.editPlayer) Backend().EditPlayer(std::exchange(setup.editPlayer, {}));
  if (setup.editConfig) Backend().EditConfig(setup.editConfig);
}

void PlayTest::Quit(const std::function<void()>& whileAway) {
  // The exchanges go with the game, so refusals are reported before it is released.
  ReportRefusals();
  RestartEngine();
  game.reset();
  if (whileAway) whileAway();
  // Comes before Prepare and Boot, so that the new engine's first requests are recorded too.
  Watch();
  Prepare(setup);
}

void PlayTest::Boot() {
  if (!setup.hasAnnouncements) Service<TemplateLibrary>().Define(AutomaticPopups::TEMPLATE, "<node/>");
  game->Boot();
}

void PlayTest::WaitUntilLoaded() {
  driver.WaitUntil([] { return MainInterface::Instance().HasArrived(); }, "the first screen",
                   LOADING_PATIENCE);
  // The push token follows a frame later.
  driver.Step(2);
  WaitForServer();
}

localserver::LocalServer& PlayTest::Backend() const {
  if (!game) throw std::logic_error("There is no server before Start or Prepare");
  return *game->EmbeddedServer();
}

void PlayTest::WaitForServer() {
  driver.WaitUntil([] { return Server().IsIdle(); }, "the server's replies");
}

void PlayTest::Sync() {
  WaitForServer();
  Server().GetProfile();
  WaitForServer();
}

void PlayTest::ExpectInSync() {
  WaitForServer();
  const auto before = Holdings();
  const ProfileStaticData& profile = StaticData::Data().Profile;
  // Worked out before Sync, because `profile` is a reference and the reply may change both values.
  // With a last update at 12:00:00 and 300 seconds to go, it is 12:05:00.
  const DateTime nextEnergy = profile.LastUpdateTime + std::chrono::seconds(profile.EnergyUpdateNextTime);
  Sync();
  const bool mayHaveRested = profile.LastUpdateTime >= nextEnergy;
  for (const auto& [what, count] : Holdings()) {
    // If the new profile is stamped at or after that time, energy may have grown, say from 4 to 5.
    // A drop still fails, as does any other difference.
    if (what == "energy" && mayHaveRested && count > before.at(what)) continue;
    EXPECT_EQ(before.at(what), count) << "The client (first) and the server (second) differ on " << what;
  }
}

bool PlayTest::IsToastAskedFor(std::string_view part) {
  // Hidden toasts are included, since one that waits for its turn has been asked for as well.
  const auto toasts = Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>(Hidden::Include);
  return std::ranges::any_of(toasts, [&](const Ref<UIFloatingTooltip>& toast) {
    return !toast->GetNode().IsDoomed() && toast->GetNode().name.find(part) != std::string::npos;
  });
}

void PlayTest::WaitForToastSeen(std::string_view part) {
  const auto isSeen = [&] {
    const auto toasts = Tooltips().GetNode().GetAllBelow<UIFloatingTooltip>();
    return std::ranges::any_of(toasts, [&](const Ref<UIFloatingTooltip>& toast) {
      const Node& node = toast->GetNode();
      return !node.IsDoomed() && node.name.find(part) != std::string::npos && node.opacity >= 0.99f;
    });
  };
  // Waiting also ends when the toast is gone, so one that was dropped fails below without using up
  // the wait. The toast has to be asked for before this call, or it fails at once.
  driver.WaitUntil([&] { return isSeen() || !IsToastAskedFor(part); }, Format("the toast \"{0}\"", part));
  EXPECT_TRUE(isSeen()) << "The toast \"" << part << "\" ended unseen";
}

std::vector<std::string> PlayTest::Sent(std::string_view action) const { return AllOfKey(actions, action); }

std::vector<std::string> PlayTest::Reported(std::string_view kind) const { return AllOfKey(analytics, kind); }

void PlayTest::Watch() {
  Service<Device>().language = "en";
  Service<Device>().browser = [this](const std::string& url) { openedUrls.push_back(url); };
  Service<Http>().OnSend.Add(this, &PlayTest::Record);
  engine->console.OnLine.Add(this, [](Console::Level level, std::string_view line) {
    // Raised again as an error, so that EngineTest judges it. The new line has another level and
    // does not come back through this branch.
    if (level == Console::Level::Warning && line.starts_with("Can't find localization")) Console::Error(line);
  });
}

void PlayTest::Record(const std::string& url, const std::string& body) {
  // Noted for every request; only actions and analytics are also parsed and filed by type.
  requestedUrls.push_back(url);
  if (url.find("api/action/") != url.npos) {
    const auto item = FromJson<ServerActionRequest>(body).item;
    actions.emplace(item.type, item.data.Text);
  } else if (url.find("api/log/") != url.npos) {
    const auto item = FromJson<ServerAnalyticRequest>(body).item;
    analytics.emplace(item.type.value_or(""), item.data);
  }
}

/// The client passes over a refusal in silence, and a test should not.
void PlayTest::ReportRefusals() {
  // Either is null when the test never prepared a game or the engine has already ended.
  if (!game || !engine) return;
  for (const localserver::Exchange& exchange : Backend().Exchanges()) {
    if (!exchange.Error.empty())
      Console::Error("The server refused " + exchange.Route + ": " + exchange.Error);
  }
}

}  // namespace velmora

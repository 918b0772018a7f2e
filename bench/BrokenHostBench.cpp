// What the game receives from a sound host, and what a broken configuration host costs it: how long the
// splash waits on a host that streams without end, the memory that one announcing a giant takes, and the
// requests that a redirect loop draws.
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "Bench.h"
#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/testing/Driver.h"
#include "localserver/LocalServer.h"
#include "support/BrokenHost.h"
#include "support/TempFolder.h"
#include "wire/Replies.h"
#include "wire/Requests.h"

namespace velmora::bench {
namespace {

namespace fs = std::filesystem;
using Fault = BrokenHost::Fault;

constexpr int OWNED_PHOTO = 301;
constexpr float MINUTE = 60;
/// The longest that the streaming host is watched; a first attempt still going then is reported as this.
constexpr double STREAM_PATIENCE_SECONDS = 120;
constexpr double GIANT_SECONDS = 5;
constexpr auto FRAME = std::chrono::milliseconds(16);

double Megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  throw std::runtime_error("The process has no figure for its memory");
}

std::string Body(const httplib::Result& result) {
  if (!result || result->status != 200) throw std::runtime_error("The server did not answer");
  return result->body;
}

/// The largest replies of each kind from the game's own server, over the sample saves.
void ReplySizes() {
  const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
  const Engine engine;
  std::size_t config = 0, content = 0, profile = 0, action = 0;
  for (const fs::path& save : fs::directory_iterator(programFolder / "data/content/saves")) {
    const TempFolder folder;
    const localserver::LocalServer server({.ContentFolder = programFolder / "data/content",
                                           .SavePath = folder.path / "progress.sqlite",
                                           .SampleSaveName = save.stem().string()});
    const std::string address = server.Address();
    httplib::Client client(address.substr(0, address.size() - 1));
    config = std::max(config, Body(client.Get("/Configs/Production/VLHendari/" +
                                              Service<Device>().applicationVersion + "/main_config.json"))
                                  .size());

    ServerConnectRequest signIn;
    signIn.item.login = signIn.item.oauth_token = signIn.item.oauth_secret = "bench";
    const std::string key = FromJson<ServerConnectResponse>(
                                Body(client.Post("/api/session/", ToJson(signIn), "application/json")))
                                .items.value()
                                .at(0)
                                .key;
    content = std::max(content, Body(client.Get("/api/content/?key=" + key)).size());
    profile = std::max(profile, Body(client.Get("/api/profile/?key=" + key)).size());
    const ServerSetPhavoritePhotoRequestData toggle{OWNED_PHOTO};
    const ServerActionRequest request{.item = {{std::string(toggle.ACTION)}, {ToJson(toggle)}}};
    action = std::max(
        action, Body(client.Post("/api/action/?key=" + key + "&action_name=" + std::string(toggle.ACTION),
                                 ToJson(request), "application/json"))
                    .size());
  }
  Report("reply_config_kb", static_cast<double>(config) / 1024);
  Report("reply_action_kb", static_cast<double>(action) / 1024);
  Report("reply_profile_kb", static_cast<double>(profile) / 1024);
  Report("reply_content_kb", static_cast<double>(content) / 1024);
}

/// Runs the game against the host on the real clock until `isOver`, or for `patience` seconds; gives the
/// seconds that it ran.
double RunAgainst(const BrokenHost& host, const std::function<bool()>& isOver, double patience) {
  const TempFolder folder;
  Engine engine({.seed = 1, .dataFolder = folder.path / "data", .cacheFolder = folder.path / "cache"});
  Game game({.configHost = host.Url()});
  game.Boot();
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  for (double seconds = 0; seconds < patience && !isOver();) {
    std::this_thread::sleep_for(FRAME);
    const auto now = std::chrono::steady_clock::now();
    engine.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count());
    seconds = std::chrono::duration<double>(now - start).count();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// How long the first attempt at the configuration lasts on a host that streams 100 KB a second, up to the
/// second attempt.
void EndlessHost() {
  const BrokenHost host(Fault::Endless);
  const double seconds = RunAgainst(host, [&] { return host.Requests() > 1; }, STREAM_PATIENCE_SECONDS);
  Report("endless_host_first_attempt_s", seconds);
}

/// The memory that the game takes from a host that announces a gigabyte.
void GiantHost() {
  const BrokenHost host(Fault::Giant);
  const double before = Megabytes("VmRSS");
  RunAgainst(host, [] { return false; }, GIANT_SECONDS);
  Report("giant_host_peak_growth_mb", Megabytes("VmHWM") - before);
}

/// The requests that a host sending every request back to itself receives in the first minute and in the
/// second, on the stepped clock.
void RedirectLoop() {
  const TempFolder folder;
  Engine engine({.seed = 1, .dataFolder = folder.path / "data", .cacheFolder = folder.path / "cache"});
  Driver driver;
  const BrokenHost host(Fault::RedirectLoop);
  Game game({.configHost = host.Url()});
  game.Boot();
  driver.Wait(MINUTE);
  const int first = host.Requests();
  driver.Wait(MINUTE);
  Report("redirect_loop_requests_first_minute", first);
  Report("redirect_loop_requests_second_minute", host.Requests() - first);
}

const Benchmark REPLY_SIZES("reply_sizes", ReplySizes);
const Benchmark ENDLESS_HOST("endless_host", EndlessHost);
const Benchmark GIANT_HOST("giant_host", GiantHost);
const Benchmark REDIRECT_LOOP("redirect_loop", RedirectLoop);

}  // namespace
}  // namespace velmora::bench

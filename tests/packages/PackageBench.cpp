/*
 * Hosts bundles on a loopback HTTP server and runs an engine against them frame by frame. Publish
 * stores a bundle together with a manifest that names it, Start creates the engine, and RunFor or
 * RunUntil step it. The server answers on threads of its own, so `served` and `requests` are
 * touched under the `hosting` lock.
 */
#include "packages/PackageBench.h"

#include <httplib.h>

#include "engine/base/Format.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/resources/BundleManifest.h"

namespace velmora {
namespace {

constexpr int FRAMES_PER_SECOND = 60;

}  // namespace

PackageBench::PackageBench()
    : folder(std::filesystem::temp_directory_path() / Format("velmora-packages-{0}", getpid())),
      host(std::make_unique<httplib::Server>()) {
  host->Get(".*/([^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(hosting);
    requests.push_back(request.matches[1]);
    // An unknown name makes an empty entry here, and empty bytes are answered with 404.
    const std::string& bytes = served[requests.back()];
    response.status = bytes.empty() ? 404 : 200;
    response.set_content(bytes, "application/octet-stream");
  });
  host->set_keep_alive_max_count(1);
  // Binding apart from listening makes the port known before the thread starts.
  port = host->bind_to_any_port("127.0.0.1");
  listener = std::thread([this] { host->listen_after_bind(); });
  while (!host->is_running()) std::this_thread::yield();
}

PackageBench::~PackageBench() {
  // The engine goes first, while the host can still answer it. Stopping the host makes
  // listen_after_bind return, without which join would not end.
  engine.reset();
  host->stop();
  listener.join();
  std::filesystem::remove_all(folder);
}

void PackageBench::Start() {
  // Replaces an engine from an earlier call but keeps the data and cache folders, so a second
  // Start acts like a restart of the game.
  engine.reset();
  WriteFileAtomically(folder / "builtin", builtIn.Bytes());
  engine.emplace(
      EngineOptions{.assetFolder = folder, .dataFolder = folder / "data", .cacheFolder = folder / "cache"});
  engine->clocks.utcNow = [] { return Time().realNow; };
  engine->console.OnLine.Add(this, [this](Console::Level level, std::string_view line) {
    if (level != Console::Level::Info) problems.emplace_back(line);
  });
  Service<Http>().waitsForReplies = true;
}

void PackageBench::RunFor(float seconds) {
  for (long frames = std::lround(seconds * FRAMES_PER_SECOND); frames > 0; --frames) engine->Step();
}

bool PackageBench::RunUntil(const std::function<bool()>& condition) {
  // Gives up after 600 frames.
  for (int frames = 10 * FRAMES_PER_SECOND; frames > 0 && !condition(); --frames) engine->Step();
  return condition();
}

void PackageBench::Publish(const TestPackage& bundle) {
  Serve(bundle.name, bundle.Bytes());
  const std::string bytes = bundle.Bytes();
  // Lines of bundles published earlier stay in `hashes`, so the new manifest lists those too.
  hashes[bundle.name] = Hash128::Of(bytes).ToText() + " " + std::to_string(bytes.size());
  std::string manifest;
  for (const auto& [name, line] : hashes) manifest += name + " " + line + "\n";
  Serve("android", TestPackage("android").Text("assetbundlemanifest", manifest).Bytes());
}

void PackageBench::Serve(const std::string& bundleName, std::string bytes) {
  const std::scoped_lock lock(hosting);
  served[bundleName] = std::move(bytes);
}

std::string PackageBench::UrlOf(const std::string& path) const {
  return Format("http://127.0.0.1:{0}/{1}", port, path);
}

std::vector<std::string> PackageBench::TakeRequests() {
  const std::scoped_lock lock(hosting);
  return std::exchange(requests, {});
}

}  // namespace velmora

#pragma once

#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "packages/TestPackage.h"

namespace httplib {
class Server;
}

namespace velmora {

/// An engine whose built-in resources and content host hold just what a test puts there. Its settings and its
/// cache last from one `Start` to the next.
class PackageBench : public Object {
 public:
  PackageBench();
  ~PackageBench() override;

  /// Starts a new engine on `builtIn`, in place of any that is running.
  void Start();
  void RunFor(float seconds);
  /// False when the condition has not come true after ten seconds of game time.
  bool RunUntil(const std::function<bool()>& condition);

  /// Serves the bundle and lists it in the manifest, with its hash and its size.
  void Publish(const TestPackage& bundle);
  /// Serves these bytes whatever the manifest says; none give status 404.
  void Serve(const std::string& bundleName, std::string bytes);
  /// The host takes any folders before the name.
  std::string UrlOf(const std::string& path) const;

  /// The names that the host was asked for since the last call.
  std::vector<std::string> TakeRequests();
  /// The console's warnings and errors since the last call.
  std::vector<std::string> TakeProblems() { return std::exchange(problems, {}); }

  TestPackage builtIn{"builtin"};
  const std::filesystem::path folder;

 private:
  std::optional<Engine> engine;
  std::vector<std::string> problems;
  /// The manifest's line for each bundle, after its name.
  std::map<std::string, std::string> hashes;

  std::unique_ptr<httplib::Server> host;
  int port = 0;
  std::thread listener;
  std::mutex hosting;
  std::map<std::string, std::string> served;
  std::vector<std::string> requests;
};

}  // namespace velmora

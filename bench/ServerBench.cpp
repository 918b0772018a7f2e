#include <httplib.h>

#include "Bench.h"
#include "engine/json/Json.h"
#include "localserver/LocalServer.h"
#include "localserver/game/Progress.h"
#include "localserver/storage/SaveFile.h"
#include "wire/Replies.h"
#include "wire/Requests.h"

namespace velmora::bench {
namespace {

namespace fs = std::filesystem;

constexpr int ACTIONS = 1000;
constexpr int COPIED_ACTIONS = 50;
constexpr int OWNED_PHOTO = 301;

template <class Reply, class Request>
auto Post(httplib::Client& client, const std::string& path, const Request& request) {
  const httplib::Result result = client.Post(path, ToJson(request), "application/json");
  if (!result) throw std::runtime_error("The server did not answer");
  const auto item = FromJson<Reply>(result->body).items.value().at(0);
  if (!item.error_message.empty()) throw std::runtime_error(item.error_message);
  return item;
}

/// From sending an action to having read its reply, with a mid-game player whose save is on disk. With ids
/// the server also looks each one up among those it keeps, and keeps it.
void RunActions(bool hasIds) {
  const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path saveFolder = programFolder / "bench-save";
  fs::remove_all(saveFolder);
  std::vector<double> times, copyTimes;
  uintmax_t saveBytes = 0;
  {
    localserver::LocalServer server({.ContentFolder = programFolder / "data/content",
                                     .SavePath = saveFolder / "progress.sqlite",
                                     .SampleSaveName = "midgame"});
    const std::string address = server.Address();
    httplib::Client client(address.substr(0, address.size() - 1));
    client.set_tcp_nodelay(true);

    ServerConnectRequest signIn;
    signIn.item.login = signIn.item.oauth_token = signIn.item.oauth_secret = "bench";
    const std::string path =
        "/api/action/?key=" + Post<ServerConnectResponse>(client, "/api/session/", signIn).key;

    // It changes the save every time, so each one has to be written.
    const ServerSetPhavoritePhotoRequestData toggle{OWNED_PHOTO};
    const ServerActionRequest action{.item = {{std::string(toggle.ACTION)}, {ToJson(toggle)}}};
    for (int i = 0; i < ACTIONS; ++i) {
      const std::string id = hasIds ? "&request_id=0123456789abcdef-" + std::to_string(i) : "";
      times.push_back(Milliseconds([&] { Post<ServerVoidResponse>(client, path + id, action); }));
    }
    if (hasIds) {
      Report("server_kept_answers_bytes",
             static_cast<double>(ToJson(server.SavedProgress().account.answered).size()));
    } else {
      // The one action a minute that also renews the save's copy beside it.
      for (int i = 0; i < COPIED_ACTIONS; ++i) {
        server.AdvanceTime(std::chrono::seconds(localserver::SaveFile::COPY_INTERVAL_SECONDS));
        copyTimes.push_back(Milliseconds([&] { Post<ServerVoidResponse>(client, path, action); }));
      }
      saveBytes = fs::file_size(localserver::SaveFile::CopyOf(saveFolder / "progress.sqlite"));
    }
  }
  fs::remove_all(saveFolder);
  if (hasIds) return Report("server_action_with_id_p99_ms", Percentile(times, 0.99));
  Report("server_action_p99_ms", Percentile(times, 0.99));
  Report("server_action_median_ms", Percentile(times, 0.5));
  Report("server_action_with_save_copy_median_ms", Percentile(copyTimes, 0.5));
  Report("server_action_with_save_copy_max_ms", Percentile(copyTimes, 1));
  Report("save_copy_kb", static_cast<double>(saveBytes) / 1024);
}

const Benchmark SERVER_ACTION("server_action", [] { RunActions(false); });
const Benchmark SERVER_ACTION_WITH_ID("server_action_with_id", [] { RunActions(true); });

}  // namespace
}  // namespace velmora::bench

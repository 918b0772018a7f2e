#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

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

using SteadyClock = std::chrono::steady_clock;

constexpr auto CROWD_TIME = std::chrono::seconds(12);
constexpr auto ASKING_INTERVAL = std::chrono::milliseconds(200);
constexpr auto DRIBBLE_INTERVAL = std::chrono::milliseconds(100);
constexpr auto READING_INTERVAL = std::chrono::seconds(1);
/// A request that takes this long counts as failed.
constexpr auto PATIENCE = std::chrono::seconds(10);
constexpr int SMALL_WINDOW = 4096;

/// A client that never finishes its request, or one that reads its bundle a byte at a time.
struct Nuisance {
  int socket = -1;
  bool isReader = false;
  bool hasAsked = false;
  SteadyClock::time_point next;
};

/// Does not wait, so that a server that leaves its connections waiting cannot slow the crowd down.
int ConnectTo(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  // Kept small, so that the bundle does not all vanish into the client's buffer at once.
  setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &SMALL_WINDOW, sizeof(SMALL_WINDOW));
  sockaddr_in server{.sin_family = AF_INET,
                     .sin_port = htons(static_cast<uint16_t>(port)),
                     .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0 && errno != EINPROGRESS) {
    close(socket);
    return -1;
  }
  return socket;
}

/// Keeps the crowd at its size: a client that the server has cut off comes straight back.
class Crowd {
 public:
  Crowd(int port, int count, bool areReaders, const std::string& bundle) : port(port), bundle(bundle) {
    crowd.resize(count, {.isReader = areReaders});
    thread = std::thread([this] { Run(); });
  }
  ~Crowd() {
    isOver = true;
    thread.join();
    for (const Nuisance& one : crowd) close(one.socket);
  }

  int Reconnections() const { return reconnections; }

 private:
  /// Whether the client is still there.
  bool Pester(Nuisance& one) const {
    if (one.socket < 0) return false;
    ssize_t moved = 0;
    char byte = 'a';
    if (!one.hasAsked) {
      const std::string start = one.isReader ? "GET /bundles/x/" + bundle + " HTTP/1.1\r\nHost: bench\r\n\r\n"
                                             : std::string("GET //api/version/ HTTP/1.1\r\nX-Slow: ");
      moved = send(one.socket, start.data(), start.size(), MSG_NOSIGNAL);
      one.hasAsked = moved > 0;
    } else if (one.isReader) {
      // A reset is told only once all that came before it has been read, which would take hours.
      pollfd watched{.fd = one.socket, .events = POLLRDHUP};
      if (poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) return false;
      moved = recv(one.socket, &byte, 1, 0);
    } else {
      moved = send(one.socket, &byte, 1, MSG_NOSIGNAL);
    }
    return moved > 0 || (moved < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }

  void Run() {
    while (!isOver) {
      const SteadyClock::time_point now = SteadyClock::now();
      for (Nuisance& one : crowd) {
        if (now < one.next) continue;
        one.next = now + (one.isReader && one.hasAsked ? READING_INTERVAL : DRIBBLE_INTERVAL);
        if (Pester(one)) continue;
        if (one.socket >= 0) ++reconnections;
        close(one.socket);
        one.socket = ConnectTo(port);
        one.hasAsked = false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  const int port;
  const std::string bundle;
  std::vector<Nuisance> crowd;
  std::atomic<bool> isOver = false;
  std::atomic<int> reconnections = 0;
  std::thread thread;
};

/// What /proc says of this process: the number of its threads and its resident megabytes.
std::pair<int, double> ThreadsAndMemory() {
  std::ifstream status("/proc/self/status");
  int threads = 0;
  double megabytes = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Threads:")) threads = std::stoi(line.substr(8));
    if (line.starts_with("VmRSS:")) megabytes = std::stod(line.substr(6)) / 1024;  // Given in kB.
  }
  return {threads, megabytes};
}

std::string LargestBundle(const fs::path& folder) {
  fs::path largest;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (largest.empty() || entry.file_size() > fs::file_size(largest)) largest = entry.path();
  }
  return largest.filename();
}

/// How long an ordinary request takes while a crowd of slow clients holds on to the server, and what the
/// server spends on them.
void ServerCrowd() {
  const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
  const localserver::LocalServer server(
      {.ContentFolder = programFolder / "data/content", .BundleFolder = programFolder / "data/bundles"});
  const std::string address = server.Address();
  const int port = std::stoi(address.substr(address.rfind(':') + 1));
  const std::string bundle = LargestBundle(programFolder / "data/bundles");
  const auto [idleThreads, idleMemory] = ThreadsAndMemory();
  Report("server_idle_threads", idleThreads);
  Report("server_idle_mb", idleMemory);

  const std::pair<const char*, int> crowds[] = {
      {"dribblers_40", 40}, {"dribblers_100", 100}, {"dribblers_300", 300}, {"readers_300", -300}};
  for (const auto& [name, size] : crowds) {
    std::vector<double> times;
    int failures = 0;
    int mostThreads = 0;
    double mostMemory = 0;
    int reconnections = 0;
    {
      const Crowd crowd(port, std::abs(size), size < 0, bundle);
      const SteadyClock::time_point end = SteadyClock::now() + CROWD_TIME;
      while (SteadyClock::now() < end) {
        std::this_thread::sleep_for(ASKING_INTERVAL);
        httplib::Client client(address.substr(0, address.size() - 1));
        client.set_connection_timeout(PATIENCE);
        client.set_read_timeout(PATIENCE);
        bool isAnswered = false;
        times.push_back(Milliseconds([&] {
          const httplib::Result result = client.Get("//api/version/");
          isAnswered = result && result->status == 200;
        }));
        failures += isAnswered ? 0 : 1;
        const auto [threads, memory] = ThreadsAndMemory();
        mostThreads = std::max(mostThreads, threads);
        mostMemory = std::max(mostMemory, memory);
      }
      reconnections = crowd.Reconnections();
    }
    const std::string prefix = std::string("server_") + name;
    Report(prefix + "_p50_ms", Percentile(times, 0.5));
    Report(prefix + "_max_ms", Percentile(times, 1));
    Report(prefix + "_failed", failures);
    Report(prefix + "_cut", reconnections);
    Report(prefix + "_threads", mostThreads);
    Report(prefix + "_mb", mostMemory);
  }
}

const Benchmark SERVER_CROWD("server_crowd", &ServerCrowd);

}  // namespace
}  // namespace velmora::bench

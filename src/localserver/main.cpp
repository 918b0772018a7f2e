// velmora-server: the local server on its own.
#include <sys/resource.h>

#include <charconv>
#include <csignal>
#include <iostream>
#include <span>

#include "localserver/LocalServer.h"
#include "localserver/http/Listener.h"

namespace {

namespace fs = std::filesystem;
using velmora::localserver::LocalServer;
using velmora::localserver::ServerOptions;

constexpr int MAX_PORT = 65535;
constexpr int USAGE_ERROR = 2;
constexpr const char* USAGE = R"(Usage: velmora-server [options]
Serves Velmora's configuration, bundles and protocol. Connect with: velmora --config-host ADDRESS

  --port N            the port to listen on (default: any free one)
  --host ADDRESS      the address to listen on (default: 127.0.0.1)
  --data-dir FOLDER   where progress is kept (default: velmora-server in the user's data folder)
  --sample-save NAME  new players start from this save: midgame or events
  --help              this text
)";

fs::path DefaultDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset. With HOME=/home/u the result is
  // /home/u/.local/share/velmora-server; without HOME it is relative to the working directory.
  return (data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local/share") / "velmora-server";
}

int ParsePort(std::string_view text) {
  int port = -1;
  const char* end = std::from_chars(text.data(), text.data() + text.size(), port).ptr;
  // Parsing stops at the first character that is no digit, so "80a" ends short of the text's end.
  // Empty text, or a number too big for an int, leaves `port` at -1 and fails the range check.
  if (end != text.data() + text.size() || port < 0 || port > MAX_PORT) {
    throw std::invalid_argument("Not a port: " + std::string(text));
  }
  return port;
}

/// Gives none when the arguments ask for help.
std::optional<ServerOptions> ParseOptions(std::span<char*> arguments) {
  // Found beside the executable, so the server can be started from any working directory.
  const fs::path shipped = fs::read_symlink("/proc/self/exe").parent_path() / "data";
  ServerOptions options{.ContentFolder = shipped / "content", .BundleFolder = shipped / "bundles"};
  fs::path dataFolder = DefaultDataFolder();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string option = arguments[i];
    // Moves `i` on to the value, so the loop does not read it as an option. Whatever follows is
    // taken, even text that starts with dashes.
    const auto value = [&] {
      if (++i == arguments.size()) throw std::invalid_argument(option + " needs a value");
      return arguments[i];
    };
    // Ends the parsing at once: arguments after it are not checked, while a bad one before it has
    // already thrown.
    if (option == "--help") return std::nullopt;
    if (option == "--port") {
      options.Port = ParsePort(value());
    } else if (option == "--host") {
      options.Host = value();
    } else if (option == "--data-dir") {
      dataFolder = value();
    } else if (option == "--sample-save") {
      options.SampleSaveName = value();
    } else {
      throw std::invalid_argument("Unknown option " + option);
    }
  }
  // Joined after the loop, when `--data-dir` has had its chance to replace the default.
  options.SavePath = dataFolder / "progress.sqlite";
  return options;
}

/// Each connection may hold a file open besides its own, and the system's usual limit would stop the
/// listener well short of the connections that it lets in.
void AllowEveryConnection() {
  // With 1024 connections this comes to 2 * 1024 + 64 = 2112 descriptors.
  constexpr rlim_t WANTED = 2 * velmora::localserver::MAX_CONNECTIONS + 64;
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= WANTED) return;
  // A process may raise its soft limit only as far as the hard one, so the result can be below
  // WANTED. Failure here does not keep the server from starting.
  files.rlim_cur = std::min(files.rlim_max, WANTED);
  setrlimit(RLIMIT_NOFILE, &files);
}

void ServeUntilStopped(const ServerOptions& options) {
  AllowEveryConnection();
  // Blocked before the server's threads exist, so that the signals wait for this one.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const LocalServer server(options);
  if (!server.SaveRecovery().empty()) std::cerr << server.SaveRecovery() << std::endl;
  // The flush matters when the output is a pipe: the line would otherwise sit in the buffer while
  // this thread waits below.
  std::cout << server.Address() << std::endl;
  int received = 0;
  // Takes the signal without a handler, so the function returns normally and `server` is destroyed
  // on the way out.
  sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (const std::optional<ServerOptions> options = ParseOptions(std::span(argv, argc).subspan(1))) {
      ServeUntilStopped(*options);
    } else {
      std::cout << USAGE;
    }
    return EXIT_SUCCESS;
  } catch (const std::invalid_argument& error) {
    std::cerr << error.what() << "\n\n" << USAGE;
    return USAGE_ERROR;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return EXIT_FAILURE;
  }
}

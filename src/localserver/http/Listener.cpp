#include "localserver/http/Listener.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <charconv>
#include <list>

namespace velmora::localserver {
namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr size_t MAX_BODY_BYTES = 64 * 1024;
/// A request line and headers of the library's largest, with the largest body.
constexpr size_t MAX_REQUEST_BYTES = 16 * 1024 + MAX_BODY_BYTES;
/// They only ever run the game's own work on a request that has arrived whole.
constexpr size_t WORKER_THREADS = 32;
constexpr size_t READ_PIECE_BYTES = 4096;
constexpr std::chrono::seconds WRITE_WAIT{READING_WINDOW_BYTES / SLOWEST_READING_BYTES_A_SECOND};
/// What the system may hold of a reply that the client has not read yet. Its own choice grows to megabytes,
/// which a client that reads nothing would tie up for as long as it is let.
constexpr int SEND_BUFFER_BYTES = 64 * 1024;
constexpr std::chrono::milliseconds ACCEPT_PAUSE{50};
constexpr int STATUS_TOO_LARGE = 413;

bool IsSameText(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

/// The value of the first header of that name, as the library would take it.
std::optional<std::string_view> HeaderOf(std::string_view head, std::string_view name) {
  for (size_t start = head.find("\r\n"); start != std::string_view::npos && start + 2 < head.size();) {
    const size_t end = head.find("\r\n", start + 2);
    const std::string_view line = head.substr(start + 2, end - start - 2);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && IsSameText(line.substr(0, colon), name))
      return Trimmed(line.substr(colon + 1));
    start = end;
  }
  return std::nullopt;
}

/// Whether the chunks of a body have ended, with any headers after them.
bool AreChunksWhole(std::string_view body) {
  for (size_t at = 0;;) {
    const size_t lineEnd = body.find("\r\n", at);
    if (lineEnd == std::string_view::npos) return false;
    size_t size = 0;
    const char* sizeEnd = body.data() + lineEnd;
    if (std::from_chars(body.data() + at, sizeEnd, size, 16).ec != std::errc())
      return true;  // Refused whole.
    at = lineEnd + 2;
    if (size == 0) {
      for (size_t end; (end = body.find("\r\n", at)) != std::string_view::npos; at = end + 2) {
        if (end == at) return true;
      }
      return false;
    }
    if (size > MAX_BODY_BYTES) return true;
    if (body.size() < at + size + 2) return false;
    at += size + 2;
  }
}

/// Whether the bytes hold a whole request, or enough of one for it to be refused.
bool IsWhole(std::string_view bytes) {
  if (bytes.size() >= MAX_REQUEST_BYTES) return true;
  const size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return false;
  const std::string_view head = bytes.substr(0, headEnd + 2);
  const std::string_view body = bytes.substr(headEnd + 4);
  if (const auto coding = HeaderOf(head, "Transfer-Encoding"); coding && IsSameText(*coding, "chunked"))
    return AreChunksWhole(body);
  const std::optional<std::string_view> length = HeaderOf(head, "Content-Length");
  size_t size = 0;
  if (!length || std::from_chars(length->data(), length->data() + length->size(), size).ptr !=
                     length->data() + length->size())
    return true;
  return size > MAX_BODY_BYTES || body.size() >= size;
}

/// Whether a client waits to be told to go on before it sends its body, which it would otherwise send only
/// after a wait of its own, or not in time at all.
bool AsksToContinue(std::string_view bytes) {
  const size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return false;
  const auto expected = HeaderOf(bytes.substr(0, headEnd + 2), "Expect");
  return expected && IsSameText(*expected, "100-continue");
}

/// The numbers of an address, as a Host header would give them.
std::string NumbersOf(const asio::ip::address& address) {
  return address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
}

struct Ends {
  std::string LocalAddress;
  int LocalPort = 0;
  std::string RemoteAddress;
  int RemotePort = 0;
};

/// A request that has arrived whole, for the library to read, and what the library answers.
class HeldStream final : public httplib::Stream {
 public:
  HeldStream(const std::string& request, const Ends& ends) : request(request), ends(ends) {}

  bool is_readable() const override { return next < request.size(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* bytes, size_t size) override {
    const size_t given = std::min(size, request.size() - next);
    std::copy_n(request.data() + next, given, bytes);
    next += given;
    return static_cast<ssize_t>(given);
  }
  ssize_t write(const char* bytes, size_t size) override {
    written.append(bytes, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = ends.RemoteAddress;
    port = ends.RemotePort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = ends.LocalAddress;
    port = ends.LocalPort;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

  std::string& Written() { return written; }

 private:
  const std::string& request;
  const Ends& ends;
  size_t next = 0;
  std::string written;
};

/// A file that is open for as long as it is sent.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path)
      : descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int Descriptor() const { return descriptor; }

 private:
  int descriptor;
};

/// What goes back on a connection: bytes held in memory, then perhaps a file.
struct Outgoing {
  std::string Bytes;
  std::shared_ptr<OpenFile> File;
  size_t FileSize = 0;
  bool IsTaken = false;  ///< The game's handler answered, rather than the library.
};

const char* ReasonOf(HttpStatus status) {
  switch (status) {
    case HttpStatus::Ok: return "OK";
    case HttpStatus::Unauthorized: return "Unauthorized";
    case HttpStatus::NotFound: return "Not Found";
    case HttpStatus::InternalError: return "Internal Server Error";
    case HttpStatus::Unavailable: return "Service Unavailable";
  }
  return "";
}

/// The game's reply as it goes on the wire. One that breaks off promises a body and sends none of it.
Outgoing Wire(HttpReply reply, bool isHead) {
  Outgoing outgoing{.IsTaken = true};
  size_t length = reply.Body.size();
  if (!reply.File.empty()) {
    std::error_code error;
    outgoing.File = std::make_shared<OpenFile>(reply.File);
    outgoing.FileSize = file_size(reply.File, error);
    if (outgoing.File->Descriptor() < 0 || error) {
      reply = {.Status = HttpStatus::NotFound, .ContentType = "text/plain", .BreaksOff = reply.BreaksOff};
      outgoing = {.IsTaken = true};
    }
    length = outgoing.FileSize;
  }
  outgoing.Bytes = "HTTP/1.1 " + std::to_string(static_cast<int>(reply.Status)) + " " +
                   ReasonOf(reply.Status) + "\r\nConnection: close\r\n";
  if (length > 0) outgoing.Bytes += "Content-Type: " + reply.ContentType + "\r\n";
  outgoing.Bytes +=
      "Content-Length: " + std::to_string(reply.BreaksOff ? std::max<size_t>(length, 1) : length) +
      "\r\n\r\n";
  if (reply.BreaksOff || isHead) {
    outgoing.File.reset();
  } else {
    outgoing.Bytes += reply.Body;
  }
  return outgoing;
}

/// Reads requests with the library, and hands them to the game.
class RequestReader final : public httplib::Server {
 public:
  explicit RequestReader(const Listener::Handler& handler) {
    set_payload_max_length(MAX_BODY_BYTES);
    Get(".*", [handler](const httplib::Request& request, httplib::Response&) {
      Take(handler(HeadOf(request)), request);
    });
    // The body is read here because the library's limit does not hold for chunked or compressed ones.
    Post(".*", [handler](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& read) {
      HttpRequest whole = HeadOf(request);
      const bool fits = !request.is_multipart_form_data() && read([&whole](const char* bytes, size_t count) {
        whole.Body.append(bytes, count);
        return whole.Body.size() <= MAX_BODY_BYTES;
      });
      if (fits) {
        Take(handler(whole), request);
      } else {
        response.status = STATUS_TOO_LARGE;
      }
    });
  }

  Outgoing Answer(const std::string& request, const Ends& ends) {
    HeldStream stream(request, ends);
    Outgoing outgoing;
    taken = &outgoing;
    bool isClosed = false;
    process_request(stream, true, isClosed, nullptr);
    taken = nullptr;
    if (!outgoing.IsTaken) outgoing.Bytes = std::move(stream.Written());
    return outgoing;
  }

 private:
  static HttpRequest HeadOf(const httplib::Request& request) {
    return {.IsPost = request.method == "POST",
            .Host = request.get_header_value("Host"),
            .LocalAddress = request.local_addr,
            .Path = request.path,
            .Key = request.get_param_value("key"),
            .ActionName = request.get_param_value("action_name"),
            .RequestId = request.get_param_value("request_id")};
  }

  /// The library writes a reply of its own too, which is dropped in favour of this one.
  static void Take(HttpReply reply, const httplib::Request& request) {
    *taken = Wire(std::move(reply), request.method == "HEAD");
  }

  /// Where the request that this thread reads now is to be answered.
  static thread_local Outgoing* taken;
};

thread_local Outgoing* RequestReader::taken = nullptr;

class Connection;

/// What the connections share with the listener.
struct Hall {
  explicit Hall(const Listener::Handler& handler) : reader(handler) {}

  RequestReader reader;
  std::atomic<int> open = 0;
  /// Those whose requests have not arrived whole yet, the longest waiting first. Only the listener's thread
  /// uses it.
  std::list<std::weak_ptr<Connection>> arriving;
  asio::io_context io{1};
  asio::thread_pool workers{WORKER_THREADS};
};

}  // namespace

struct Listener::Core : Hall {
  using Hall::Hall;

  void Accept();

  Tcp::acceptor acceptor{io};
  asio::steady_timer acceptPause{io};
  std::thread loop;
};

namespace {

/// One client, from its first byte to the last of its reply. Everything but the game's own work on its
/// request happens on the listener's one thread.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Tcp::socket socket, Hall& hall) : socket(std::move(socket)), timer(hall.io), hall(hall) {
    ++hall.open;
  }
  ~Connection() {
    if (!isClosed) --hall.open;
    LeaveArrivals();
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Start() {
    ErrorCode error;
    socket.set_option(Tcp::no_delay(true), error);
    socket.set_option(asio::socket_base::send_buffer_size(SEND_BUFFER_BYTES), error);
    const Tcp::endpoint local = socket.local_endpoint(error);
    const Tcp::endpoint remote = socket.remote_endpoint(error);
    if (error) return Close(true);
    ends = {NumbersOf(local.address()), local.port(), NumbersOf(remote.address()), remote.port()};
    place = hall.arriving.insert(hall.arriving.end(), weak_from_this());
    CutOffAfter(REQUEST_DEADLINE);
    Read();
  }

  /// One that is cut off loses at once what the system still holds for it, which a client that reads
  /// nothing would otherwise keep there long after.
  void Close(bool isCut) {
    if (isClosed) return;
    isClosed = true;
    --hall.open;
    LeaveArrivals();
    ErrorCode error;
    if (isCut) {
      socket.set_option(asio::socket_base::linger(true, 0), error);
    } else {
      socket.shutdown(Tcp::socket::shutdown_both, error);
    }
    socket.close(error);
    timer.cancel();
  }

 private:
  void LeaveArrivals() {
    if (place) hall.arriving.erase(*std::exchange(place, std::nullopt));
  }

  void Read() {
    socket.async_read_some(asio::buffer(piece), [self = shared_from_this()](ErrorCode error, size_t size) {
      if (error) return self->Close(true);
      self->request.append(self->piece.data(), size);
      if (!IsWhole(self->request)) {
        if (!self->isContinued && AsksToContinue(self->request)) {
          self->isContinued = true;
          static constexpr std::string_view GO_ON = "HTTP/1.1 100 Continue\r\n\r\n";
          // Small enough for the system to take at once; a failure shows in the next read.
          asio::async_write(self->socket, asio::buffer(GO_ON), [self](ErrorCode, size_t) {});
        }
        return self->Read();
      }
      ++self->stage;
      self->timer.cancel();
      self->LeaveArrivals();
      asio::post(self->hall.workers, [self] {
        Outgoing outgoing = self->hall.reader.Answer(self->request, self->ends);
        asio::post(self->hall.io, [self, outgoing = std::move(outgoing)]() mutable {
          self->reply = std::move(outgoing);
          self->Write();
        });
      });
    });
  }

  /// Each piece of the reply must be taken in its time, or the client is cut off.
  void Write() {
    const size_t held = reply.Bytes.size();
    asio::const_buffer next;
    if (sent < held) {
      next = asio::buffer(reply.Bytes.data() + sent, std::min(held - sent, READING_WINDOW_BYTES));
    } else if (reply.File && sent < held + reply.FileSize) {
      filePiece.resize(std::min(held + reply.FileSize - sent, READING_WINDOW_BYTES));
      const ssize_t size = pread(reply.File->Descriptor(), filePiece.data(), filePiece.size(),
                                 static_cast<off_t>(sent - held));
      if (size <= 0) return Close(true);
      next = asio::buffer(filePiece.data(), static_cast<size_t>(size));
    } else {
      return Close(false);
    }
    ++stage;
    CutOffAfter(WRITE_WAIT);
    asio::async_write(socket, next, [self = shared_from_this()](ErrorCode error, size_t size) {
      if (error) return self->Close(true);
      self->sent += size;
      self->Write();
    });
  }

  void CutOffAfter(std::chrono::steady_clock::duration time) {
    timer.expires_after(time);
    timer.async_wait([self = shared_from_this(), stage = stage](ErrorCode error) {
      if (!error && stage == self->stage) self->Close(true);
    });
  }

  Tcp::socket socket;
  asio::steady_timer timer;
  Hall& hall;
  bool isClosed = false;
  std::optional<std::list<std::weak_ptr<Connection>>::iterator> place;  ///< Among the arriving.
  Ends ends;
  /// Counts the request and each piece of the reply, so that a timer set for one leaves the next alone.
  int stage = 0;
  std::array<char, READ_PIECE_BYTES> piece{};
  std::string request;
  bool isContinued = false;  ///< Told to go on with its body.
  Outgoing reply;
  size_t sent = 0;
  std::vector<char> filePiece;
};

}  // namespace

void Listener::Core::Accept() {
  acceptor.async_accept([this](ErrorCode error, Tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      // Out of descriptors, most likely: those open now have to end first.
      acceptPause.expires_after(ACCEPT_PAUSE);
      acceptPause.async_wait([this](ErrorCode paused) {
        if (!paused) Accept();
      });
      return;
    }
    // A full house makes room for the newcomer at the cost of the one that has taken longest to ask.
    if (open >= MAX_CONNECTIONS && !arriving.empty()) {
      if (const std::shared_ptr<Connection> longest = arriving.front().lock()) longest->Close(true);
    }
    if (open < MAX_CONNECTIONS) std::make_shared<Connection>(std::move(socket), *this)->Start();
    Accept();
  });
}

Listener::Listener(const std::string& host, int wantedPort, Handler handler)
    : core(std::make_unique<Core>(handler)) {
  ErrorCode error;
  const auto found =
      Tcp::resolver(core->io).resolve(host, std::to_string(wantedPort), Tcp::resolver::passive, error);
  for (const auto& entry : found) {
    const Tcp::endpoint endpoint = entry.endpoint();
    error = {};
    core->acceptor.open(endpoint.protocol(), error);
    // Without it, a port that a server has just left would be refused for a while.
    if (!error) core->acceptor.set_option(Tcp::acceptor::reuse_address(true), error);
    if (!error) core->acceptor.bind(endpoint, error);
    if (!error) core->acceptor.listen(Tcp::acceptor::max_listen_connections, error);
    if (!error) break;
    core->acceptor.close(error);
  }
  if (!core->acceptor.is_open()) {
    throw std::runtime_error("Cannot listen on " + host + ":" + std::to_string(wantedPort));
  }
  port = core->acceptor.local_endpoint().port();
  core->Accept();
  core->loop = std::thread([this] { core->io.run(); });
}

Listener::~Listener() {
  core->io.stop();
  core->loop.join();
  // Their replies are dropped along with the connections that wait for them.
  core->workers.join();
}

}  // namespace velmora::localserver

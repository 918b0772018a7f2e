/*
 * Plays the client's part against a running local server, so that tests reach it over real
 * sockets. Visitor's requests go through Get or Post, which open a fresh HTTP client and turn the
 * result into a Reply; OnlyItem then checks the status and parses the first item. SignIn stores
 * the Key that later calls put into their query, so it has to come first. ServerTest::Start sets
 * up server and visitor; its helpers act through the visitor, while Saved and EditPlayer reach
 * into the server directly. RawConnection works below HTTP, to send partial text and watch how the
 * server closes.
 */
#include "localserver/Visitor.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>

#include <fstream>

#include "wire/Store.h"

namespace velmora::localserver {
namespace {

constexpr Moment NOON = 1'750'075'200;

httplib::Client Connect(const std::string& address) {
  httplib::Client client(address.substr(0, address.size() - 1));
  client.set_tcp_nodelay(true);
  client.set_url_encode(false);
  client.set_read_timeout(std::chrono::minutes(1));
  return client;
}

Visitor::Reply ReplyOf(const httplib::Result& result) {
  return result ? Visitor::Reply{result->status, result->body} : Visitor::Reply{};
}

template <class Response>
auto OnlyItem(const Visitor::Reply& reply) {
  // An EXPECT, since the ASSERT macros need a function that returns void. A wrong status marks the
  // test as failed, but parsing goes on.
  EXPECT_EQ(reply.Status, 200) << reply.Body;
  return FromJson<Response>(reply.Body).items.value().at(0);
}

bool IsIpv6(const std::string& address) { return address.find('[') != std::string::npos; }

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "velmora-server-XXXXXX";
  Path = mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder() { remove_all(Path); }

void ScratchFolder::Write(const std::string& name, const std::string& text) const {
  create_directories((Path / name).parent_path());
  std::ofstream(Path / name, std::ios::binary) << text;
}

std::string ScratchFolder::Read(const std::string& name) const {
  std::ostringstream text;
  text << std::ifstream(Path / name, std::ios::binary).rdbuf();
  return text.str();
}

ServerOptions TestOptions(std::string sampleSave) {
  return {.ContentFolder = VELMORA_CONTENT,
          .SampleSaveName = std::move(sampleSave),
          .Clock = [] { return NOON; },
          .Seed = 1};
}

Visitor::Reply Visitor::Get(const std::string& path) const { return ReplyOf(Connect(address).Get(path)); }

Visitor::Reply Visitor::Post(const std::string& path, const std::string& body) const {
  return ReplyOf(Connect(address).Post(path, body, "application/json"));
}

SRIsConnect Visitor::SignIn(const std::string& login, const std::string& token) {
  ServerConnectRequest request;
  request.item.login = login;
  request.item.oauth_token = token;
  request.item.oauth_secret = "its secret";
  const SRIsConnect session = OnlyItem<ServerConnectResponse>(Post("//api/session/", ToJson(request)));
  // A refused sign-in leaves the earlier Key in place.
  if (session.error_message.empty()) Key = session.key;
  return session;
}

SRIProfile Visitor::Profile() const {
  return OnlyItem<ServerProfileResponse>(Get("//api/profile/?key=" + Key)).value();
}

Visitor::Reply Visitor::Send(const std::string& action, std::string data) const {
  // Lets a test write {'girl': 1} without escapes. An apostrophe inside a text would be turned
  // into a quote as well, so `data` cannot carry one.
  std::ranges::replace(data, '\'', '"');
  return Post("//api/action/" + (Key.empty() ? "" : "?key=" + Key) + IdParameter() + "&action_name=" + action,
              R"({"item": {"type": ")" + action + R"(", "data": )" + data + "}}");
}

std::string Visitor::IdParameter() const { return RequestId.empty() ? "" : "&request_id=" + RequestId; }

SRIsVoid Visitor::Act(const std::string& action, const std::string& data) const {
  return OnlyItem<ServerVoidResponse>(Send(action, data));
}

SRIsVoid Visitor::Buy(const std::string& productId) const {
  const ServerStoreRequest request{.item = {productId}};
  return OnlyItem<ServerVoidResponse>(
      Post(std::string(STORE_PATH) + "?key=" + Key + IdParameter(), ToJson(request)));
}

RawConnection::RawConnection(const std::string& address, int receiveWindow)
    : socket(::socket(IsIpv6(address) ? AF_INET6 : AF_INET, SOCK_STREAM, 0)) {
  // Has to come before connect, as TCP agrees on the window scale in the handshake.
  if (receiveWindow > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveWindow, sizeof(receiveWindow));
  const uint16_t port = htons(static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1))));
  sockaddr_storage server{};
  socklen_t length = sizeof(sockaddr_in);
  if (IsIpv6(address)) {
    reinterpret_cast<sockaddr_in6&>(server) = {
        .sin6_family = AF_INET6, .sin6_port = port, .sin6_addr = in6addr_loopback};
    length = sizeof(sockaddr_in6);
  } else {
    reinterpret_cast<sockaddr_in&>(server) = {
        .sin_family = AF_INET, .sin_port = port, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  }
  if (connect(socket, reinterpret_cast<sockaddr*>(&server), length) != 0)
    throw std::runtime_error("Cannot connect to " + address);
  // A server that never closes fails the test instead of holding it.
  const timeval patience{.tv_sec = 30};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
}

RawConnection::~RawConnection() { close(socket); }

// MSG_NOSIGNAL makes a write to a closed connection return an error; without it SIGPIPE would end
// the whole test program.
void RawConnection::Send(std::string_view text) const {
  // A peer that has closed already makes this fail, which is for `IsClosed` to tell.
  [[maybe_unused]] const ssize_t sent = send(socket, text.data(), text.size(), MSG_NOSIGNAL);
}

// Reads away whatever is waiting, so a later ReadSome or ReadAll will not see it. The poll does
// not wait, so the answer holds for this moment and a test may have to ask again.
bool RawConnection::IsClosed() const {
  pollfd watched{.fd = socket, .events = POLLIN};
  if (poll(&watched, 1, 0) <= 0) return false;
  // What the server said before it closed is of no interest.
  std::array<char, 4096> piece;
  ssize_t size = 0;
  while ((size = recv(socket, piece.data(), piece.size(), MSG_DONTWAIT)) > 0) continue;
  // 0 is an orderly close. A negative size with EAGAIN means that the data ran out on an open
  // connection; another error, such as a reset, counts as closed.
  return size == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

bool RawConnection::IsHungUp() const {
  pollfd watched{.fd = socket, .events = POLLRDHUP};
  return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

std::string RawConnection::ReadSome(size_t most) const {
  std::string text(most, '\0');
  // An error, such as the receive timeout, gives -1, which is raised to 0 and so yields empty text
  // just as a close does.
  text.resize(std::max<ssize_t>(recv(socket, text.data(), most, 0), 0));
  return text;
}

std::string RawConnection::ReadAll() const {
  std::string text;
  std::array<char, 4096> piece;
  for (ssize_t size; (size = recv(socket, piece.data(), piece.size(), 0)) > 0;)
    text.append(piece.data(), size);
  return text;
}

void ServerTest::Start(const std::string& sampleSave) {
  server.emplace(TestOptions(sampleSave));
  visitor.emplace(server->Address()).SignIn();
}

SRIsVoid ServerTest::Do(const std::string& action, const std::string& data) {
  const SRIsVoid item = visitor->Act(action, data);
  EXPECT_EQ(item.error_message, "") << action << " " << data;
  return item;
}

void ServerTest::ExpectRefused(const std::string& action, const std::string& data) {
  // The whole save is compared as text, so an action that reports an error but has already changed
  // something fails the test.
  const std::string before = ToJson(Saved());
  EXPECT_NE(visitor->Act(action, data).error_message, "") << action << " " << data;
  EXPECT_EQ(ToJson(Saved()), before) << action << " " << data;
}

// The counter gives "date 1", "date 2" and so on. The start and the completion send the same id,
// so both speak of one match.
SRICompleteGame ServerTest::Date(int girl, bool isWin, bool isSuper, int berries) {
  const std::string id = "date " + std::to_string(++matchesPlayed);
  server->EditPlayer([](Player& player) { player.GiveEnergy(4); });
  Do("start_game", ToJson(ServerStartGameRequestData{id}));
  const SRIsVoid item =
      Do("complete_game", ToJson(ServerCompleteGameRequestData{girl, 0, isWin, isSuper, id, berries}));
  return FromJson<SRICompleteGame>(item.response.Text);
}

GirlState ServerTest::StateOf(int girl) const {
  const SRIProfile profile = visitor->Profile();
  for (const auto& [key, entry] : *profile.player_girl) {
    if (entry.girl_id == girl) return entry.available_status;
  }
  throw std::out_of_range("The profile lacks that girl");
}

}  // namespace velmora::localserver

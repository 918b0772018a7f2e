#pragma once

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "localserver/LocalServer.h"
#include "localserver/game/Player.h"
#include "wire/Replies.h"
#include "wire/Requests.h"

namespace velmora::localserver {

/// An empty folder that is removed with its owner.
struct ScratchFolder {
  ScratchFolder();
  ~ScratchFolder();
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;

  std::filesystem::path Path;
};

/// The sample content, a fixed seed and a clock that stands at noon.
ServerOptions TestOptions(std::string sampleSave = "");

/// A bare client of the protocol.
class Visitor {
 public:
  struct Reply {
    int Status = 0;  ///< 0 when the exchange broke off.
    std::string Body;
  };

  explicit Visitor(std::string address) : address(std::move(address)) {}

  Reply Get(const std::string& path) const;
  Reply Post(const std::string& path, const std::string& body) const;

  /// Keeps the key of an accepted sign-in.
  SRIsConnect SignIn(const std::string& login = "ada", const std::string& token = "a token");
  SRIProfile Profile() const;
  /// In `data`, single quotes stand for double ones.
  Reply Send(const std::string& action, std::string data = "null") const;
  SRIsVoid Act(const std::string& action, const std::string& data = "null") const;
  SRIsVoid Buy(const std::string& productId) const;

  std::string Key;
  /// Goes with every action and purchase while it is not empty.
  std::string RequestId;

 private:
  std::string IdParameter() const;

  const std::string address;
};

/// A TCP connection to the server that sends whatever it is given, as slowly as its owner likes.
class RawConnection {
 public:
  /// To the loopback's port of an address such as "http://127.0.0.1:40123/", over IPv6 for
  /// "http://[::1]:40123/".
  /// A `receiveWindow` above 0 bounds what the system takes in for this client before it reads.
  explicit RawConnection(const std::string& address, int receiveWindow = 0);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Send(std::string_view text) const;
  /// Whether the server has closed its side by now.
  bool IsClosed() const;
  /// Whether the server has closed or broken off its side, leaving unread what it sent before.
  bool IsHungUp() const;
  /// All that the server sends until it closes.
  std::string ReadAll() const;
  /// What one read gives, at most `most` bytes; empty once the server has closed.
  std::string ReadSome(size_t most) const;

 private:
  int socket;
};

/// A server with one player signed in.
class ServerTest : public testing::Test {
 protected:
  void Start(const std::string& sampleSave = "");
  /// Expects the action to be accepted.
  SRIsVoid Do(const std::string& action, const std::string& data = "null");
  /// Expects the action to be refused, and the save to stay as it is.
  void ExpectRefused(const std::string& action, const std::string& data = "null");
  /// Starts and completes a match on the beach, with its energy provided.
  SRICompleteGame Date(int girl, bool isWin = true, bool isSuper = false, int berries = 0);
  Progress Saved() const { return server->SavedProgress(); }
  GirlState StateOf(int girl) const;

  std::optional<LocalServer> server;
  std::optional<Visitor> visitor;
  int matchesPlayed = 0;
};

}  // namespace velmora::localserver

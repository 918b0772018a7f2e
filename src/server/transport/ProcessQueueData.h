#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/platform/Http.h"
#include "server/PendingAction.h"

namespace velmora {

enum class RequestType { get = 0, post = 1 };

/// One exchange with the server, from the request's text to what is done with the reply.
struct ProcessQueueData {
  /// The session key, or empty.
  std::string token;
  /// The key goes in at the first '|', or else at the end.
  std::string path;
  /// The client's own name for the request, which goes in after the key; empty for none. It is kept apart
  /// from the path, so that the queue still knows an action by its path.
  std::string requestId;
  /// The JSON to post; none for a GET.
  std::optional<std::string> request;
  /// How long the exchange may take follows from it.
  ReplySize replySize = ReplySize::Small;
  /// Neither the request nor the reply may be logged.
  bool isSecret = false;
  /// It carries an id of its own, so the server applies it once however often it comes: a lost reply may be
  /// asked for again.
  bool isRepeatable = false;
  /// Parses the reply and hands it on: see `ReplyStep`.
  std::function<bool(const std::string& text)> callback;
  PendingAction pending;
  /// Set by the queue. It runs after a reply has been handed on.
  Callback<> requestEndedCallback;
  /// Set by the queue. It runs when the request has failed, and will have no reply to hand on.
  Callback<> requestFailedCallback;
  /// Set by the queue. Told true while the request is sent again, and false when that is over.
  Callback<bool> holdQueue;

  RequestType Type() const { return request ? RequestType::post : RequestType::get; }
  std::string Url(const std::string& baseUrl) const;
  /// The path up to the place of the key.
  std::string Route() const { return path.substr(0, path.find('|')); }
  /// What the log may say of a text that was sent or received.
  std::string ForLog(std::string text) const;
};

/// Makes a `ProcessQueueData::callback` of a function that takes the reply's record. It gives false for a
/// null reply, and throws a JsonError for one that is no such record.
template <class Reply, class Step>
auto ReplyStep(Step step) {
  return [step = std::move(step)](const std::string& text) {
    const auto reply = FromJson<std::optional<Reply>>(text);
    if (reply) Guarded([&] { step(*reply); });
    return reply.has_value();
  };
}

/// How a reply without any list of items counts.
enum class ReplyCheck { Lenient, Strict };

/// Only the first item decides.
template <class Reply>
bool IsAccepted(const Reply& reply, ReplyCheck check) {
  if (!reply.items) return check == ReplyCheck::Lenient;
  return !reply.items->empty() && reply.items->front().error_message.empty();
}

}  // namespace velmora

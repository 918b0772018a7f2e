/*
 * Feeds queued requests to the server from a routine that looks once a frame whether the next may
 * go. Each request is numbered as it is fired and wrapped in callbacks that report its reply, its
 * failure or its resending. Those numbers tell a late reply from the newest one, and decide when
 * the profile has to be fetched again.
 */
#include "server/transport/QueueResolver.h"

#include <algorithm>

#include "core/util/TimeUtil.h"
#include "server/NewServerManager.h"

namespace velmora {
namespace {

constexpr int PATIENCE_SECONDS = 3;

}  // namespace

Routine QueueResolver::Run(std::shared_ptr<QueueResolver> queue, Ref<NewServerManager> server) {
  // A use count above 1 means somebody besides this routine still holds the queue. Once they let
  // go, the loop goes on only until the remaining requests are fired.
  while (queue.use_count() > 1 || !queue->IsEmpty()) {
    if (queue->CanFire()) queue->FireNext(*server);
    co_await NextFrame();
  }
}

void QueueResolver::Reset() {
  // The queue is emptied before the first Fail, so a request added by a failure handler lands in
  // the new queue and does not disturb this loop.
  for (const ProcessQueueData& dropped : std::exchange(mainQueue, {})) dropped.pending.Fail();
}

bool QueueResolver::IsWaiting(std::string_view path) const {
  return std::ranges::find(mainQueue, path, &ProcessQueueData::path) != mainQueue.end();
}

bool QueueResolver::IsLater(std::string_view path) const {
  const auto fired = lastFiredFor.find(path);
  return IsWaiting(path) || (fired != lastFiredFor.end() && fired->second > answering);
}

bool QueueResolver::CanFire() const {
  if (IsEmpty() || resending > 0) return false;
  // A device clock that is set back must not hold the queue until it has caught up.
  return !isSendingNow || std::abs(DateDimeUtil::UnixNow() - startSendingUtc) >= PATIENCE_SECONDS;
}

void QueueResolver::OnAnswered(int number) {
  if (number == lastFired) ResetIsSending();
  // A reply that a later one has overtaken has just put the older profile back.
  const bool isOvertaken = number < lastAnswered;
  // The overtaken test has to come before this. If 5 is answered and then 4, 4 < 5 asks for the
  // profile again while lastAnswered stays 5.
  lastAnswered = std::max(lastAnswered, number);
  const bool isDone = mainQueue.empty() && lastAnswered >= lastFired;
  if (Server().Status != ServerManagerStatus::DataLoaded) return;
  if (isOvertaken || (isDone && std::exchange(isSyncDue, false))) Server().GetProfile();
}

void QueueResolver::FireNext(NewServerManager& server) {
  isSendingNow = true;
  startSendingUtc = DateDimeUtil::UnixNow();
  ProcessQueueData data = std::move(mainQueue.front());
  mainQueue.pop_front();

  const std::string verb = data.Type() == RequestType::get ? "Get" : "Post";
  Console::Info(verb + " fire " + data.path + (data.request ? " " + data.ForLog(*data.request) : ""));
  const int number = ++lastFired;
  lastFiredFor[data.path] = number;
  // The original callback is copied into the wrapper before being replaced. The number is set
  // before the step runs, because IsLater and HasLaterRequests compare against it.
  data.callback = [queue = Ref<QueueResolver>(this), number, line = verb + " fire ended " + data.path,
                   step = data.callback](const std::string& text) {
    Console::Info(line);
    if (queue) queue->answering = number;
    return step(text);
  };
  data.requestEndedCallback = {this, [this, number] { OnAnswered(number); }};
  // It is over, though the queue still waits out its patience before the next.
  data.requestFailedCallback = {this, [this, number] { lastAnswered = std::max(lastAnswered, number); }};
  data.holdQueue = {this, [this](bool isHeld) { resending += isHeld ? 1 : -1; }};
  server.Fire(std::move(data));
}

}  // namespace velmora

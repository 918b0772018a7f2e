#pragma once

#include <deque>
#include <map>
#include <memory>

#include "engine/scene/Routine.h"
#include "server/transport/ProcessQueueData.h"

namespace velmora {

class NewServerManager;

/// Fires requests in the order they were added, one at a time: the next when the last has got its reply, or
/// has been without one for three seconds. Nothing is fired while a request whose reply was lost is sent
/// again, so that what follows it finds it done.
class QueueResolver : public Object {
 public:
  /// Serves the queue until it is empty and nobody else holds it.
  static Routine Run(std::shared_ptr<QueueResolver> queue, Ref<NewServerManager> server);

  void AddToQueue(ProcessQueueData data) { mainQueue.push_back(std::move(data)); }
  /// Fails every request that has not been fired.
  void Reset();
  void ResetIsSending() { isSendingNow = false; }
  bool IsEmpty() const { return mainQueue.empty(); }
  /// Whether a request for this path has yet to be fired.
  bool IsWaiting(std::string_view path) const;
  /// Whether a request for this path is still to be fired, or was fired after the one whose reply is being
  /// handed on: that reply's profile does not know what it changes.
  bool IsLater(std::string_view path) const;
  /// Requests are numbered as they are fired: the latest one, and the latest whose reply has been handed on
  /// or that has failed.
  int LastFired() const { return lastFired; }
  int LastAnswered() const { return lastAnswered; }
  /// Whether requests that were sent after the one whose reply is being handed on are still to be answered.
  /// A profile in that reply does not know what they change.
  bool HasLaterRequests() const { return !mainQueue.empty() || lastFired > answering; }
  /// Fetches the profile once every request has been answered.
  void SyncWhenDone() { isSyncDue = true; }

 private:
  bool CanFire() const;
  void FireNext(NewServerManager& server);
  void OnAnswered(int number);

  std::deque<ProcessQueueData> mainQueue;
  bool isSendingNow = false;
  int startSendingUtc = 0;
  /// Counts the requests fired, so that the late reply to an earlier one does not free the queue.
  int lastFired = 0;
  int lastAnswered = 0;
  /// The number of the request whose reply is being handed on.
  int answering = 0;
  /// The number of the latest request fired for each path.
  std::map<std::string, int, std::less<>> lastFiredFor;
  bool isSyncDue = false;
  /// Requests that are being sent again.
  int resending = 0;
};

}  // namespace velmora

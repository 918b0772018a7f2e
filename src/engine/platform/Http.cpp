#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <limits>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "engine/scene/RetryPause.h"

namespace velmora {
namespace {

constexpr int FIRST_ERROR_STATUS = 400;
constexpr long FIRST_REDIRECT_STATUS = 300;
constexpr long CONNECT_SECONDS = 15;
/// However much time a transfer has left, one that stands still for this long on the wall clock has failed.
constexpr long STALL_SECONDS = 60;
constexpr int MAX_REDIRECTS = 5;
constexpr int POLL_MILLISECONDS = 100;
// Room for a slow mobile connection, yet short enough that a reply trickled out on purpose cannot hold the
// game.
constexpr double SMALL_REPLY_SECONDS = 20;
constexpr double MEDIUM_REPLY_SECONDS = 60;
constexpr double LARGE_REPLY_SECONDS = 600;
/// Each byte that comes buys the time that it takes at this pace, so that a large bundle on a slow but honest
/// connection is never cut off, while a reply that keeps its bytes back still reaches its deadline.
constexpr double SLOWEST_BYTES_PER_SECOND = 16 * 1024;
/// However long a reply may take, one that gets less than this in `STILL_SECONDS` has stopped: a host that
/// accepts and never answers, or that lets out a byte now and then, is given up within that time, and not
/// only at the deadline of a bundle's size ten minutes on. It is what a second buys at the slowest pace, and
/// an honest but slow connection brings far more.
constexpr std::size_t STILL_BYTES = 16 * 1024;
constexpr double STILL_SECONDS = 30;
/// A bundle whose length the manifest gives has had its chance once that length would have come at the
/// slowest pace, and this long besides for the connection and the first bytes: a start that brings nothing
/// for so long has stopped anyway. So a host that lets the bytes out just fast enough never to stand still is
/// given up long before the ten minutes of a bundle's size.
constexpr double KNOWN_LENGTH_MARGIN_SECONDS = STILL_SECONDS;
// Far above what the game receives (a configuration of 1 KB, an action's reply or a profile of 23 KB, the
// content of 200 KB, a bundle of 30 MB), yet low enough that a host sending without end is given up within
// seconds and one that announces a giant is never believed.
constexpr std::size_t SMALL_REPLY_BYTES = std::size_t{1} << 20;
constexpr std::size_t MEDIUM_REPLY_BYTES = std::size_t{16} << 20;
/// For a bundle that nobody has said the size of.
constexpr std::size_t LARGE_REPLY_BYTES = std::size_t{128} << 20;

bool IsRedirect(long status) { return status >= FIRST_REDIRECT_STATUS && status < FIRST_ERROR_STATUS; }

}  // namespace

struct HttpTransfer {
  enum class Stage { Queued, Running, Arrived, Delivered };

  ~HttpTransfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  void End(CURLcode result) {
    stage = Stage::Arrived;
    if (isTooLarge) {
      Fail(Format("The reply is longer than its {0} bytes", ceiling));
    } else if (result == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    } else {
      Fail(curl_easy_strerror(result));
    }
  }

  void Fail(std::string error) {
    networkError = std::move(error);
    status = 0;
    std::string().swap(reply);
  }

  double Deadline() const {
    return std::min(
        deadline + std::min(static_cast<double>(reply.size()) / SLOWEST_BYTES_PER_SECOND, mostBought),
        latest);
  }

  /// Whether the reply has stood still too long; else notes how far it has come.
  bool HasStopped(double now) {
    if (reply.size() >= stillSince.bytes + STILL_BYTES) stillSince = {now, reply.size()};
    return now >= stillSince.time + STILL_SECONDS;
  }

  /// 0 while the server has not said.
  std::size_t AnnouncedSize() const {
    curl_off_t size = 0;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return std::max<curl_off_t>(size, 0);
  }

  static std::size_t Receive(char* data, std::size_t, std::size_t count, void* self) {
    HttpTransfer& transfer = *static_cast<HttpTransfer*>(self);
    std::string& reply = transfer.reply;
    const std::size_t announced = transfer.AnnouncedSize();
    if (announced > transfer.ceiling || reply.size() + count > transfer.ceiling) {
      transfer.isTooLarge = true;
      return 0;
    }
    if (reply.empty()) reply.reserve(announced);
    reply.append(data, count);
    return count;
  }

  std::string url;
  /// Where the request goes now: the URL, or where a redirect has sent it.
  std::string target;
  std::optional<std::string> body;
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  Stage stage = Stage::Queued;
  std::size_t ceiling = 0;
  bool isTooLarge = false;
  std::shared_ptr<RetryPause> redirectPause;
  int redirects = 0;
  /// A redirect waits here for its pause, on the engine's real clock.
  double startsAt = 0;
  double heldUntil = 0;
  /// On the engine's real clock, so that a stepped run reaches it as the game would. What has arrived
  /// moves it on: see `Deadline`.
  double deadline = 0;
  /// The most time that the bytes of the reply may buy.
  double mostBought = 0;
  /// However much they buy, a reply of a known length ends here: see `KNOWN_LENGTH_MARGIN_SECONDS`.
  double latest = std::numeric_limits<double>::infinity();
  /// When the reply last came on by `STILL_BYTES`, and how much of it had come then.
  struct {
    double time = 0;
    std::size_t bytes = 0;
  } stillSince;
  long status = 0;
  std::string reply;
  std::string networkError;
};

using Stage = HttpTransfer::Stage;

const std::string& HttpRequest::Url() const { return transfer->url; }
bool HttpRequest::IsDone() const { return transfer->stage == Stage::Delivered; }
bool HttpRequest::IsNetworkError() const { return IsDone() && !transfer->networkError.empty(); }
bool HttpRequest::IsHttpError() const { return Status() >= FIRST_ERROR_STATUS; }
bool HttpRequest::IsTooLarge() const { return IsDone() && transfer->isTooLarge; }
int HttpRequest::Status() const { return IsDone() ? static_cast<int>(transfer->status) : 0; }

float HttpRequest::Progress() const {
  if (IsDone()) return 1;
  const std::size_t expected = transfer->AnnouncedSize();
  return expected > 0 ? std::min(1.f, static_cast<float>(transfer->reply.size()) / expected) : 0;
}

std::string HttpRequest::Error() const {
  if (IsNetworkError()) return transfer->networkError;
  return IsHttpError() ? Format("HTTP status {0}", Status()) : "";
}

const std::string& HttpRequest::Body() const {
  static const std::string nothing;
  return IsDone() ? transfer->reply : nothing;
}

Http::Http() {
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
  Engine::Current().OnFrameStart.Add(this, &Http::OnFrameStart);
}

Http::~Http() {
  for (const auto& transfer : transfers) curl_multi_remove_handle(multi, transfer->easy);
  curl_multi_cleanup(multi);
}

HttpRequest Http::Get(std::string url, ReplySize size, GetOptions options) {
  return Send(std::move(url), std::nullopt, size, {}, std::move(options));
}

HttpRequest Http::Post(std::string url, std::string body, ReplySize size, const std::string& contentType) {
  return Send(std::move(url), std::move(body), size, contentType, {});
}

double Http::DeadlineSeconds(ReplySize size) {
  switch (size) {
    case ReplySize::Small: return SMALL_REPLY_SECONDS;
    case ReplySize::Medium: return MEDIUM_REPLY_SECONDS;
    case ReplySize::Large: return LARGE_REPLY_SECONDS;
  }
  return SMALL_REPLY_SECONDS;
}

std::size_t Http::CeilingBytes(ReplySize size) {
  switch (size) {
    case ReplySize::Small: return SMALL_REPLY_BYTES;
    case ReplySize::Medium: return MEDIUM_REPLY_BYTES;
    case ReplySize::Large: return LARGE_REPLY_BYTES;
  }
  return SMALL_REPLY_BYTES;
}

void Http::HoldNextReply(std::string urlPart, float seconds) {
  holds.push_back({std::move(urlPart), seconds});
}

HttpRequest Http::Send(std::string url, std::optional<std::string> body, ReplySize size,
                       const std::string& contentType, GetOptions options) {
  const auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = std::move(url);
  transfer->target = transfer->url;
  transfer->body = std::move(body);
  transfer->deadline = Time().realNow + DeadlineSeconds(size);
  // Only a bundle, whose length the manifest gives, may take as long as its bytes buy. A smaller reply that
  // streams on at the slowest pace is given up at twice its deadline, rather than once it reaches its ceiling
  // minutes on.
  transfer->mostBought =
      size == ReplySize::Large ? std::numeric_limits<double>::infinity() : DeadlineSeconds(size);
  transfer->ceiling = options.ceilingBytes > 0 ? options.ceilingBytes : CeilingBytes(size);
  if (size == ReplySize::Large && options.ceilingBytes > 0) {
    transfer->latest = Time().realNow + static_cast<double>(options.ceilingBytes) / SLOWEST_BYTES_PER_SECOND +
                       KNOWN_LENGTH_MARGIN_SECONDS;
  }
  transfer->redirectPause = std::move(options.redirectPause);
  if (transfer->body) {
    transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
    // Asking the server's leave to send a large body would cost a round trip.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  }

  const auto hold = std::ranges::find_if(
      holds, [&](const Hold& hold) { return transfer->url.find(hold.urlPart) != std::string::npos; });
  if (hold != holds.end()) {
    transfer->heldUntil = Time().realNow + hold->seconds;
    holds.erase(hold);
  }

  transfers.push_back(transfer);
  if (!isReachable) {
    transfer->End(CURLE_COULDNT_CONNECT);
  } else if (!waitsForReplies) {
    Start(*transfer);
  }
  OnSend.Raise(transfer->url, transfer->body.value_or(""));
  return HttpRequest(transfer);
}

void Http::Start(HttpTransfer& transfer) {
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer.target.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  if (!trustedAuthority.empty()) {
    curl_blob authority{trustedAuthority.data(), trustedAuthority.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authority);
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  }
  if (transfer.body) {
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body->size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body->data());
    // When a reused connection dies unanswered, curl sends the request again, and it might be applied twice.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  } else if (!transfer.redirectPause) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
    if (transfer.url.starts_with("https:")) curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  }
  transfer.stage = Stage::Running;
  transfer.stillSince = {Time().realNow, 0};
  curl_multi_add_handle(multi, easy);
  Pump();
}

void Http::Pump() {
  // One call reads only so much from each socket, and a download should not be paced by the frame rate.
  constexpr int MAX_ROUNDS = 32;
  int count = 0;
  int readySockets = 1;
  for (int round = 0; round < MAX_ROUNDS && readySockets > 0; ++round) {
    curl_multi_perform(multi, &count);
    curl_multi_poll(multi, nullptr, 0, 0, &readySockets);
  }
  while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
    HttpTransfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    transfer->End(message->data.result);
    curl_multi_remove_handle(multi, transfer->easy);
    if (transfer->redirectPause && IsRedirect(transfer->status)) Redirect(*transfer);
  }
}

void Http::Redirect(HttpTransfer& transfer) {
  const char* target = nullptr;
  curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &target);
  if (!target) return;  // Nowhere to go: the reply is what it is.
  if (transfer.redirects == MAX_REDIRECTS) return transfer.Fail(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
  // A secure request is never sent on to a host that anybody on the way could pose as.
  if (transfer.target.starts_with("https:") && !std::string_view(target).starts_with("https:"))
    return transfer.Fail(curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL));
  ++transfer.redirects;
  transfer.target = target;
  transfer.Fail({});
  const float pause = transfer.redirectPause->NextSeconds();
  transfer.startsAt = Time().realNow + pause;
  transfer.deadline += pause;
  transfer.latest += pause;
  transfer.stage = Stage::Queued;
}

void Http::EndOverdue() {
  for (const auto& transfer : transfers) {
    const double now = Time().realNow;
    if (transfer->stage == Stage::Running && transfer->HasStopped(now)) {
      curl_multi_remove_handle(multi, transfer->easy);
      transfer->End(CURLE_OPERATION_TIMEDOUT);
      continue;
    }
    if (now < transfer->Deadline()) continue;
    if (transfer->stage == Stage::Running) {
      curl_multi_remove_handle(multi, transfer->easy);
      transfer->End(CURLE_OPERATION_TIMEDOUT);
    } else if (transfer->stage == Stage::Arrived && now < transfer->heldUntil) {
      // A reply that is held past the deadline comes too late, as a slow one would.
      transfer->End(CURLE_OPERATION_TIMEDOUT);
      transfer->status = 0;
      transfer->heldUntil = 0;
    }
  }
}

void Http::OnFrameStart() {
  if (transfers.empty()) return;
  Pump();
  EndOverdue();
  for (const auto& transfer : transfers) {
    if (transfer->stage == Stage::Queued && Time().realNow >= transfer->startsAt) Start(*transfer);
    while (waitsForReplies && transfer->stage == Stage::Running) {
      curl_multi_poll(multi, nullptr, 0, POLL_MILLISECONDS, nullptr);
      Pump();
    }
    if (transfer->stage == Stage::Arrived && Time().realNow >= transfer->heldUntil) {
      transfer->stage = Stage::Delivered;
    }
  }
  std::erase_if(transfers, [](const auto& transfer) { return transfer->stage == Stage::Delivered; });
}

}  // namespace velmora

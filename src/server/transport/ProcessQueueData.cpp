/*
 * Builds the address a queued request goes to, and decides how much of its text the log may show.
 */
#include "server/transport/ProcessQueueData.h"

#include "engine/base/ReplaceAll.h"
#include "engine/platform/Device.h"

namespace velmora {
namespace {

constexpr std::string_view WITHHELD = "(withheld)";

}  // namespace

std::string ProcessQueueData::Url(const std::string& baseUrl) const {
  const std::string route = Route();
  // The rest starts at the first '|', and every '|' is dropped: "a|&b=1" with token "k" ends as
  // "a?key=k&b=1".
  std::string rest = path.substr(route.size());
  std::erase(rest, '|');
  const std::string id = requestId.empty() ? "" : "&request_id=" + EscapeUrl(requestId);
  return baseUrl + route + (token.empty() ? "" : "?key=" + EscapeUrl(token)) + id + rest;
}

std::string ProcessQueueData::ForLog(std::string text) const {
  if (isSecret) return std::string(WITHHELD);
  // An error page may well quote the address that was asked for.
  return ReplaceAll(ReplaceAll(std::move(text), token, WITHHELD), EscapeUrl(token), WITHHELD);
}

}  // namespace velmora

#include "server/transport/ProcessQueueData.h"

#include "engine/platform/Device.h"

namespace velmora {
namespace {

constexpr std::string_view WITHHELD = "(withheld)";

}  // namespace

std::string ProcessQueueData::Url(const std::string& baseUrl) const {
  const std::string route = Route();
  std::string rest = path.substr(route.size());
  std::erase(rest, '|');
  return baseUrl + route + (token.empty() ? "" : "?key=" + EscapeUrl(token)) + rest;
}

std::string ProcessQueueData::ForLog(std::string text) const {
  if (isSecret) return std::string(WITHHELD);
  if (token.empty()) return text;
  // An error page may well quote the address that was asked for.
  for (const std::string& key : {token, EscapeUrl(token)}) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + WITHHELD.size())) {
      text.replace(at, key.size(), WITHHELD);
    }
  }
  return text;
}

}  // namespace velmora

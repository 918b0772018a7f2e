#pragma once

#include "engine/json/Json.h"
#include "wire/Replies.h"

namespace velmora::localserver {

/// The body of a reply with this one item.
template <class Item>
std::string ReplyWith(Item item) {
  constexpr int STATUS_OK = 200;
  ServerResponse<Item> reply;
  reply.status_code = STATUS_OK;
  reply.items.emplace().push_back(std::move(item));
  return ToJson(reply);
}

inline std::string RefusalReply(std::string reason) {
  SRIsVoid item;
  item.error_message = std::move(reason);
  return ReplyWith(std::move(item));
}

}  // namespace velmora::localserver

/*
 * Fills the table of handlers once, when an Actions is built, and Run then looks up a request's
 * name there and calls the handler it finds, or refuses the request.
 */
#include "localserver/actions/Actions.h"

namespace velmora::localserver {

Actions::Actions() {
  AddAccountActions(*this);
  AddMatchActions(*this);
  AddTalkActions(*this);
  AddTownActions(*this);
  AddGirlActions(*this);
  AddRewardActions(*this);
  AddEventActions(*this);
}

// The table keeps a view of the name, not a copy, so the text must outlive this object. A name
// added twice keeps the later handler.
void Actions::Add(std::string_view name, void (*action)(Player&)) {
  handlers[name] = [action](Player& player, const RawJson&) {
    action(player);
    return RawJson();
  };
}

RawJson Actions::Run(std::string_view name, Player& player, const RawJson& payload) const {
  const auto handler = handlers.find(name);
  Require(handler != handlers.end(), "Unknown action");
  return handler->second(player, payload);
}

std::vector<std::string_view> Actions::Names() const {
  std::vector<std::string_view> names;
  for (const auto& [name, handler] : handlers) names.push_back(name);
  return names;
}

}  // namespace velmora::localserver

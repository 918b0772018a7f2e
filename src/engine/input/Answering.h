#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"

namespace velmora {

class Node;

/// What the player did that the game is answering at this moment: the click of a button, another pointer
/// event on a node, or a key. It lasts for one call, and the innermost one counts, so that a button's click
/// stands for the pointer event that brought it. A timer, a routine or a server's reply answers nothing.
///
/// It is there so that a charge can ask what it answers (`CheckCharge`): only a click of a button that
/// spends may cost the player anything.
class [[nodiscard]] Answering {
 public:
  /// While a button's click runs. `where` is the template's file and line, empty when code made it.
  Answering(const Node& button, bool spends, std::string_view where);
  /// While a pointer event other than a click is delivered to the node's handlers.
  explicit Answering(const Node& node);
  /// While a key is handled: `Answering answering(Answering::Key{"back"})`.
  struct Key {
    std::string_view name;
  };
  explicit Answering(Key key);
  ~Answering();
  Answering(const Answering&) = delete;
  Answering& operator=(const Answering&) = delete;

  /// The innermost, or null when the game answers nothing the player did.
  static const Answering* Now();

  /// Whether it may charge the player.
  bool MaySpend() const { return spends; }
  /// What the player did, for messages.
  std::string Describe() const;

 private:
  friend void CheckCharge(std::string_view what);
  void Enter();

  Ref<Node> node;
  bool isClick = false;
  bool spends = false;
  std::string where;
  std::string key;
  /// So that one tap that charges several times is told of once.
  bool isReported = false;
  Answering* outer = nullptr;
};

/// Says that the game is charging the player for `what` now: crystals, cash, energy or items. That has to
/// answer a click of a button that spends, or nothing that the player did (a reply, a timer); a click of
/// any other button, another pointer event or a key is a console error that names it, since such a button
/// takes the taps meant for whatever lay there before it.
void CheckCharge(std::string_view what);

}  // namespace velmora

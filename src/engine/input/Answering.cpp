#include "engine/input/Answering.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/base/Service.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"

namespace velmora {
namespace {

struct Innermost {
  Answering* answering = nullptr;
};

/// "Upgrade:30" as the path of its file within its package, where it is one of the resources.
std::string FileAndLine(std::string_view where) {
  const std::size_t colon = where.rfind(':');
  if (colon == std::string_view::npos) return std::string(where);
  const auto file = Resources::Find<TemplateAsset>(where.substr(0, colon));
  return file && !file->path.empty() ? file->path + std::string(where.substr(colon)) : std::string(where);
}

}  // namespace

Answering::Answering(const Node& button, bool spends, std::string_view where)
    : node(const_cast<Node*>(&button)), isClick(true), spends(spends), where(where) {
  Enter();
}

Answering::Answering(const Node& node) : node(const_cast<Node*>(&node)) { Enter(); }

Answering::Answering(Key pressed) : key(pressed.name) { Enter(); }

void Answering::Enter() { outer = std::exchange(Service<Innermost>().answering, this); }

Answering::~Answering() {
  // The engine's services may be gone when a test's last frame unwinds.
  if (Innermost* innermost = FindService<Innermost>(); innermost && innermost->answering == this)
    innermost->answering = outer;
}

const Answering* Answering::Now() {
  const Innermost* innermost = FindService<Innermost>();
  return innermost ? innermost->answering : nullptr;
}

std::string Answering::Describe() const {
  if (!key.empty()) return Format("the {0} key, which never spends", key);
  // A node that its own click destroys lives until the end of the frame, longer than this.
  const std::string path = node ? node->Path() : "a node now gone";
  if (!isClick) return Format("a pointer event on {0}, which is no click of a button", path);
  return Format("a click of {0} ({1}), a button that does not say spends=\"true\"",
                where.empty() ? "a button that code made" : FileAndLine(where), path);
}

void CheckCharge(std::string_view what) {
  Innermost* innermost = FindService<Innermost>();
  Answering* answering = innermost ? innermost->answering : nullptr;
  if (!answering || answering->MaySpend() || std::exchange(answering->isReported, true)) return;
  Console::Error(Format("The player was charged for {0} by {1}", what, answering->Describe()));
}

}  // namespace velmora

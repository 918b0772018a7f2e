#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class LocalizedText;
struct GirlFact;

/// One thing to know about a girl. Until she has told it, only its subject shows.
class UIGirlFact : public Component {
 public:
  void Init(const GirlFact& fact);

  void Describe(Fields& fields) override;

 private:
  Ref<LocalizedText> title;
  Ref<LocalizedText> description;
  Ref<Node> openMark;
  Ref<Node> closedMark;
};

}  // namespace velmora

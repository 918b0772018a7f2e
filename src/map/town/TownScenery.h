#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "wire/Enums.h"

namespace velmora {

class Graphic;
class ScrollView;

/// What only decorates the town map. It keeps the moving things in the light of the hour, and opens the map
/// on the town's centre.
class TownScenery : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  struct Light {
    DayTimeType time{};
    Color tint;
    /// Seen in this light only.
    std::vector<Ref<Node>> shows;

    void Describe(Fields& fields);
  };

  void OnCreate() override;
  void OnEnable() override { FollowTimeOfDay(); }
  void FollowTimeOfDay();

  Ref<ScrollView> scroll;
  std::vector<Light> lights;
  std::vector<Ref<Graphic>> tinted;
};

}  // namespace velmora

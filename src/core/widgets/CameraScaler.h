#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Where an orthographic camera has to be for a screen of some shape.
struct CameraFit {
  float size = 0;  ///< Half the height that it shows, in world units.
  float y = 0;
};

/// Shows the world objects below its node as a camera fitted to the screen's shape would. The engine's own
/// view is fixed, so it is the node that is scaled and moved.
class CameraScaler : public Component {
 public:
  /// A screen taller than 9:16 shows the full width; a squatter one shows more of it, from higher up.
  CameraFit FitFor(float heightOverWidth) const;
  float OrthographicSize() const { return FitFor(ratio).size; }

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override { OnFrame(); }
  void OnFrame() override;

  /// In hundredths of a world unit.
  float screenWidth = 2600;
  float ratio = 0;
};

}  // namespace velmora

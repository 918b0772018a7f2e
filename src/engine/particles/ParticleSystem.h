#pragma once

#include <vector>

#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Sprite.h"

namespace velmora {

/// Sprites that fly out from a node and fade. It starts each time it is enabled, and `color` is the
/// particles' start colour. They come from anywhere in the node's rectangle. A pair of numbers is a range to
/// draw from.
///
///     <particles sprite="fx_shard" burst="12" life="0.4 0.7" speed="300 700" particleSize="20 50"
///     gravity="-900"/>
class ParticleSystem : public Graphic {
 public:
  /// Sends out so many more now.
  void Emit(int count);
  int Count() const { return static_cast<int>(particles.size()); }

  void Describe(Fields& fields) override;
  void Draw(Painter& painter) override;

  SpritePtr sprite;
  /// How many at the start, and how many a second from then on.
  int burst = 0;
  float rate = 0;
  Vec2 life{1, 1};
  Vec2 speed;
  /// Degrees counter-clockwise from the right.
  Vec2 direction{0, 360};
  /// Degrees a second. Particles that spin start at any angle.
  Vec2 spin;
  Vec2 particleSize{40, 40};
  /// The size at the end of a particle's life, as a share of the size at its start.
  float endScale = 1;
  float gravity = 0;
  /// The share of its speed that a particle loses in a second.
  float drag = 0;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float angle = 0;
    float spin = 0;
    float size = 0;
    float life = 0;
    float age = 0;
  };

  void OnEnable() override;
  void OnFrame() override;
  float Roll(Vec2 range) { return random.Range(range.x, range.y); }

  std::vector<Particle> particles;
  /// Its own, so that a change of decoration does not change a seeded game.
  RandomSource random;
  float owed = 0;
};

}  // namespace velmora

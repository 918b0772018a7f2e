/*
 * Simulates and draws the particles of one node. Enabling takes a new seed, drops leftover
 * particles and sends out the burst; after that each frame emits what the rate owes, moves the
 * particles by the frame's time and removes the spent ones. Draw works out opacity and width from
 * a particle's age and changes no particle.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Service.h"
#include "engine/base/Time.h"
#include "engine/draw/Painter.h"
#include "engine/templates/Fields.h"

namespace velmora {
namespace {

constexpr std::size_t MAX_PARTICLES = 2000;
/// The shares of a particle's life in which it fades in and out.
constexpr float FADE_IN = 0.08f;
constexpr float FADE_OUT = 0.4f;

struct ParticleSeeds {
  RandomSource source;
};

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
  fields.Optional("color", color);
  fields.Required("sprite", sprite);
  fields.Optional("burst", burst);
  fields.Optional("rate", rate);
  fields.Optional("life", life);
  fields.Optional("speed", speed);
  fields.Optional("direction", direction);
  fields.Optional("spin", spin);
  fields.Optional("particleSize", particleSize);
  fields.Optional("endScale", endScale);
  fields.Optional("gravity", gravity);
  fields.Optional("drag", drag);
}

void ParticleSystem::OnEnable() {
  random = RandomSource(Service<ParticleSeeds>().source.Next());
  particles.clear();
  Emit(burst);
}

// Particles beyond the cap are dropped, not owed for later: with 1995 alive, Emit(12) adds 5.
void ParticleSystem::Emit(int count) {
  const Rect area = GetNode().LocalRect();
  for (int i = 0; i < count && particles.size() < MAX_PARTICLES; ++i) {
    particles.push_back({.position = area.At({random.Value(), random.Value()}),
                         .velocity = Transform::From({}, Roll(direction)).xAxis * Roll(speed),
                         .angle = spin == Vec2{} ? 0 : Roll({0, 360}),
                         .spin = Roll(spin),
                         .size = Roll(particleSize),
                         .life = Roll(life)});
  }
}

void ParticleSystem::OnFrame() {
  const float seconds = Time().delta;
  // Fractions carry over: at a rate of 30 and frames of 0.016 s, owed goes 0.48, 0.96, 1.44, so
  // the third frame emits one and keeps 0.44.
  owed += rate * seconds;
  Emit(static_cast<int>(owed));
  owed -= std::floor(owed);

  for (Particle& particle : particles) {
    particle.age += seconds;
    // The lower bound of 0 matters in a long frame: a drag of 5 over 0.3 s would give a factor of
    // -0.5 and throw the particle backwards.
    particle.velocity = particle.velocity * std::max(1 - drag * seconds, 0.f) + Vec2{0, gravity * seconds};
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::Draw(Painter& painter) {
  if (!sprite) return;
  // Particles of mixed sizes would take turns between the copies, at a draw call each. They move too fast for
  // the smoothing to show.
  painter.usesReducedCopies = false;
  for (const Particle& particle : particles) {
    const float share = particle.age / particle.life;
    // Opacity is full from a share of 0.08 to 0.6; it is 0.5 at 0.04 on the way in and at 0.8 on
    // the way out.
    const float alpha = std::min({share / FADE_IN, (1 - share) / FADE_OUT, 1.f});
    const float width = particle.size * Lerp(1.f, endScale, share);
    painter.DrawSprite(*sprite, Rect::Around({}, sprite->size * (width / sprite->size.x)),
                       Color::White().WithAlpha(alpha), Transform::From(particle.position, particle.angle));
  }
}

}  // namespace velmora

/*
 * Checks how long visual effects live and that gems on an untouched board play their idle
 * animations. The first test ends effects by uid, by resource id and by time, and reads the result
 * from references that turn empty; the second counts animation starts by name.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonView.h"
#include "match3/effects/VisualEffectManager.h"
#include "play/board/BoardFixture.h"

namespace velmora {
namespace {

using VisualEffectTest = BoardFixture;

TEST_F(VisualEffectTest, LivesUntilItsTimeIsUpOrItIsAskedFor) {
  VisualEffectManager& effects = VisualEffectManager::Instance();
  const Ref<VisualEffect> burst = effects.SpawnFX("gem_boom", {2, 3}, 30, Color::Hex(0xFF0000));
  const Ref<VisualEffect> first = effects.SpawnFX("link_gem_red", Color::White());
  const Ref<VisualEffect> second = effects.SpawnFX("link_gem_red", Color::White());
  EXPECT_EQ(second->Uid, first->Uid + 1);
  EXPECT_NEAR(burst->GetNode().WorldPosition().y, 3, 1e-4);
  EXPECT_EQ(burst->GetNode().Get<ParticleSystem>()->color, Color::Hex(0xFF0000));

  effects.RemoveEffectByUid(first->Uid);
  // The first is already asked to go by its uid, so this call has to take the second.
  effects.RemoveEffectByResId("link_gem_red");
  driver.Step();
  EXPECT_FALSE(first || second);
  // Stops just short of the burst's duration; the next wait carries it about a tenth of a second
  // past.
  driver.Wait(burst->Data.Duration - 0.1f);
  EXPECT_TRUE(burst);
  driver.Wait(0.2f);
  EXPECT_FALSE(burst);

  ExpectError("Can't find effect with id gem_red");
  EXPECT_FALSE(effects.SpawnFX("gem_red", Color::White()));
}

TEST_F(VisualEffectTest, GemsLeftAloneFidgetNowAndThen) {
  Begin();
  std::map<std::string, int> played;
  for (const Ref<GemElement>& gem : board->GetNode().GetAllBelow<GemElement>()) {
    for (const Ref<SkeletonView>& view : gem->GetNode().GetAllBelow<SkeletonView>())
      view->State().OnStart.Add(this, [&](TrackEntry& entry) {
        // An entry may start without an animation, and then has no name to count.
        if (entry.animation) ++played[entry.animation->name];
      });
  }
  driver.Wait(120);
  int fidgets = 0;
  for (const char* idle : {"idle", "Shake", "Jiggle"}) fidgets += played[idle];
  EXPECT_GT(fidgets, 3) << "A still board would look dead";
  EXPECT_EQ(played["JumpAndFall"], 0) << "The long jump is for other occasions";
}

}  // namespace
}  // namespace velmora

/*
 * Plays the scene engine frame by frame and checks hooks, routines, callbacks, events, singletons,
 * tweens and work ahead. The fixture hosts one Probe on a canvas node, and the Probe's hooks and
 * routines write words into a log that the test shares. A test sets something up, steps the engine
 * and compares the log, so the order of the words is the order in which things ran. The Probe's
 * "start" is still pending when a test body begins and shows up with the first step.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/base/Event.h"
#include "engine/scene/AsyncUtil.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/WorkAhead.h"
#include "engine/tween/Tween.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using Log = std::vector<std::string>;

/// Writes down what happens to it.
struct Probe : Component {
  explicit Probe(Log& log) : log(log) {}
  void OnCreate() override { log.push_back("create"); }
  void OnEnable() override { log.push_back("enable"); }
  void OnStart() override { log.push_back("start"); }
  void OnDisable() override { log.push_back("disable"); }
  void OnDestroy() override { log.push_back("destroy"); }
  void Note() { log.push_back("note"); }

  // The wait comes by value, so it lives in the coroutine's own frame. A reference to a temporary
  // such as Seconds(0.5f) would dangle once the caller's expression ended.
  Routine NoteAfter(Wait wait) {
    co_await std::move(wait);
    Note();
  }
  Routine Immediate() {
    log.push_back("nested");
    co_return;
  }
  Routine Outer() {
    co_await Immediate();
    co_await NoteAfter(Seconds(0.5f));
    log.push_back("done");
  }
  // Deactivating the host stops this routine while it is running. The code still goes on as far as
  // the next co_await, where Immediate no longer gets to log "nested".
  Routine HideOwnHost() {
    SetActive(false);
    log.push_back("finishes its step");
    co_await Immediate();
  }
  // The wait moves the throw into a later engine step, away from the call that starts the routine.
  Routine Throw() {
    co_await NextFrame();
    throw std::runtime_error("broken");
  }

  Log& log;
};

class SceneTest : public testing::Test {
 protected:
  // Runs after the members are made. Adding the Probe to an active node has by then logged
  // "create" and "enable", which are dropped here.
  SceneTest() { log.clear(); }
  void Run(float seconds) {
    // Rounds to whole frames, 60 to a second. The product for 29 / 60.f may land just under 29,
    // and cutting it off would lose a frame.
    for (long frame = 0; frame < std::lround(seconds * 60); ++frame) engine.Step();
  }
  Log Take() { return std::exchange(log, {}); }

  // Members are made in this order and destroyed in reverse. The log comes first because the Probe
  // keeps a reference to it, and the engine must exist before the current scene is asked for its
  // canvas.
  Log log;
  Engine engine;
  Node& canvas = Scene::Current().Canvas();
  Ref<Node> node = canvas.AddChild("Host");
  Ref<Probe> probe = node->Add<Probe>(log);
};

TEST_F(SceneTest, HooksWaitForActivationAndDestructionForTheEndOfTheFrame) {
  engine.Step();
  Take();
  // Below an inactive parent the new Probe exists, but none of its hooks is called, not even
  // create.
  Ref<Node> hidden = canvas.AddChild("Hidden", false);
  Ref<Probe> inner = hidden->AddChild("Inner").Add<Probe>(log);
  EXPECT_THAT(Take(), ElementsAre());

  hidden->SetActive(true);
  engine.Step();
  EXPECT_THAT(Take(), ElementsAre("create", "enable", "start"));

  // Destroy takes effect at the end of the frame: the reference holds until the step, and using it
  // afterwards throws instead of touching a dead component.
  hidden->Destroy();
  EXPECT_TRUE(inner);
  engine.Step();
  EXPECT_THAT(Take(), ElementsAre("disable", "destroy"));
  EXPECT_FALSE(inner);
  EXPECT_THROW(inner->Note(), std::logic_error);
}

TEST_F(SceneTest, AnchorsFollowTheParentAndReparentingCanKeepTheWorldPlace) {
  node->SetAnchors({0, 1}, {1, 1});
  node->SetOffsets({40, -200}, {-40, 0});
  Screen::SetHeight(2400);
  // The canvas is 1080 wide, so the sides lie at -500 and 500. With a height of 2400 its top is at
  // 1200, the node spans 1000 to 1200, and its centre is at 1100.
  EXPECT_EQ(node->Size(), (Vec2{1000, 200}));
  EXPECT_EQ(node->LocalPosition(), (Vec2{0, 1100}));

  Node& turned = canvas.AddChild("Turned");
  turned.SetRotation(90);
  turned.SetScale(2);
  const Rect before = node->WorldRect();
  node->SetParent(turned, Keep::WorldPlace);
  EXPECT_LT((node->WorldRect().min - before.min).Length() + (node->WorldRect().max - before.max).Length(),
            1e-3);
}

TEST_F(SceneTest, ANestedRoutineCostsNoFrameAndCompletionComesWithTheLastStep) {
  // Runs at once up to the first real wait. Awaiting Immediate does not suspend for a frame, so
  // "nested" is logged before any step.
  AsyncUtil::Execute(probe->Outer(), *probe, {probe.Get(), &Probe::Note});
  EXPECT_THAT(Take(), ElementsAre("nested"));
  // Half a second is 30 frames. After 29 the wait still stands, and the 30th step brings the note,
  // the end of Outer and the completion callback together.
  Run(29 / 60.f);
  EXPECT_THAT(Take(), ElementsAre("start"));
  engine.Step();
  EXPECT_THAT(Take(), ElementsAre("note", "done", "note"));
}

TEST_F(SceneTest, ARoutineThatStopsItsHostFinishesItsStepAndNothingResumes) {
  probe->StartRoutine(probe->NoteAfter(NextFrame()));
  probe->StartRoutine(probe->HideOwnHost());
  // Starting a routine on an inactive host gives one that is not running, and its body logs
  // nothing. The final log also lacks the first routine's "note": reactivating the host does not
  // revive it.
  EXPECT_FALSE(probe->StartRoutine(probe->Immediate()).IsRunning());
  node->SetActive(true);
  Run(1);
  EXPECT_THAT(log, ElementsAre("disable", "finishes its step", "enable", "start"));
}

TEST_F(SceneTest, AnExceptionEndsOnlyItsOwnRoutine) {
  engine.console.OnLine.Add(probe.Get(),
                            [this](Console::Level, std::string_view line) { log.emplace_back(line); });
  // The completion callback is not called after a throw, so "completed" must be absent, while the
  // routine started next still gets its turn in the same step.
  AsyncUtil::Execute(probe->Throw(), {probe.Get(), [this] { log.push_back("completed"); }});
  probe->StartRoutine(probe->NoteAfter(NextFrame()));
  engine.Step();
  EXPECT_THAT(log, ElementsAre("start", "Exception: broken", "note"));
}

TEST_F(SceneTest, RealTimeRunsOnWhileGameTimeStands) {
  // With the scale at zero the wait in game seconds never ends. The two notes expected come from
  // the real-time wait and the real-time tween.
  Time().scale = 0;
  probe->StartRoutine(probe->NoteAfter(Seconds(0.1f)));
  probe->StartRoutine(probe->NoteAfter(RealSeconds(0.1f)));
  tween::After(0.1f, probe.Get(), &Probe::Note).InRealTime();
  Run(1);
  EXPECT_THAT(log, ElementsAre("start", "note", "note"));
}

TEST_F(SceneTest, HandlersCanRemoveThemselvesAndEndWithTheirOwner) {
  Event<int> event;
  // Removes itself in the middle of a raise, which must not make the handlers behind it miss their
  // turn.
  event.Add(node.Get(), [&](int) { event.Remove(node.Get()); });
  event.Add(probe.Get(), &Probe::Note);
  event.Add(probe.Get(), &Probe::OnStart);
  event.Raise(1);
  // Naming the method takes off just that handler. Note, which has the same owner, stays and
  // answers the second raise.
  event.Remove(probe.Get(), &Probe::OnStart);
  event.Raise(2);
  EXPECT_THAT(Take(), ElementsAre("note", "start", "note"));

  node->Destroy();
  engine.Step();
  Take();
  event.Raise(3);
  EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(SceneTest, ACallbackKeepsItsStateCanReplaceItselfAndIsEmptyForAMissingOwner) {
  Ref<Probe> gone = canvas.AddChild("Gone").Add<Probe>(log);
  gone->GetNode().Destroy();
  engine.Step();
  Take();
  // The reference to a destroyed component yields null, and a callback made from a null owner is
  // empty. Calling it does nothing.
  const Callback<> throughNull{gone.Get(), &Probe::Note};
  EXPECT_FALSE(throughNull);
  throughNull();
  EXPECT_THAT(Take(), ElementsAre());

  int count = 0;
  Callback<> counter{node.Get(), [&count, calls = 0]() mutable { count = ++calls; }};
  // The copy shares the closure's state with the original. With a counter of its own, the call
  // through the copy would set count to 1 instead of 3.
  const Callback<> copy = counter;
  counter();
  counter();
  copy();
  EXPECT_EQ(count, 3);

  Callback<> holder;
  holder = {node.Get(), [&holder, &count, text = std::string("kept")]() mutable {
              // Overwrites the callback that is being called. The closure has to stay alive until
              // it returns, since the next line still reads its captured text.
              holder = nullptr;
              count = static_cast<int>(text.size());
            }};
  holder();
  EXPECT_FALSE(holder);
  EXPECT_EQ(count, 4);
}

TEST_F(SceneTest, AManagerIsMadeOnceAndFindsItselfWhileItIsCreated) {
  struct Manager : Singleton<Manager> {
    // Runs while Instance() is still making the object. The nested call must find this same
    // object, or a second manager would be made.
    void OnCreate() override { seen = &Instance(); }
    Manager* seen = nullptr;
  };
  EXPECT_EQ(Manager::Instance().seen, &Manager::Instance());
  EXPECT_EQ(Scene::Current().Root().GetAllBelow<Manager>().size(), 1u);
}

TEST_F(SceneTest, AManagerInTheSceneIsUsedAndOneThatWasDestroyedIsMadeAgain) {
  struct Manager : Singleton<Manager> {};
  const Manager& placed = canvas.AddChild("Placed").Add<Manager>();
  // Listens before the first use of Instance(), so the single "Creating singleton" line shows that
  // the placed manager was taken as it is and that the replacement was made once for two calls.
  engine.console.OnLine.Add(probe.Get(),
                            [this](Console::Level, std::string_view line) { log.emplace_back(line); });
  ASSERT_EQ(&Manager::Instance(), &placed);
  placed.GetNode().Destroy();
  engine.Step();
  Manager::Instance();
  Manager::Instance();
  EXPECT_THAT(log, ElementsAre("start", testing::StartsWith("Creating singleton ")));
}

TEST_F(SceneTest, ADelayedCallComesLaterAndSurvivesASecondHost) {
  AsyncUtil::DelayerCall({probe.Get(), &Probe::Note}, 0);
  // A second AsyncTool added while the call is pending is gone after the frames that follow, and
  // the note still arrives exactly once.
  const Ref<AsyncTool> second = canvas.AddChild("Second").Add<AsyncTool>();
  EXPECT_THAT(log, ElementsAre());
  Run(0.1f);
  EXPECT_FALSE(second);
  EXPECT_THAT(log, ElementsAre("start", "note"));
}

TEST_F(SceneTest, ARepeatedCallKeepsItsPaceAfterDays) {
  // Counts seconds: 345600. A float of that size moves in steps of 1/32 second, coarser than a
  // frame of 1/60, so a clock kept in one would lose the pace.
  constexpr int DAYS = 4 * 24 * 3600;
  int calls = 0;
  tween::After(1, probe.Get(), [&] { ++calls; }).SetLoops(Tween::FOREVER).InRealTime();
  engine.Step(0);
  engine.Step(DAYS);
  // The extra half second keeps the last expected call well away from the edge of a frame.
  Run(100.5f);
  EXPECT_EQ(calls, DAYS + 100);
}

TEST_F(SceneTest, ASequenceRunsItsPartsInTurnFromTheValuesTheyFind) {
  tween::Sequence(*node)
      .Append(tween::MoveLocal(*node, {100, 0}, 1).SetEase(Ease::Linear))
      .Join(tween::Fade(*node, 0, 0.5f))
      .AppendCallback({probe.Get(), &Probe::Note})
      .Append(tween::MoveLocal(*node, {100, 100}, 1));
  Run(0.5f);
  EXPECT_NEAR(node->LocalPosition().x, 50, 0.01);
  EXPECT_EQ(node->opacity, 0);
  Run(1);
  EXPECT_EQ(node->LocalPosition().x, 100);
  // Half a second into the second move the default ease is at three quarters of the way. That x is
  // exactly 100 shows that the move started from where the first one ended, not from where the
  // node stood when the sequence was built.
  EXPECT_NEAR(node->LocalPosition().y, 75, 0.01);
  EXPECT_THAT(log, ElementsAre("start", "note"));
}

TEST_F(SceneTest, KillingByTargetReachesIntoAnotherTargetsSequence) {
  tween::Sequence(canvas).Append(tween::MoveLocal(*node, {100, 0}, 1).SetEase(Ease::Linear)).SetLoops(2);
  Run(0.5f);
  // The sequence belongs to the canvas, but the move inside it targets the node. Killing by the
  // node must stop that move, in the second loop too, so x stays at 50.
  tween::KillAll(*node);
  Run(2);
  EXPECT_NEAR(node->LocalPosition().x, 50, 0.01);
}

TEST_F(SceneTest, CompletingATweenDeliversAtOnceAndOnlyOnce) {
  Tween scale = tween::Scale(*node, 3, 5);
  scale.OnComplete(probe.Get(), [&] { log.push_back(scale.IsCompleting() ? "completing" : "?"); });
  scale.Complete();
  scale.Complete();
  EXPECT_EQ(node->Scale().x, 3);
  EXPECT_THAT(log, ElementsAre("completing"));
}

TEST_F(SceneTest, TweensRepeatRunOnWhenHiddenAndEndSilentlyWithTheirTarget) {
  int calls = 0;
  tween::After(0.25f, node.Get(), [&] { ++calls; }).SetLoops(Tween::FOREVER);
  tween::Path(*node, {{5, 5}, {9, 0}}, 0.5f);
  // The callback belongs to the canvas, which lives on. If the 100 is not added, that is because
  // the tween ended silently with its target after one of its two seconds.
  tween::Rotate(*node, 90, 2).OnComplete(&canvas, [&] { calls += 100; });
  node->SetActive(false);
  Run(1);
  EXPECT_NEAR(node->WorldPosition().x, 9, 1e-4);
  node->Destroy();
  Run(2);
  EXPECT_EQ(calls, 4);
}

TEST_F(SceneTest, WorkAheadTakesPiecesInTurnWhileTheyFitAndIsHeldUpByASlowOneOnlyForAWhile) {
  using std::chrono::milliseconds;
  engine.console.OnLine.Add(probe.Get(),
                            [this](Console::Level, std::string_view line) { log.emplace_back(line); });
  Take();
  WorkAhead& ahead = Service<WorkAhead>();
  {
    // This owner dies at the end of the block, before the queue is run, so its piece must be
    // skipped.
    const Object gone;
    ahead.Add({&gone, [this] { log.push_back("its owner is gone"); }});
  }
  ahead.Add({probe.Get(), [this] {
               log.push_back("slow");
               std::this_thread::sleep_for(milliseconds(20));
             }});
  ahead.Add({probe.Get(), [] { throw std::runtime_error("broken"); }});
  ahead.Add({probe.Get(), [this, &ahead] {
               log.push_back("adds");
               ahead.Add({probe.Get(), [this] { log.push_back("added"); }});
             }});
  // Gives the queue ten milliseconds and returns whether work is left. The slow piece overruns
  // this, as a piece once begun is not cut short.
  const auto frame = [&] { return ahead.RunUntil(WorkAhead::Clock::now() + milliseconds(10)); };
  EXPECT_TRUE(frame());
  EXPECT_THAT(Take(), ElementsAre("slow"));

  // Frames with less time to spare than that took start nothing at first.
  int frames = 1;
  while (frame() && frames < 100) ++frames;
  EXPECT_GT(frames, 1);
  EXPECT_EQ(ahead.Count(), 0u);
  EXPECT_THAT(Take(), ElementsAre("Exception: broken", "adds", "added"));
  EXPECT_GE(ahead.Longest(), milliseconds(20));
}

}  // namespace
}  // namespace velmora

// Random input on a bad connection. `./stress monkey` runs this with many seeds.

#include <set>

#include "core/data/Session.h"
#include "engine/input/HitTest.h"
#include "engine/platform/Http.h"
#include "events/hub/UIMainMenuController.h"
#include "map/tutorial/TutorialManager.h"
#include "play/monkey/Monkey.h"
#include "server/NewServerManager.h"
#include "support/PlayTest.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"
#include "ui/widgets/UIMenuButton.h"

namespace velmora {
namespace {

using localserver::FaultKind;

constexpr int INPUTS_IN_A_ROUND = 100;
constexpr int INPUTS_TO_GET_OUT = 400;
constexpr int SECONDS_TO_UNLOCK = 30;
constexpr double SECONDS_OF_A_PROMPT_REPLY = 0.9;
constexpr double SECONDS_AFTER_REPLY = 0.3;

constexpr FaultKind FAULTS[] = {FaultKind::Unavailable, FaultKind::InternalError, FaultKind::InternalError,
                                FaultKind::Refuse,      FaultKind::Drop,          FaultKind::DropReply,
                                FaultKind::DropReply,   FaultKind::Garble,        FaultKind::Garble};
constexpr double CLOCK_JUMPS[] = {60, 600, 3600, 6 * 3600, 25 * 3600};

/// The server sells these as often as it is asked, so only the client can keep a second press from paying.
constexpr std::string_view UNGUARDED_PURCHASES[] = {
    "api/store",   "=refill_energy", "buy_extra_turns", "=update_gallery_size",
    "=roll_gacha", "=start_game",    "=start_dialog"};

int FromEnvironment(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text ? ParseInt(text).value() : otherwise;
}

template <class Parts>
bool HoldsAny(std::string_view text, const Parts& parts) {
  return std::ranges::any_of(parts, [&](std::string_view part) { return text.find(part) != text.npos; });
}

/// Unique to each request that changes the player, and the same when one is sent again; empty for others.
std::string RequestIdOf(const std::string& url) {
  constexpr std::string_view NAME = "request_id=";
  const size_t start = url.find(NAME);
  if (start == url.npos) return "";
  const size_t end = url.find('&', start);
  return url.substr(start + NAME.size(), end == url.npos ? url.npos : end - start - NAME.size());
}

/// Whether the game rightly logs this when the server fails it.
bool IsTroubleReport(std::string_view line) {
  return HoldsAny(line, std::array{" Response = ", "Json parsing error", "Config wasn't loaded",
                                   "The server refused", "Can't found resource ing bundle"});
}

/// The input comes in rounds. In a calm one the balances have to agree with the server's. In a failing one
/// requests fail, refused, lost or garbled, and nothing else goes wrong: the client fetches the profile after
/// each failure, so the balances have to agree too once it is idle. In a slow one replies are late and the
/// device is offline at times, which may leave a balance behind until the next sync. In a stormy one
/// requests also fail, the clock jumps and the game is quit. After each, the player has to get back to the
/// hub.
class MonkeyTest : public PlayTest, public testing::WithParamInterface<std::string> {
 protected:
  enum class Weather { Calm, Failing, Slow, Stormy };
  static constexpr std::array ROUNDS = {Weather::Stormy, Weather::Calm, Weather::Failing, Weather::Slow};

  MonkeyTest() {
    AllowError("");  // `OnLine` judges them.
    Watch();
  }

  void PlayRound(Weather roundWeather) {
    weather = roundWeather;
    for (int left = INPUTS_IN_A_ROUND; left > 0; --left) Act();

    monkey.Note("the weather clears");
    weather = Weather::Calm;
    Backend().ClearFaults();
    Service<Http>().isReachable = true;
    FindWayOut();
    isInStep = isInStep && (roundWeather == Weather::Calm || roundWeather == Weather::Failing);
    if (!IsAtHub()) return;
    std::exchange(isInStep, true) ? ExpectInSync() : Sync();
    if (HasFailure()) Fail("The balances differ");
  }

  const int seed = FromEnvironment("VELMORA_MONKEY_SEED", 1);
  Monkey monkey{driver, static_cast<unsigned>(seed)};
  int inputs = 0;

 private:
  void Watch() {
    engine->console.printedFrom = Console::Level::Error;
    engine->console.OnLine.Add(this, &MonkeyTest::OnLine);
    engine->OnFrameStart.Add(this, &MonkeyTest::OnFrameStart);
    Service<Http>().OnSend.Add(this, &MonkeyTest::OnSend);
  }

  void Act() {
    if (weather == Weather::Slow || weather == Weather::Stormy) SlowTheConnection();
    if (weather == Weather::Stormy) Interrupt();
    monkey.Act();
    ++inputs;
    if (!finding.empty()) Fail(finding);
  }

  void SlowTheConnection() {
    Http& http = Service<Http>();
    if (monkey.Chance(http.isReachable ? 0.01f : 0.2f)) {
      http.isReachable = !http.isReachable;
      monkey.Note(http.isReachable ? "online" : "offline");
    }
    if (monkey.Chance(0.04f)) http.HoldNextReply("api/action", monkey.Between(1, 6));
    if (monkey.Chance(0.005f)) http.HoldNextReply("api/profile", monkey.Between(1, 6));
  }

  void Interrupt() {
    if (monkey.Chance(0.01f)) {
      const double seconds = monkey.AnyOf(CLOCK_JUMPS);
      monkey.Note(Format("the clock jumps by {0}", seconds));
      driver.SkipClock(seconds);
    }
    if (monkey.Chance(0.002f)) {
      monkey.Note("quit and start again");
      Quit();
      Watch();
      Boot();
    }
  }

  void OnSend(const std::string& url, const std::string&) {
    if (url.find("api/log") != url.npos) return;
    const size_t query = url.find('?'), name = url.find("&action_name");
    const std::string route = name != url.npos ? url.substr(name) : url.substr(0, query);
    monkey.Note("  asks for " + route);
    // Behind a slow reply, a whole talk or date may have waited in the queue.
    if (route.find("=complete_") != route.npos) unanswered.clear();
    // Each pack is confirmed in a popup of its own, so only the same press can buy one twice.
    const std::string purchase = route.ends_with("api/store/") ? route + ToText(inputs) : route;
    // The same request sent again after a lost reply is served once.
    const std::string id = RequestIdOf(url);
    const bool isResent = !id.empty() && !sentIds.insert(id).second;
    if (HoldsAny(route, UNGUARDED_PURCHASES) && !isResent && !unanswered.emplace(purchase, INFINITY).second)
      Find("Paid twice: " + route);

    if ((weather == Weather::Stormy || weather == Weather::Failing) && monkey.Chance(0.15f)) {
      const FaultKind fault = monkey.AnyOf(FAULTS);
      // Only an action's reply has a place for a refusal.
      if (fault == FaultKind::Refuse && name == url.npos) return;
      monkey.Note(Format("  with fault {0}", static_cast<int>(fault)));
      Backend().AddFault({fault, name != url.npos ? route.substr(route.find('=') + 1) : ""});
    }
  }

  void OnLine(Console::Level level, std::string_view line) {
    if (line.starts_with("Start tutorial")) monkey.Note("  " + std::string(line));
    if (line.starts_with("Post fire ended")) OnReply(line);
    // A request that is sent again keeps the queue busy for seconds, as no late reply does.
    if (line.starts_with("No reply to")) isFailing = true;
    if (level != Console::Level::Error) return;
    monkey.Note("  logs " + std::string(line));
    if (!IsTroubleReport(line)) Find(std::string(line));
    // The request is lost, and the player may well try again. The profile that the client fetches after it
    // puts the balances right, so they are still compared.
    unanswered.clear();
    isFailing = true;
  }

  /// A second press waits in the queue, so it is sent just after the reply to the first.
  void OnReply(std::string_view line) {
    for (auto& [route, until] : unanswered) {
      if (line.ends_with(route)) until = Time().realNow + SECONDS_AFTER_REPLY;
    }
  }

  void OnFrameStart() {
    std::erase_if(unanswered, [](const auto& purchase) { return purchase.second < Time().realNow; });
    if (Server().IsIdle()) unanswered.clear();
    // A reply that an earlier round has meant to hold may be one of this round's.
    if (Server().IsIdle()) {
      idleAt = Time().realNow;
      isFailing = false;
    }
    if (Time().realNow - idleAt > SECONDS_OF_A_PROMPT_REPLY && !isFailing) isInStep = false;
    const bool isHeld = UIManager::Instance().IsLocked() && Server().IsIdle();
    if (!isHeld) freeAt = Time().realNow;
    if (Time().realNow - freeAt > SECONDS_TO_UNLOCK) Find("The input stays locked");
  }

  /// The tutorial leads away from the hub for long, so there any new stage will do.
  void FindWayOut() {
    const auto stage = Tutorials().CurrentStage();
    const auto isOut = [&] {
      return IsAtHub() || (Tutorials().IsStageShown() && Tutorials().CurrentStage() != stage);
    };
    monkey.wantsOut = true;
    for (int left = INPUTS_TO_GET_OUT; !isOut(); --left) {
      if (left == 0) Fail("There is no way out");
      Act();
    }
    monkey.wantsOut = false;
  }

  bool IsAtHub() const {
    const auto* hub = UIManager::Instance().GetController<UIMainMenuController>();
    if (!hub || !hub->IsShow() || Popups().CurrentPopup() || !Server().IsIdle()) return false;
    if (!Service<Http>().isReachable || Tutorials().IsTutorialActive) return false;
    return std::ranges::any_of(Scene::Current().Root().GetAllBelow<UIMenuButton>(), [](const auto& tab) {
      const Node* hit = HitTest(Driver::CenterOf(tab->GetNode()));
      return hit && hit->IsWithin(tab->GetNode());
    });
  }

  /// For the handlers, in which an exception would only be logged.
  void Find(const std::string& problem) {
    if (finding.empty()) finding = problem;
  }

  [[noreturn]] void Fail(const std::string& problem) const {
    throw DriverError(Format("{0}\nSeed {1}, after input {2}:{3}", problem, seed, inputs, monkey.Trail()));
  }

  Weather weather = Weather::Calm;
  /// Whether nothing but failures has put the client out of step since it last fetched the profile: a late
  /// reply, the device offline or a jump of the clock.
  bool isInStep = true;
  /// Whether a request has failed, or is being sent again, since the client was last idle.
  bool isFailing = false;
  /// The purchases under way, each with the time until which the same again is one too many.
  std::map<std::string, double> unanswered;
  std::set<std::string> sentIds;
  double idleAt = 0;
  double freeAt = 0;
  std::string finding;
};

TEST_P(MonkeyTest, CannotBreakTheGame) {
  Start({.sampleSave = GetParam() == "new" ? "" : GetParam(), .hasAnnouncements = true});
  const int wanted = FromEnvironment("VELMORA_MONKEY_INPUTS", 300);
  for (int round = seed; inputs < wanted; ++round) PlayRound(ROUNDS[round % ROUNDS.size()]);
  std::printf("Survived %d inputs on %zu targets\n", inputs, monkey.TargetCount());
}

INSTANTIATE_TEST_SUITE_P(From, MonkeyTest, testing::Values("new", "midgame", "events"),
                         [](const auto& save) { return save.param; });

}  // namespace
}  // namespace velmora

// Both ends of the protocol: the replies that the client parses, and the requests that the server carries
// out.

#include <boost/json.hpp>

#include "core/data/StaticData.h"
#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "fuzz/Target.h"
#include "localserver/GameService.h"
#include "localserver/content/Content.h"
#include "wire/MainConfig.h"

namespace velmora::fuzz {
namespace {

using localserver::GameService;

// The engine's clock in main.cpp is set to the same moment, so the client and the server agree on
// the time.
constexpr localserver::Moment NOON = 1748779200;
constexpr char SIGN_IN[] = R"({"item":{"login":"ada","oauth_token":"a token","oauth_secret":"its secret"}})";

/// Unknown keys are ignored, so this one payload serves every action.
constexpr char ANY_PAYLOAD[] =
    R"({"girl_id":3,"zone_id":1,"item_id":1,"count":1,"match_id":"m","is_win":true,"is_super_dating":false,)"
    R"("puzzle_score":9,"power":0,"is_correct":true,"is_fact":false,"question_id":1,"fact_id":1,"value":1,)"
    R"("tutorial_step_id":1,"photo_id":1,"size":9,"skill_id":1,"gem_id":1,"is_force":true,"gift_id":1,)"
    R"("affection_id":1,"goal_id":171,"goal_progress":1,"quest_id":17,"reward_id":1,"current_promo_id":1,)"
    R"("promo_id":1,"times":1,"reward_group":1,"project_type":1,"event_id":1,"level_id":1,"part_id":1,)"
    R"("nickname":"Ada","double":false,"is_ads":false})";

/// The game server with one player, who has every event running.
struct SignedIn {
  explicit SignedIn(std::string sampleSave = "events")
      : service({.ContentFolder = Engine::Current().options.assetFolder / "content",
                 .SampleSaveName = std::move(sampleSave),
                 .Clock = [this] { return now; },
                 .Seed = 1}) {
    SignIn();
  }

  // The key from this reply goes with each later call of Act, Buy and Profile.
  void SignIn() { key = FromJson<ServerConnectResponse>(service.SignIn(SIGN_IN)).items->front().key; }

  // Declared before service, so that it has its value if the clock is read while the service is
  // being built. The clock holds the address of this object, so a SignedIn has to stay where it
  // was made.
  localserver::Moment now = NOON;
  GameService service;
  std::string key;
};

std::string RequestOf(std::string_view action) {
  return ToJson(ServerActionRequest{.item = {{std::string(action)}, {ANY_PAYLOAD}}});
}

// JSON that is refused gives nullopt. An exception of another type passes through to the fuzzer.
template <class Record>
std::optional<Record> TryRead(std::string_view json) {
  try {
    return FromJson<Record>(json);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// The first records of each map. The whole content is too slow to parse at every turn.
SRIStaticData Abridged(const SRIStaticData& content) {
  constexpr size_t BYTES_OF_A_MAP = 4000;
  boost::json::value maps = boost::json::parse(ToJson(content));
  for (auto& map : maps.as_object()) {
    boost::json::object* records = map.value().if_object();
    // A member that is not an object stays whole.
    if (!records) continue;
    size_t bytes = 0;
    boost::json::object kept;
    for (const auto& record : *records) {
      // The sum is tested before the record's own size is added, so the record that crosses the
      // limit is kept, and a map that had records keeps at least one. With records of 1500 bytes
      // the sums are 0, 1500, 3000 and 4500, so three stay.
      if (bytes < BYTES_OF_A_MAP) kept.insert(record);
      bytes += serialize(record.value()).size();
    }
    *records = std::move(kept);
  }
  return FromJson<SRIStaticData>(serialize(maps));
}

/// An input is a letter for the kind of reply, and then the reply.
class Replies : public Target {
 public:
  std::vector<std::string> Seeds() override {
    std::vector<std::string> seeds = {
        CONFIG + ToJson(MainConfig{.BundlesDownloadingOrder = AssetBundleDownloadingOrder()})};
    // Each map becomes a seed of its own, which keeps the seeds short. ReadContent takes the other
    // maps from content.
    const boost::json::value maps = boost::json::parse(ToJson(*content));
    for (const auto& map : maps.as_object()) {
      seeds.push_back(CONTENT + serialize(boost::json::object{{map.key(), map.value()}}));
    }
    for (const char* sampleSave : {"", "midgame", "events"}) {
      SignedIn other(sampleSave);
      seeds.push_back(PROFILE + other.service.Profile(other.key));
    }
    // The four actions run in this order on one server, so each one meets the state that the
    // earlier ones left. The profile member was read at construction and does not change with
    // them.
    for (const char* action : {"start_puzzle_event", "start_game", "complete_game", "roll_gacha"}) {
      seeds.push_back(ACTION + server.service.Act(server.key, RequestOf(action)));
    }
    return seeds;
  }

  void Run(std::string_view input) override {
    // front() and substr(1) need at least one letter. A first letter that is none of the four
    // kinds is ignored.
    if (input.empty()) return;
    const std::string_view json = input.substr(1);
    switch (input.front()) {
      case CONFIG: TryRead<MainConfig>(json); break;
      case CONTENT: ReadContent(json); break;
      case PROFILE: ReadProfile(json); break;
      case ACTION: ReadActionReply(json); break;
    }
  }

 private:
  static constexpr char CONFIG = 'M', CONTENT = 'C', PROFILE = 'P', ACTION = 'A';

  /// The maps that the input holds take the place of the real ones.
  void ReadContent(std::string_view json) {
    // A copy, so that the records of one input do not stay for the next.
    std::optional<SRIStaticData> changed = content;
    try {
      JsonReader::Parse(json,
                        [&](const JsonReader& root) { JsonCodec<SRIStaticData>::Read(root, *changed); });
    } catch (const JsonError&) {
      return;
    }
    // Outside the try, so that an exception from loading the content leaves Run, even a JsonError.
    Load(changed, profile);
  }

  void ReadProfile(std::string_view json) {
    const auto reply = TryRead<ServerProfileResponse>(json);
    if (reply && reply->items && !reply->items->empty()) Load(content, reply->items->front());
  }

  void ReadActionReply(std::string_view json) {
    // The input does not say which action it answers, so it is read in all three shapes. The first
    // two results are dropped, since parsing them is the whole test; the third one is applied
    // below.
    TryRead<ServerCompleteGameResponse>(json);
    TryRead<ServerRollGatchaResponse>(json);
    const auto reply = TryRead<ServerVoidResponse>(json);
    if (!reply || !reply->items) return;
    // The diffs are applied to the full content and profile, so these have to be loaded first.
    Load(content, profile);
    for (const SRIsVoid& item : *reply->items) StaticData::Data().ParseServerProfileData(item.diff);
  }

  static void Load(const std::optional<SRIStaticData>& content, const std::optional<SRIProfile>& profile) {
    StaticData& data = StaticData::Data();
    // StaticData::Data() lasts from one input to the next. Without this reset, parts of the last
    // profile could show in this run, and a finding might not repeat from its input alone.
    data.Profile = {};
    data.ParseServerStaticData(content);
    data.ParseServerProfileData(profile);
  }

  SignedIn server;
  // Members are built in the order of their declaration. This one and profile both ask the server,
  // so it has to stand above them.
  const std::optional<SRIStaticData> content = Abridged(server.service.Definitions().Wire);
  const std::optional<SRIProfile> profile =
      FromJson<ServerProfileResponse>(server.service.Profile(server.key)).items->front();
};

/// An input is a visit: a line for each request, with a letter for its route, and then its body.
class Requests : public Target {
 public:
  std::vector<std::string> Seeds() override {
    const auto line = [](std::string_view action) { return ACTION + RequestOf(action) + "\n"; };
    // The longer seeds are visits in a working order, such as start_game before complete_game, and
    // none exceeds MAX_REQUESTS. A route letter is joined to a std::string, since a char plus a
    // plain literal would move a pointer instead of joining texts.
    std::vector<std::string> seeds = {
        SESSION + std::string(SIGN_IN) + "\n", WAIT + ("86400\n" + line("take_daily_reward")),
        line("start_puzzle_event") + line("start_game") + line("buy_extra_turns") + line("complete_game") +
            line("add_additional_currency_for_win_and_ads"),
        line("start_dialog") + line("complete_dialog") + line("open_girl_fact"),
        line("start_dungeon_event") + line("unlock_dungeon_level_part") + line("start_dungeon_event_game") +
            line("dungeon_event_buy_extra_turns") + line("complete_dungeon_event_game")};
    const localserver::Actions actions;
    for (const std::string_view action : actions.Names()) seeds.push_back(line(action));
    for (const auto& [id, pack] : *server.service.Definitions().Wire.shop_pack) {
      seeds.push_back(STORE + (R"({"item":{"product_id":")" + pack.google_play_id + "\"}}\n"));
    }
    return seeds;
  }

  void Run(std::string_view input) override {
    // The time and the player's progress go back to the start, so that an input does not build on
    // what the one before it won or spent.
    server.now = NOON;
    server.service.EditPlayer([&](localserver::Player& player) { player.progress = start; });
    std::istringstream lines{std::string(input)};
    std::string line;
    // Empty lines count towards the limit too. Exceptions are caught for each line, so a refused
    // request does not end the visit.
    for (int served = 0; served < MAX_REQUESTS && std::getline(lines, line); ++served) {
      try {
        if (!line.empty()) Serve(line.front(), line.substr(1));
      } catch (const localserver::Refusal&) {
      } catch (const JsonError&) {
      }
    }

    const localserver::Progress progress = server.service.LastPlayersProgress();
    // One negative balance is enough: with cash 50, crystals 0, energy 5 and an item at -1, least
    // is -1 and the run fails. Zero itself is allowed. The logic_error is thrown outside the try
    // above, so it reaches the fuzzer.
    int least = std::min({progress.cash, progress.crystals, progress.energy});
    for (const auto& [item, count] : progress.items) least = std::min(least, count);
    if (least < 0) throw std::logic_error("A balance has gone below zero");
  }

 private:
  static constexpr char SESSION = 'I', ACTION = 'A', STORE = 'S', WAIT = 'W';
  static constexpr int MAX_REQUESTS = 8;

  void Serve(char route, const std::string& body) {
    switch (route) {
      case SESSION:
        server.service.SignIn(body);
        // The body may hold another login. Signing in again with SIGN_IN renews the key, so the
        // requests after it go out for the usual player.
        server.SignIn();
        break;
      case ACTION: server.service.Act(server.key, body); break;
      case STORE: server.service.Buy(server.key, body); break;
      // A body that is not a number leaves the clock as it is.
      case WAIT: server.now += ParseInt(body).value_or(0); break;
    }
  }

  SignedIn server;
  // Read once, right after the server above has signed in, and restored by each Run.
  const localserver::Progress start = server.service.LastPlayersProgress();
};

}  // namespace

// SignedIn asks Engine::Current() for the asset folder, so an engine has to exist before this
// call. Campaign sees to that by declaring its engine above its target.
std::unique_ptr<Target> MakeReplies() { return std::make_unique<Replies>(); }
std::unique_ptr<Target> MakeRequests() { return std::make_unique<Requests>(); }

}  // namespace velmora::fuzz

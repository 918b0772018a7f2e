/*
 * Runs the server inside the test process and talks to it over real HTTP connections, then
 * compares what the client was told with what the server holds. The tests share the fixture's
 * server and visitor, so Start, or an emplace of both with special options, has to come before
 * either is used. Well-formed requests go through the visitor. Requests that are cut short, slow
 * or oddly headed are written byte by byte on raw connections. The tests on time and load measure
 * from a moment taken just after the connections are made, and so allow some slack at both ends of
 * a limit.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <fstream>
#include <future>

#include "localserver/Visitor.h"
#include "localserver/actions/Actions.h"
#include "localserver/http/Listener.h"

namespace velmora::localserver {
namespace {

using testing::HasSubstr;
using Protocol = ServerTest;

TEST_F(Protocol, LeadsAClientFromTheConfigurationToItsProfile) {
  ScratchFolder folder;
  // The length is given because the literal holds a zero byte: 3 + 1 + 5 makes 9. Without it the
  // string would end after "zip", and nothing would show that a bundle is sent whole past a zero.
  folder.Write("bundles/main", std::string("zip\0bytes", 9));
  folder.Write("secret", "not a bundle");
  ServerOptions options = TestOptions();
  options.BundleFolder = folder.Path / "bundles";
  server.emplace(options);
  Visitor client(server->Address());

  const auto config =
      FromJson<MainConfig>(client.Get("/Configs/Production/VLHendari/1.0.0/main_config.json").Body);
  EXPECT_EQ(config.HendariProductionServerURL, server->Address());
  EXPECT_EQ(config.AndroidProductionBundleURL, server->Address() + "bundles/{0}/{1}");
  EXPECT_EQ(client.Get("/bundles/hendari-1.0.0/main").Body, folder.Read("bundles/main"));
  // The file "secret" lies just outside the bundle folder, so a path that climbs out, plainly or
  // with an encoded slash, would find it if it were followed. The encoded zero byte must not cut
  // the name short to "main", which exists.
  for (const char* path : {"/bundles/x/../secret", "/bundles/../secret", "/bundles/x/..%2Fsecret",
                           "/bundles/x/..", "/bundles/x/main%00", "/api/nothing/"}) {
    EXPECT_EQ(client.Get(path).Status, 404) << path;
  }

  EXPECT_TRUE(client.SignIn().is_new_user);
  // The same player again: the account is found, not made anew. These two sign-ins are also the
  // two launches that the profile counts below.
  EXPECT_FALSE(client.SignIn().is_new_user);
  const auto content =
      FromJson<ServerStaticDataResponse>(client.Get("//api/content/?key=" + client.Key).Body);
  EXPECT_EQ(content.items->at(0)->girl->size(), 8u);
  const SRIProfile profile = client.Profile();
  EXPECT_EQ(profile.is_first_scenario_complete, false);
  EXPECT_EQ(profile.launch_app_count, 2);
  EXPECT_EQ(profile.player_item->size(), content.items->at(0)->item->size());
  EXPECT_TRUE(profile.rewards && profile.player_promo && profile.gacha_roll_next_time);
  EXPECT_EQ(client.Post("/api/log/?key=" + client.Key, "{}").Status, 200);
}

// The upgrade is paid for by the fixture's visitor alone, so its balance must fall below that of
// the other player.
TEST_F(Protocol, KeepsPlayersApartAndStrangersOut) {
  Start("midgame");
  Visitor other(server->Address());
  other.SignIn("bo", "another token");
  Do("upgrade_user_skill", "{'skill_id': 1}");
  EXPECT_LT(visitor->Profile().soft_currency_count, other.Profile().soft_currency_count);

  Visitor stranger(server->Address());
  // The same token has just been accepted for "bo", so it is the pairing with this name that is
  // refused. A new name without a token gets no account either.
  EXPECT_NE(stranger.SignIn("ada", "another token").error_message, "");
  EXPECT_NE(stranger.SignIn("new", "").error_message, "");
  // Copied before the next sign-in, which gives the player a new key. From then on the old one
  // must open nothing.
  const std::string replacedKey = other.Key;
  other.SignIn("bo", "another token");
  // No key, a made-up key and one that was valid until a moment ago are all treated alike. Actions
  // and purchases say so in the error message of their reply, the plain reads by status 401.
  for (const std::string& key : {std::string(), std::string("guessed"), replacedKey}) {
    stranger.Key = key;
    EXPECT_EQ(stranger.Act("refill_energy").error_message, "Not signed in");
    EXPECT_EQ(stranger.Buy("org.example.velmora.pack11").error_message, "Not signed in");
    EXPECT_EQ(stranger.Get("//api/profile/?key=" + key).Status, 401);
    EXPECT_EQ(stranger.Get("//api/content/?key=" + key).Status, 401);
  }
}

TEST_F(Protocol, RefusesBadRequestsAndChangesNothing) {
  Start("events");
  // The cases fail at different depths: an unknown action, text that is not whole JSON, a value of
  // the wrong type, a number out of range (1e30 fits no int), and well-formed requests that the
  // rules or the state of the "events" save do not allow.
  const std::pair<const char*, const char*> cases[] = {
      {"no_such_action", "{}"},
      {"purchase_item", "{'item_id': 40, 'count'"},
      {"purchase_item", "null"},
      {"purchase_item", "{'item_id': '40', 'count': 1}"},
      {"purchase_item", "{'item_id': 40, 'count': -1}"},
      {"purchase_item", "{'item_id': 40, 'count': 2147483647}"},
      {"purchase_item", "{'item_id': 40, 'count': 1e30}"},
      {"purchase_item", "{'item_id': 40, 'count': 99}"},
      {"purchase_item", "{'item_id': 10301, 'count': 1}"},
      {"use_item", "{'item_id': 40, 'count': 4, 'girl_id': 3}"},
      {"add_energy", "{'value': 2000000000}"},
      {"start_game", "{'match_id': ''}"},
      {"complete_game", "{'match_id': 'never started', 'girl_id': 3, 'is_win': true}"},
      {"start_dialog", "{'girl_id': 11}"},
      {"complete_dialog", "{'girl_id': 3, 'is_correct': true, 'question_id': 1}"},
      {"unlock_girl", "{'girl_id': 11}"},
      {"unlock_zone", "{'zone_id': 4}"},
      {"unlock_zone", "{'zone_id': 8}"},
      {"get_zone_revenue", "{'zone_id': 6}"},
      {"upgrade_girl_skill", "{'girl_id': 3, 'gem_id': 5, 'is_force': true}"},
      {"unlock_girl_gift", "{'girl_id': 3, 'gift_id': 402}"},
      {"open_girl_super_game", "{'girl_id': 4, 'item_id': 12}"},
      {"save_outfit", "{'girl_id': 3, 'item_id': 10301}"},
      {"take_affection_reward", "{'affection_id': 301}"},
      {"update_gallery_size", "{'size': 1000}"},
      {"set_favorite_photo", "{'photo_id': 309}"},
      {"update_quest_goal", "{'goal_id': 171, 'goal_progress': -5}"},
      {"update_quest_goal", "{'goal_id': 31, 'goal_progress': 1}"},
      {"take_quest_reward", "{'quest_id': 17, 'is_force': true}"},
      {"roll_gacha", "{'times': 10, 'is_force': false}"},
      {"roll_gacha", "{'times': 1000, 'is_force': true}"},
      {"start_dungeon_event_game", "{'event_id': 1, 'level_id': 1, 'match_id': 'before entering'}"},
      {"complete_tutorial_step", "{'tutorial_step_id': 160}"},
  };
  for (const auto& [action, data] : cases) ExpectRefused(action, data);

  // The nickname alone is 70,000 bytes, more than a request may hold. This is turned away by its
  // status, whereas a refused action comes back with 200 and an error message.
  const Visitor::Reply oversized =
      visitor->Send("update_nickname", "{'nickname': '" + std::string(70'000, 'a') + "'}");
  EXPECT_EQ(oversized.Status, 413);
}

TEST_F(Protocol, NoActionFailsOnIdsThatNameNothing) {
  Start("events");
  const std::vector<std::string_view> names = Actions().Names();
  // Pins the number of actions, so that adding or removing one fails here and draws attention to
  // the fields listed below.
  EXPECT_EQ(names.size(), 49u);
  // Zero and both ends of the int range: the values most likely to miss a lookup, index out of
  // bounds or overflow in a sum.
  for (const char* number : {"0", "-2147483648", "2147483647"}) {
    // One object with every field serves all actions, each taking the ones it knows. It is left
    // open here and closed with "}" when it is sent. An action that reads a field not listed would
    // need it added below.
    std::string data = "{'is_force': true, 'is_win': true, 'match_id': 'm'";
    for (const char* field :
         {"girl_id",      "zone_id",  "item_id",  "count",     "power",    "fact_id",
          "gem_id",       "gift_id",  "skill_id", "quest_id",  "goal_id",  "goal_progress",
          "event_id",     "level_id", "part_id",  "reward_id", "promo_id", "current_promo_id",
          "affection_id", "value",    "times"}) {
      data += std::string(", '") + field + "': " + number;
    }
    for (std::string_view name : names) {
      // A refusal counts as success here, since it too is answered with 200. Only a failure within
      // the server gives another status. The actions run one after another on the same player, so
      // each meets what the earlier ones left.
      if (name != RESET_PROGRESS_ACTION)
        EXPECT_EQ(visitor->Send(std::string(name), data + "}").Status, 200) << name;
    }
  }
}

TEST_F(Protocol, FaultsStrikeTheirRouteAndSayWhetherItWasServed) {
  Start("midgame");
  // Each fault with the status the client sees, where 0 stands for no reply at all, and whether
  // the action was carried out nonetheless. DropReply and Garble are the cases where the client
  // cannot tell that it was.
  const std::tuple<FaultKind, int, bool> cases[] = {
      {FaultKind::Unavailable, 503, false}, {FaultKind::InternalError, 500, false},
      {FaultKind::Refuse, 200, false},      {FaultKind::Drop, 0, false},
      {FaultKind::DropReply, 0, true},      {FaultKind::Garble, 200, true}};
  for (const auto& [kind, status, isServed] : cases) {
    // A refill of full energy would be refused whatever the fault.
    server->EditPlayer([](Player& player) { player.progress.energy = 0; });
    const int before = Saved().crystals;
    server->AddFault({kind, "refill_energy"});
    // A request to another route between setting the fault and the action. If the fault were not
    // bound to its route, this would use it up and the refill would go through.
    visitor->Profile();
    EXPECT_EQ(visitor->Send("refill_energy").Status, status);
    // A refill costs crystals, so a changed balance is the sign that it was done.
    EXPECT_EQ(Saved().crystals != before, isServed);
  }

  server->AddFault({FaultKind::Delay, "version"});
  auto held = std::async([&] { return visitor->Get("//api/version/"); });
  EXPECT_EQ(held.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  // Set while the request is still held. That the reply names this version shows that it is made
  // after the delay ends, not before. Clearing the faults is what lets the request go.
  server->RequireClientVersion("9.0.0");
  server->ClearFaults();
  EXPECT_THAT(held.get().Body, HasSubstr("9.0.0"));
}

TEST_F(Protocol, ARequestSentAgainIsAnsweredAsAtFirstAndChangesNothingAcrossARestart) {
  const ScratchFolder folder;
  ServerOptions options = TestOptions("midgame");
  options.SavePath = folder.Path / "players.db";
  const auto restart = [&] {
    // The new visitor starts without a request id, so the old one is carried over, and set only
    // after the sign-in, to let the same request be repeated to the new server. On the first call
    // there is no visitor yet, and the id stays empty.
    const std::string id = visitor ? visitor->RequestId : "";
    server.reset();
    server.emplace(options);
    visitor.emplace(server->Address()).SignIn();
    visitor->RequestId = id;
  };
  // What the player has, apart from the account, which every sign-in changes.
  const auto holdings = [&] {
    Progress progress = Saved();
    progress.account = {};
    return ToJson(progress);
  };
  restart();
  // With energy at 3 the first refill is accepted. It leaves the energy full, so a second one
  // under no id is refused, which is why its case below is not repeatable.
  server->EditPlayer([](Player& player) { player.progress.energy = 3; });

  const struct {
    const char* name;
    // Each call looks up the fixture's visitor afresh, so the same function still works after a
    // restart has replaced it.
    std::function<SRIsVoid()> send;
    bool isRepeatable;  ///< Whether an older client that sends it twice has it done twice.
  } requests[] = {
      {"store", [&] { return visitor->Buy("org.example.velmora.pack11"); }, true},
      {"refill_energy", [&] { return visitor->Act("refill_energy"); }, false},
      {"update_quest_goal",
       [&] { return visitor->Act("update_quest_goal", "{'goal_id': 61, 'goal_progress': 1}"); }, true},
      {"roll_gacha", [&] { return visitor->Act("roll_gacha", "{'times': 10, 'is_force': true}"); }, true},
  };
  for (const auto& [name, send, isRepeatable] : requests) {
    SCOPED_TRACE(name);
    visitor->RequestId = std::string("first-") + name;
    const SRIsVoid first = send();
    ASSERT_EQ(first.error_message, "");
    const std::string after = holdings();
    // First to the server that gave the answer, then to one that knows it only from the save file.
    for (const bool isRestarted : {false, true}) {
      if (isRestarted) restart();
      const SRIsVoid again = send();
      EXPECT_EQ(again.error_message, "");
      // The whole text must match, not just the outcome. A gacha roll done again would most likely
      // draw other items, so this tells a remembered answer from a new one.
      EXPECT_EQ(again.response.Text, first.response.Text);
      EXPECT_EQ(again.diff->hard_currency_count, first.diff->hard_currency_count);
      EXPECT_EQ(holdings(), after);
    }
    // Without an id the server cannot know a repetition, and takes the request as a new one.
    visitor->RequestId.clear();
    if (isRepeatable) EXPECT_EQ(send().error_message, "");
    EXPECT_EQ(holdings() != after, isRepeatable);
  }

  // An id names one request: another body with it is a forgery or a fault, and is done neither way.
  const std::string before = ToJson(Saved());
  // Both ids were used above, the first with a progress of 1 instead of 2, the second for a
  // purchase. Neither the old answer nor the new action may come of them.
  for (const char* id : {"first-update_quest_goal", "first-store"}) {
    visitor->RequestId = id;
    EXPECT_NE(visitor->Act("update_quest_goal", "{'goal_id': 61, 'goal_progress': 2}").error_message, "");
  }
  // The request itself is one that was accepted before, so only the length of the id can be the
  // reason for the refusal.
  visitor->RequestId = std::string(65, 'x');
  EXPECT_NE(visitor->Act("update_quest_goal", "{'goal_id': 61, 'goal_progress': 1}").error_message, "");
  EXPECT_EQ(ToJson(Saved()), before);

  for (int request = 0; request < 40; ++request) {
    visitor->RequestId = "goal-" + std::to_string(request);
    Do("update_quest_goal", "{'goal_id': 61, 'goal_progress': 1}");
  }
  // Only the latest 32 answers are kept, with the newest last. Of these 40 the ids goal-8 to
  // goal-39 remain, and the four from above have been pushed out too.
  EXPECT_EQ(Saved().account.answered.size(), 32u);
  EXPECT_EQ(Saved().account.answered.back().id, "goal-39");
}

/// Requests of one player that arrive together, each on its own connection, are served one after another.
TEST_F(Protocol, PurchasesAtOnceChargeWhatTheBalanceHoldsAndAnIdOnce) {
  constexpr int AT_ONCE = 8;
  constexpr int TEN_ROLLS_PRICE = 69;
  Start("midgame");
  const auto send = [&](const std::function<std::string(int)>& idOf) {
    std::vector<std::future<SRIsVoid>> sent;
    for (int request = 0; request < AT_ONCE; ++request) {
      // Each request gets a copy of the visitor, with the same key but its own id. Sharing one
      // visitor would let the threads send with an id that the loop has already changed.
      Visitor sender = *visitor;
      sender.RequestId = idOf(request);
      sent.push_back(std::async(std::launch::async, [sender] {
        return sender.Act("roll_gacha", "{'times': 10, 'is_force': true}");
      }));
    }
    std::vector<SRIsVoid> replies;
    // The replies are in the order of sending, whichever came first. Waiting for all of them also
    // means that no request is under way when the balance is checked.
    for (auto& reply : sent) replies.push_back(reply.get());
    return replies;
  };
  const auto accepted = [](const std::vector<SRIsVoid>& replies) {
    return std::ranges::count(replies, "", &SRIsVoid::error_message);
  };

  // 69 + 30 = 99 crystals pay for one set of ten rolls, while two would cost 138. If two requests
  // read the balance before either had paid, more than one would be accepted.
  server->EditPlayer([](Player& player) { player.progress.crystals = TEN_ROLLS_PRICE + 30; });
  const std::vector<SRIsVoid> apart = send([](int request) { return "apart-" + std::to_string(request); });
  EXPECT_EQ(accepted(apart), 1);
  EXPECT_EQ(Saved().crystals, 30);
  // The seven refusals leave no remembered answer, only the accepted request does.
  EXPECT_EQ(Saved().account.answered.size(), 1u);

  // One request sent again before its first answer has come, and once more after it.
  server->EditPlayer([](Player& player) { player.progress.crystals = TEN_ROLLS_PRICE + 30; });
  const std::vector<SRIsVoid> repeated = send([](int) { return std::string("repeated"); });
  // All eight are told of success, with the same text, yet the balance falls from 99 to 30 just
  // once.
  EXPECT_EQ(accepted(repeated), AT_ONCE);
  for (const SRIsVoid& reply : repeated) EXPECT_EQ(reply.response.Text, repeated[0].response.Text);
  EXPECT_EQ(Saved().crystals, 30);
  const std::string once = ToJson(Saved());
  visitor->RequestId = "repeated";
  EXPECT_EQ(Do("roll_gacha", "{'times': 10, 'is_force': true}").response.Text, repeated[0].response.Text);
  // Compares everything saved, remembered answers included, so answering from memory must not add
  // an entry either.
  EXPECT_EQ(ToJson(Saved()), once);
}

TEST_F(Protocol, TheConfigurationSendsTheClientOnlyToThisServer) {
  Start();
  const std::string numbers = server->Address();
  const std::string port = numbers.substr(numbers.rfind(':') + 1, numbers.size() - numbers.rfind(':') - 2);
  // The host that the client sends, and the address it must get back. A host is repeated only if
  // it names this machine with the right port. Any other, or none, gives the numeric address. An
  // empty one here means that the Host line is left out.
  const std::pair<std::string, std::string> cases[] = {
      {"attacker.example", numbers},  {"attacker.example:" + port, numbers},
      {"127.0.0.1:1", numbers},       {"", numbers},
      {"127.0.0.1:" + port, numbers}, {"localhost:" + port, "http://localhost:" + port + "/"},
  };
  for (const auto& [host, expected] : cases) {
    RawConnection client(server->Address());
    client.Send("GET /Configs/Production/VLHendari/1.0.0/main_config.json HTTP/1.1\r\n" +
                (host.empty() ? "" : "Host: " + host + "\r\n") + "\r\n");
    const std::string reply = client.ReadAll();
    // The JSON follows the blank line, whose line breaks the parser skips as white space. Without
    // a blank line find gives npos, on which substr would throw, so min turns it into the size and
    // the parser gets an empty text.
    const auto config = FromJson<MainConfig>(reply.substr(std::min(reply.find("\r\n\r\n"), reply.size())));
    EXPECT_EQ(config.HendariProductionServerURL, expected) << host;
    EXPECT_EQ(config.AndroidProductionBundleURL, expected + "bundles/{0}/{1}") << host;
  }
}

TEST_F(Protocol, AnIpv6AddressIsWrittenInBracketsWhereverTheClientIsSent) {
  ServerOptions options = TestOptions();
  options.Host = "::1";
  try {
    server.emplace(options);
  } catch (const std::runtime_error&) {
    // A machine without IPv6 cannot bind this address, which says nothing about the server.
    GTEST_SKIP() << "This machine has no IPv6 loopback";
  }
  const std::string address = server->Address();
  EXPECT_THAT(address, testing::StartsWith("http://[::1]:"));
  for (const std::string& host :
       {std::string("attacker.example"), "[::2]" + address.substr(address.rfind(':'))}) {
    RawConnection client(address);
    client.Send("GET /Configs/Production/VLHendari/1.0.0/main_config.json HTTP/1.1\r\nHost: " + host +
                "\r\n\r\n");
    const std::string reply = client.ReadAll();
    const auto config = FromJson<MainConfig>(reply.substr(std::min(reply.find("\r\n\r\n"), reply.size())));
    EXPECT_EQ(config.HendariProductionServerURL, address) << host;
  }
}

/// The threads of this process, which include the server's.
int Threads() {
  // Linux lists the count in a line such as "Threads:   5", and stoi skips the space before the
  // number. Where there is no such line the result is 0.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Threads:")) return std::stoi(line.substr(line.find(':') + 1));
  }
  return 0;
}

TEST_F(Protocol, ClientsThatSendSlowlyAreCutOffAndHoldUpNobody) {
  using Clock = std::chrono::steady_clock;
  Start();
  // Counted before the slow clients connect. An equal count afterwards shows that waiting
  // connections do not each hold a thread.
  const int threads = Threads();
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int client = 0; client < 300; ++client) {
    slow.push_back(std::make_unique<RawConnection>(server->Address()));
    // The header line has no end, so the request stays unfinished however many bytes are added to
    // it.
    slow.back()->Send("GET //api/version/ HTTP/1.1\r\nX-Slow: ");
  }
  const Clock::time_point began = Clock::now();
  // Each byte comes well within the time that a single read may wait.
  const auto dribble = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const auto& client : slow) client->Send("a");
  };
  // One round before the visitor asks, so that all 300 connections have just been active when it
  // does.
  dribble();

  const Clock::time_point asked = Clock::now();
  EXPECT_EQ(visitor->Get("//api/version/").Status, 200);
  EXPECT_EQ(visitor->Post("/api/log/?key=" + visitor->Key, "{}").Status, 200);
  EXPECT_LT(Clock::now() - asked, std::chrono::seconds(1));
  EXPECT_EQ(Threads(), threads);

  const auto isOpen = [](const auto& client) { return !client->IsClosed(); };
  // The bytes keep every connection from falling idle, so only a limit on the whole request can
  // end it. The extra three seconds keep the test from running forever if that does not happen.
  while (std::ranges::any_of(slow, isOpen) &&
         Clock::now() - began < REQUEST_DEADLINE + std::chrono::seconds(3))
    dribble();
  EXPECT_EQ(std::ranges::count_if(slow, isOpen), 0);
  // They must not be cut off too early either. The clients connected a little before the clock was
  // started, hence the half second of allowance.
  EXPECT_GE(Clock::now() - began, REQUEST_DEADLINE - std::chrono::milliseconds(500));
}

TEST_F(Protocol, ReadersThatAllButStopAreCutOffAndHoldUpNobody) {
  using Clock = std::chrono::steady_clock;
  // A small receive window keeps the client's side from taking in the whole bundle unread, so the
  // server really has to wait for its readers.
  constexpr int SMALL_WINDOW = 4096;
  constexpr size_t PIECE =
      6 * 1024;  // Every eighth of a second, some twenty times the slowest pace let through.
  ScratchFolder folder;
  // At 6 KiB every 125 ms, which is 48 KiB a second, the slow but steady reader needs about 8
  // seconds for these 384 KiB.
  const std::string bundle(384 * 1024, 'b');
  folder.Write("bundles/large", bundle);
  ServerOptions options = TestOptions();
  options.BundleFolder = folder.Path / "bundles";
  server.emplace(options);
  visitor.emplace(server->Address()).SignIn();
  const int threads = Threads();

  const std::string ask = "GET /bundles/x/large HTTP/1.1\r\nHost: test\r\n\r\n";
  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (int client = 0; client < 300; ++client) {
    stalled.push_back(std::make_unique<RawConnection>(server->Address(), SMALL_WINDOW));
    stalled.back()->Send(ask);
  }
  const RawConnection slow(server->Address(), SMALL_WINDOW);
  slow.Send(ask);
  const Clock::time_point began = Clock::now();
  EXPECT_EQ(visitor->Get("//api/version/").Status, 200);
  EXPECT_EQ(visitor->Post("/api/log/?key=" + visitor->Key, "{}").Status, 200);
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(1));
  EXPECT_EQ(Threads(), threads);

  std::string received;
  for (std::string piece; !(piece = slow.ReadSome(PIECE)).empty(); received += piece)
    std::this_thread::sleep_for(std::chrono::milliseconds(125));
  // The steady reader gets the bundle complete. On failure only the size is shown, not the
  // content.
  EXPECT_TRUE(received.ends_with("\r\n\r\n" + bundle)) << received.size();

  // The time in which a reader at the slowest pace allowed would take the bytes of one window. A
  // client that takes nothing is to be cut off after about that long.
  const std::chrono::seconds window(READING_WINDOW_BYTES / SLOWEST_READING_BYTES_A_SECOND);
  // IsHungUp and not IsClosed, because the latter takes what has come. That would count as reading
  // and keep a stalled client alive.
  const auto isOpen = [](const auto& client) { return !client->IsHungUp(); };
  while (std::ranges::any_of(stalled, isOpen) && Clock::now() - began < window + std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(std::ranges::count_if(stalled, isOpen), 0);
  EXPECT_GE(Clock::now() - began, window - std::chrono::milliseconds(500));
}

TEST_F(Protocol, AFullHouseMakesRoomByCuttingOffTheClientsThatHaveWaitedLongest) {
  constexpr int LATE = 10;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // Both ends of every connection belong to this process, so each needs two open files. The 100
  // are for everything else.
  if (files.rlim_cur < 2 * MAX_CONNECTIONS + 2 * LATE + 100) GTEST_SKIP() << "Too few files may be open";
  Start();
  std::vector<std::unique_ptr<RawConnection>> waiting;
  // Ten more than there is room for, none of them finishing its request, so that the earliest must
  // give way to the latest.
  for (int client = 0; client < MAX_CONNECTIONS + LATE; ++client) {
    waiting.push_back(std::make_unique<RawConnection>(server->Address()));
    waiting.back()->Send("GET //api/version/ HTTP/1.1\r\n");
  }
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(visitor->Get("//api/version/").Status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
  // The visitor took a place too.
  for (int client = 0; client < LATE + 1; ++client) EXPECT_TRUE(waiting[client]->IsClosed()) << client;
  // Ten late clients and the visitor need eleven places, taken from numbers 0 to 10. Number 11 is
  // then the oldest that may stay.
  EXPECT_FALSE(waiting[LATE + 1]->IsClosed());
  EXPECT_FALSE(waiting.back()->IsClosed());
}

/// Clients that never finish their request are bounded in what they send and how long they take, and what
/// they sent of an action is never carried out.
TEST_F(Protocol, ARequestThatNeverEndsIsCutOffAndNothingOfItIsDone) {
  using Clock = std::chrono::steady_clock;
  Start("midgame");
  // Enough to pay for the ten rolls, so that one carried out by mistake would show in the balance
  // and not be refused for want of crystals.
  server->EditPlayer([](Player& player) { player.progress.crystals = 100; });
  const std::string before = ToJson(Saved());
  const std::string body = R"({"item": {"type": "roll_gacha", "data": {"times": 10, "is_force": true}}})";
  const std::string head =
      "POST /api/action/?key=" + visitor->Key + "&action_name=roll_gacha HTTP/1.1\r\nHost: test\r\n";
  // A complete and valid request, which would be served if it came at once. Only its pace is at
  // fault when it is dribbled.
  const std::string whole = head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  const struct {
    const char* name;
    std::string start;
    std::string after;  ///< Sent over and over until the server closes.
    std::chrono::milliseconds pause;
    const char* reply;  ///< How the server's answer begins; empty when it cuts the client off unanswered.
  } cases[] = {
      {"a body shorter than its length",
       head + "Content-Length: " + std::to_string(body.size() + 1) + "\r\n\r\n" + body,
       "",
       {},
       ""},
      {"a byte now and then", "", whole, std::chrono::milliseconds(300), ""},
      {"chunks without end", head + "Transfer-Encoding: chunked\r\n\r\n" + "4\r\n{\"a\"\r\n",
       "1000\r\n" + std::string(4096, ' ') + "\r\n", std::chrono::milliseconds(1), "HTTP/1.1 413 "},
      {"headers without end", head, "X-Flood: " + std::string(1000, 'f') + "\r\n",
       std::chrono::milliseconds(1), "HTTP/1.1 4"},
  };
  std::vector<std::future<std::pair<std::string, Clock::duration>>> clients;
  for (const auto& hostile : cases) {
    // The reference stays good in the thread after the loop has moved on, since it names an
    // element of cases, which outlives the futures.
    clients.push_back(std::async(std::launch::async, [&] {
      const Clock::time_point began = Clock::now();
      RawConnection client(server->Address());
      client.Send(hostile.start);
      // A byte now and then sends its text one byte at a time.
      const bool isDribbled = hostile.start.empty();
      // A case with nothing more to send skips the loop and just waits for the server to close.
      // The others give up after twice the deadline, so the test ends even if they are never cut
      // off, and then fails on the time taken.
      for (size_t next = 0; !hostile.after.empty() && Clock::now() - began < 2 * REQUEST_DEADLINE;) {
        std::this_thread::sleep_for(hostile.pause);
        // Looks without reading, so that an early answer such as a 413 is still there for ReadAll.
        if (client.IsHungUp()) break;
        // The remainder wraps round to the start of the text, so the bytes never run out before
        // the server closes.
        client.Send(isDribbled ? hostile.after.substr(next++ % hostile.after.size(), 1) : hostile.after);
      }
      std::string answer = client.ReadAll();
      return std::pair(std::move(answer), Clock::now() - began);
    }));
  }
  // Gives all four clients time to get under way, so that the visitor is served while they are
  // being held.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Clock::time_point asked = Clock::now();
  EXPECT_EQ(visitor->Get("//api/version/").Status, 200);
  EXPECT_EQ(visitor->Profile().hard_currency_count.value_or(0), 100);
  EXPECT_LT(Clock::now() - asked, std::chrono::seconds(1));

  for (size_t client = 0; client < clients.size(); ++client) {
    SCOPED_TRACE(cases[client].name);
    const auto [answer, took] = clients[client].get();
    EXPECT_THAT(answer, testing::StartsWith(cases[client].reply));
    // Every text starts with the empty one, so the check above proves nothing for the clients that
    // should get no answer. This one does.
    if (*cases[client].reply == '\0') EXPECT_EQ(answer, "");
    EXPECT_LT(took, REQUEST_DEADLINE + std::chrono::seconds(1));
  }
  EXPECT_EQ(ToJson(Saved()), before);
}

/// A request that comes in pieces is served once it is whole, however it marks its end.
TEST_F(Protocol, ServesARequestThatComesInPiecesOnceItIsWhole) {
  using Clock = std::chrono::steady_clock;
  Start();
  const std::string start = "POST /api/log/?key=" + visitor->Key + " HTTP/1.1\r\nHost: test\r\n";
  // The cuts fall within the request line, between headers, in the middle of the JSON and before
  // the last line break of the chunks. The body is 4 + 4 = 8 bytes, matching the length given. The
  // last two cases announce too much and must be refused on that alone, as their body never comes.
  const struct {
    std::vector<std::string> pieces;
    const char* reply;
  } cases[] = {
      {{start.substr(0, 9), start.substr(9), "Content-Length: 8\r\n", "\r\n{\"a\"", ": 1}"}, "200 OK"},
      {{start, "Transfer-Encoding: chunked\r\n\r\n", "4\r\n{\"a\"\r\n", "4\r\n: 1}\r\n", "0\r\n", "\r\n"},
       "200 OK"},
      {{start, "Content-Length: 999999\r\n\r\n", "{"}, "413 "},
      {{start, "Transfer-Encoding: chunked\r\n\r\n", "fffff\r\n{"}, "413 "},
  };
  for (const auto& [pieces, reply] : cases) {
    const Clock::time_point began = Clock::now();
    const RawConnection client(server->Address());
    for (const std::string& piece : pieces) {
      client.Send(piece);
      // Keeps the pieces apart, as otherwise they could reach the server joined together.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string answer = client.ReadAll();
    EXPECT_THAT(answer, testing::StartsWith(std::string("HTTP/1.1 ") + reply)) << pieces.at(1);
    // ReadAll takes everything up to the close, so a second answer, complaining of left-over bytes
    // read as another request, would be seen here.
    EXPECT_THAT(answer, testing::Not(HasSubstr("Malformed"))) << pieces.at(1);
    // Faster than the deadline, so the answer came because the request was whole or too large, not
    // because time ran out.
    EXPECT_LT(Clock::now() - began, REQUEST_DEADLINE) << pieces.at(1);
  }
}

/// A client that waits to be told to go on before it sends its body is told so at once, and served.
TEST_F(Protocol, AClientThatWaitsToSendItsBodyIsToldToGoOn) {
  Start();
  const RawConnection client(server->Address());
  client.Send("POST /api/log/?key=" + visitor->Key +
              " HTTP/1.1\r\nHost: test\r\nContent-Length: 8\r\nExpect: 100-continue\r\n\r\n");
  const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  std::string told;
  // Read on its own: a look at whether the connection is closed would take what has come.
  for (std::string piece = "-"; !piece.empty() && told.find("\r\n\r\n") == std::string::npos;) {
    piece = client.ReadSome(64);
    told += piece;
  }
  // Nothing but the interim answer may have come yet, as the body is still to be sent.
  EXPECT_EQ(told, "HTTP/1.1 100 Continue\r\n\r\n");
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
  // Exactly the 8 bytes that were announced, which completes the request and brings the real
  // answer.
  client.Send("{\"a\": 1}");
  EXPECT_THAT(client.ReadAll(), testing::StartsWith("HTTP/1.1 200 OK"));
}

}  // namespace
}  // namespace velmora::localserver

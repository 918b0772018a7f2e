/*
 * Checks, against scripted replies, what the server client sends for a table of actions and what
 * it does once the reply is in. One test runs through the whole table of expected names, payloads
 * and treatment of replies; the others follow single actions into quest reports, analytics, map
 * hooks and callbacks. A test drives the client with Settle before it reads the recorded lists,
 * since the replies come in only then. Replies are handed out in the order they were lined up, one
 * for each request that is not analytics, so that order must match the order of sending.
 */
#include "engine/platform/Settings.h"
#include "server/ClientTest.h"

namespace velmora {
namespace {

// Bit flags, so a row can join them, as take_quest_reward does. STRICT marks an action for which a
// reply without items is a plain refusal and not an unknown outcome. IGNORES_DIFF marks one that
// leaves the profile alone when the reply brings a difference.
enum Trait { PLAIN = 0, STRICT = 1, IGNORES_DIFF = 2 };

// One row of the table. The name is expected both in the query and as the item's type. The payload
// is compared as text, so the order of its keys and its spacing matter.
struct ActionCase {
  std::string name;
  std::string data;
  int traits;
  // A plain function pointer, so the lambdas of the table must not capture anything; their auto&
  // becomes NewServerManager& in the conversion.
  PendingAction (*call)(NewServerManager&);
};

// clang-format off
const ActionCase ACTIONS[] = {
  {"update_one_signal_id", R"({"one_signal_id":"t"})", IGNORES_DIFF, [](auto& s) { return s.UpdateOneSignalId("t"); }},
  {"update_nickname", R"({"nickname":"n"})", IGNORES_DIFF, [](auto& s) { return s.UpdateNickname("n"); }},
  {"link_google_play", R"({"rewrite":1,"google_play_id":"g"})", PLAIN, [](auto& s) { return s.LinkGP(1, "g"); }},
  {"send_email", R"({"subject":"s","body":"b"})", IGNORES_DIFF, [](auto& s) { return s.SendEmail("s", "b"); }},
  {"update_rate_us_show_time", R"({"hide":true})", PLAIN, [](auto& s) { return s.ChangeShowRateUs(true); }},
  {"take_facebook_reward", "null", IGNORES_DIFF, [](auto& s) { return s.OpenFacebook(); }},

  {"start_game", R"({"match_id":"m"})", PLAIN, [](auto& s) { return s.StartGame("m", MatchGameMode::Game); }},
  {"complete_game", R"({"girl_id":1,"zone_id":2,"is_win":true,"is_super_dating":false,"match_id":"m","puzzle_score":3})",
   STRICT, [](auto& s) { return s.CompleteGame("m", 1, 2, true, false, 3); }},
  {"buy_extra_turns", R"({"power":1,"girl_id":2,"match_id":"m"})", PLAIN, [](auto& s) { return s.BuyExtraTurns("m", 1, 2); }},
  {"use_item", R"({"item_id":1,"count":2,"girl_id":3})", PLAIN, [](auto& s) { return s.UseItem("m", 1, 2, 3); }},
  {"purchase_item", R"({"item_id":1,"count":2})", PLAIN, [](auto& s) { return s.PurchaseItem(1, 2); }},
  {"start_dialog", R"({"girl_id":1})", PLAIN, [](auto& s) { return s.StartDialog(1); }},
  {"complete_dialog", R"({"girl_id":0,"is_correct":true,"is_fact":false,"question_id":2,"answer_id":0})",
   PLAIN, [](auto& s) { return s.CompleteDialog(Share(GirlStaticData{}), true, false, 1, 2); }},
  {"open_girl_fact", R"({"girl_id":1,"fact_id":2})", PLAIN, [](auto& s) { return s.OpenGirlFact(1, 2); }},
  {"complete_girl_start_dialog", R"({"girl_id":1})", PLAIN, [](auto& s) { return s.CompleteGirlStartDialog(1); }},
  {"get_zone_revenue", R"({"zone_id":1})", PLAIN, [](auto& s) { return s.GetZoneRevenue(1); }},
  {"unlock_zone", R"({"zone_id":1})", PLAIN, [](auto& s) { return s.UnlockZone(1); }},
  {"complete_tutorial_step", R"({"tutorial_step_id":1})", PLAIN, [](auto& s) { return s.CompleteTutorialStep(1); }},
  {"refill_energy", "null", IGNORES_DIFF, [](auto& s) { return s.RefillEnergy(); }},
  {"add_additional_currency_for_win_and_ads", R"({"count":1})", PLAIN, [](auto& s) { return s.AddAdditionalCurrencyForWinAndAds(1); }},
  {"update_girl_zone", R"({"girl_id":1,"zone_id":0})", PLAIN, [](auto& s) { return s.UpdateGirlZone(1, 2); }},
  {"add_energy", R"({"value":1})", PLAIN, [](auto& s) { return s.AddEnergy(1); }},

  {"refill_girl_energy", R"({"girl_id":1,"is_ads":true})", PLAIN, [](auto& s) { return s.RefillGirlEnergy(1, true); }},
  {"set_favorite_photo", R"({"photo_id":1})", IGNORES_DIFF, [](auto& s) { return s.SetFavoritePhoto(1); }},
  {"update_gallery_size", R"({"size":1})", IGNORES_DIFF, [](auto& s) { return s.UpdateGallerySize(1); }},
  {"upgrade_user_skill", R"({"skill_id":1})", IGNORES_DIFF, [](auto& s) { return s.UpgradeUserSkill(1); }},
  {"upgrade_girl_skill", R"({"girl_id":1,"gem_id":2,"is_force":true})", IGNORES_DIFF, [](auto& s) { return s.UpgradeGirlSkill(1, 2, true); }},
  {"unlock_girl_gift", R"({"girl_id":1,"gift_id":2,"is_owned":true})", IGNORES_DIFF, [](auto& s) { return s.UnlockGirlGift(1, 2); }},
  {"open_girl_super_game", R"({"girl_id":1,"item_id":2,"is_force":true})",
   PLAIN, [](auto& s) { return s.OpenGirlSuperGame(1, Share(ItemToUnlock{2, 3}), true); }},
  {"save_outfit", R"({"girl_id":1,"item_id":2})", PLAIN, [](auto& s) { return s.SaveOutfit(1, 2); }},
  {"take_affection_reward", R"({"affection_id":1})", IGNORES_DIFF, [](auto& s) { return s.TakeAffectionReward(1); }},
  {"update_quest_goal", R"({"goal_id":1,"goal_progress":2})", IGNORES_DIFF, [](auto& s) { return s.UpdateQuestGoal(1, 2); }},
  // A skip fetches the profile after its reply, which these scripted replies do not allow for.
  {"take_quest_reward", R"({"quest_id":1,"is_force":false})", STRICT | IGNORES_DIFF, [](auto& s) { return s.TakeQuestReward(1, false); }},
  {"unlock_girl", R"({"girl_id":1})", PLAIN, [](auto& s) { return s.UnlockGirl(1); }},

  {"start_puzzle_event", "null", PLAIN, [](auto& s) { return s.StartPuzzleEvent(); }},
  {"take_reward", R"({"reward_id":1})", PLAIN, [](auto& s) { return s.TakeReward(1); }},
  {"update_promo", R"({"current_promo_id":1,"hide":true})", PLAIN, [](auto& s) { return s.UpdatePromo(1, true); }},
  {"hide_promo_popup", R"({"promo_id":1})", PLAIN, [](auto& s) { return s.HidePromoPopup(1); }},
  {"hide_event_popup", "{}", PLAIN, [](auto& s) { return s.HideCurrentEventPopup(); }},
  {"take_daily_reward", R"({"double":true})", PLAIN, [](auto& s) { return s.TakeDailyReward({}, 1, 2, 3, true); }},
  {"roll_gacha", R"({"times":10,"is_force":true,"is_test":false})", STRICT, [](auto& s) { return s.RollGatcha(10, true); }},
  {"complete_cross_promo_game", R"({"project_type":1})", STRICT, [](auto& s) { return s.CompleteCrosspromo(ProjectType(1)); }},
  {"start_dungeon_event", R"({"event_id":1})", PLAIN, [](auto& s) { return s.StartDungeonEvent(1); }},
  {"start_dungeon_event_game", R"({"event_id":1,"level_id":2,"match_id":"m"})", PLAIN, [](auto& s) { return s.StartDungeonEventGame(1, 2, "m"); }},
  {"complete_dungeon_event_game", R"({"event_id":1,"level_id":2,"match_id":"m","is_win":true,"score_count":3,"goal_score":4,)"
                                  R"("s_extra_turns_crystals":7,"n_extra_turns":5,"turn_left_count":6})",
   PLAIN, [](auto& s) { return s.CompleteDungeonEventGame(1, 2, "m", true, 3, 4, 5, 6, 7); }},
  {"unlock_dungeon_level_part", R"({"event_id":1,"level_id":2,"part_id":3,"is_force":true})",
   PLAIN, [](auto& s) { return s.UnlockDungeonEventLevelPart(1, 2, 3, true); }},
  {"dungeon_event_buy_extra_turns", R"({"event_id":7,"level_id":8,"location_id":3,"extra_turns_count":5,"s_crystals":20,)"
                                    R"("n_extra_turns":2,"match_id":"m","power":2})",
   STRICT, [](auto& s) { return s.BuyDungeonEventExtraTurns("m", 2, 20); }},
  {"take_video_reward", R"({"reward_group":1})", STRICT, [](auto& s) { return s.GetVideoReward(VideoRewardGroup::EnergyReward); }},
};
// clang-format on

class ActionsTest : public ClientTest {
 protected:
  // Hands back the same record that the main data now holds, so a test can still set its dates
  // after selecting it.
  static std::shared_ptr<GirlStaticData> SelectGirl(int id) {
    const auto girl = Share(GirlStaticData{});
    girl->Id = id;
    MainData().SetSelectedGirl(girl);
    return girl;
  }
  // The local is a copy of the shared pointer and not of the record, so the id and count set here
  // land in the static data.
  static void AddItem(int id, int count) {
    const auto item = StaticData::Data().Items.emplace_back(Share(ItemStaticData{}));
    item->Id = id;
    item->Count = count;
  }
};

TEST_F(ActionsTest, EachHasItsPayloadItsCheckAndItsUseOfTheDifference) {
  // The extra turns of a dungeon event take no event or level as arguments, so their row expects
  // the 7, 8 and 3 that are set here.
  CurrentMatch().CurrentDungeonEvent = Share(DungeonEventInfo{.Id = 7});
  CurrentMatch().CurrentDungeonLevel = Share(DungeonEventLevel{.Id = 8, .Zone = DungeonEventZoneType(3)});
  for (const ActionCase& action : ACTIONS) {
    SCOPED_TRACE(action.name);
    // The counters and the balance are cleared for each row; otherwise the 5 of an earlier row
    // would pass for a difference applied by this one.
    failures = unknownOutcomes = Profile().SoftCurrency = 0;
    // The first call meets an item with a difference and the second a reply without items, so one
    // row covers both the difference and the refusal.
    Reply(R"({"items":[{"diff":{"soft_currency_count":5}}]})");
    Reply("{}");
    action.call(Server()).OnFailure(CountFailure());
    action.call(Server()).OnFailure(CountFailure());
    Settle();

    // The requests of earlier rows are still in the list, so the last one to this route belongs to
    // this row.
    const auto sent = RequestsTo("/api/action/");
    const auto item = FromJson<ServerActionRequest>(sent.back().body).item;
    EXPECT_THAT(sent.back().path, testing::EndsWith("&action_name=" + action.name));
    EXPECT_EQ(item.type, action.name);
    EXPECT_EQ(item.data.Text, action.data);
    // For traits of 3, as with take_quest_reward, 3 & 2 is 2, so the balance must stay 0; a PLAIN
    // row expects 5.
    EXPECT_EQ(Profile().SoftCurrency, action.traits & IGNORES_DIFF ? 0 : 5);
    // A reply without items is refused by the strict check, and leaves the lenient one in the dark.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(unknownOutcomes, action.traits & STRICT ? 0 : 1);
  }
}

TEST_F(ActionsTest, AcceptedActionsReportToTheQuests) {
  StaticData::Data().Consts.ExtraMovesCost = 9;
  const auto girl = SelectGirl(4);
  AddItem(40, 2);
  // Power 0 costs the 9 set above; powers 1 and 2 are reported as 13 and 20. After the last of
  // them the match stands at power 3.
  for (int power : {0, 1, 2}) Server().BuyExtraTurns("m", power, 4);
  Server().StartDialog(4);
  Server().CompleteDialog(girl, false, false, 0, 1);
  Server().CompleteDialog(girl, true, false, 0, 1);
  Server().OpenGirlFact(4, 1);
  Server().GetZoneRevenue(2);
  Server().UseItem("m", 99, 1, 4);
  // Two of item 40 are in stock and five are needed: forced, the call reports the two as spent and
  // covers the rest with hard currency.
  Server().OpenGirlSuperGame(4, Share(ItemToUnlock{40, 5}), true);
  Server().OpenGirlSuperGame(4, Share(ItemToUnlock{40, 3}), false);
  // Item 99 is not in the static data, so this call reports nothing, although UseItem above does
  // report the same id.
  Server().OpenGirlSuperGame(4, Share(ItemToUnlock{99, 3}), false);
  Settle();

  EXPECT_THAT(questReports, ElementsAre("SpendHardCurrency 9", "SpendHardCurrency 13", "SpendHardCurrency 20",
                                        "SpendEnergy 1", "Dialog 1 of 4", "OpenFact 1 of 4",
                                        "GetZoneRevenue 1 of 2", "SpendItems 1 of 99", "SpendItems 2 of 40",
                                        "SpendHardCurrency 9", "SpendItems 3 of 40"));
  EXPECT_EQ(CurrentMatch().BuyTurnsPower(), 3);
  EXPECT_THAT(analytics, IsEmpty());
}

TEST_F(ActionsTest, AMatchStartIsAFarmOnlyAtTheLastLevelOfItsOwnMode) {
  const auto girl = SelectGirl(4);
  // Plain and first games take their level from CurrentDate, a super game from CurrentSuperDate,
  // hence 5, 3 and 5 in the records.
  girl->CurrentDate = 5;
  girl->CurrentSuperDate = 3;
  for (const auto mode : {MatchGameMode::Game, MatchGameMode::SuperGame, MatchGameMode::FirstGame}) {
    Server().StartGame("m", mode);
  }
  Settle();

  // Doubled braces stand for single ones in the format. The flags come in as texts because Format
  // writes a bool as True or False, which is not the JSON spelling.
  const auto record = [](int type, int level, const char* isFarm, const char* isFirst) {
    return Format(R"(start_match {{"game_type":{0},"girl_id":4,"current_date_count":0,"date_level":{1},)"
                  R"("zone_id":0,"match_id":"m","is_farm":{2},"is_first":{3},"s_energy":4}})",
                  type, level, isFarm, isFirst);
  };
  EXPECT_THAT(analytics, ElementsAre(record(0, 5, "true", "false"), record(1, 3, "false", "false"),
                                     record(0, 5, "false", "true")));
  EXPECT_THAT(questReports, testing::Each("SpendEnergy 4"));
}

TEST_F(ActionsTest, ACompletedMatchReportsItsWinningsBeforeItsCallback) {
  // The map hook writes into the list of quest reports, so one comparison can fix the order of
  // reports, map and callback.
  Areas().Map.PrepareGirls = [&] { questReports.push_back("girls"); };
  Reply(R"({"items":[{"response":{"soft":30,"items":[{"item_id":40,"count":2}],"photos":[{},{}]}}]})");
  const auto onComplete = [&](const SRICompleteGame& won, bool isWin, bool isSuperDate) {
    questReports.push_back(Format("{0} {1} {2}", won.soft, isWin, isSuperDate));
  };
  Server().CompleteGame("m", 4, 0, true, false, 0, {this, onComplete});
  Settle();
  EXPECT_THAT(questReports, ElementsAre("GetItemFromDate 2 of 40", "CollectItem 2 of 40", "OpenPhoto 2",
                                        "girls", "30 True False"));
}

TEST_F(ActionsTest, AnUnlockedZoneOpensAndRebuildsTheMap) {
  Records<ZoneStaticData>& zones = StaticData::Data().Zones;
  for (int id : {4, 2}) zones.emplace_back(Share(ZoneStaticData{}))->Id = ZoneType(id);
  Areas().Map.PrepareZones = [&] { questReports.push_back("zones"); };
  // Id 0 matches no record: its callback still runs, which makes three calls, but the map is
  // rebuilt just twice.
  for (int id : {4, 2, 0}) Server().UnlockZone(id, CountCall());
  Settle();
  EXPECT_THAT(questReports, ElementsAre("UnlockHotel 1", "zones", "zones"));
  EXPECT_TRUE(zones[0]->IsAvaliable && zones[1]->IsAvaliable);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, AQuestsRewardIsReportedAndItsSuccessorBegins) {
  const auto next = Share(QuestInfo{.Id = 2});
  StaticData::Data().Quests = {
      Share(QuestInfo{.Id = 1,
                      .Rewards = {{QuestRewardType::SoftCurrency, 100}, {QuestRewardType::HardCurrency, 5}}}),
      next};
  Reply(R"({"items":[{"response":{"new_quest_id":2}}]})");
  std::vector<std::optional<int>> successors;
  // Quest 99 is not in the static data and gets the default reply, so it has no successor and adds
  // nothing to the analytics.
  for (int id : {1, 99}) {
    Server().TakeQuestReward(id, false,
                             {this, [&](std::optional<int> quest) { successors.push_back(quest); }});
  }
  Settle();

  EXPECT_THAT(successors, ElementsAre(2, std::nullopt));
  EXPECT_EQ(next->CompleteState, QuestCompleteState::InProgress);
  EXPECT_THAT(analytics,
              ElementsAre(testing::AllOf(HasSubstr(R"("rewards":[{"type":"SoftCurrency","count":100)"),
                                         HasSubstr(R"("g_soft":100,"g_crystals":5)")),
                          testing::StartsWith(R"(new_quest {"quest_id":2)")));
}

TEST_F(ActionsTest, AResetTakesEffectOnlyOnceTheContentHasCome) {
  Service<Settings>().SetInt("last_place", 3);
  // The failing pass must come first: a reset that succeeds removes the key and sets the balance
  // to 5, which would hide a failure after it. The counters run on, so failures stays at 1 from
  // the first pass through the second.
  for (const bool contentComes : {false, true}) {
    Reply(R"({"items":[{"diff":{"soft_currency_count":5}}]})");
    // The reset itself is accepted in both passes; this reply is for the content request that
    // follows it, and null brings none.
    Reply(contentComes ? "{}" : "null");
    Server().ResetProgress(CountCall()).OnFailure(CountFailure());
    Settle();
    EXPECT_THAT(requests.back().path, testing::StartsWith("/api/content/"));
    EXPECT_EQ(Profile().SoftCurrency == 5, contentComes);
    EXPECT_EQ(Service<Settings>().HasKey("last_place"), !contentComes);
    EXPECT_EQ(calls, contentComes);
    EXPECT_EQ(failures, 1);
  }
}

}  // namespace
}  // namespace velmora

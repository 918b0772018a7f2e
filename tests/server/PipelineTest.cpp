/*
 * Follows requests through the client's queue: how they are written, when the next may leave, when
 * a lost one is sent again and how each end reaches the caller. Faults are scripted through the
 * fixture, as broken connections, cut or refused replies, error statuses and replies held back.
 * Where an action fails or its outcome stays unknown, the server's profile is expected to replace
 * what was shown ahead. Many counts depend on which request takes which reply, so a reply added or
 * removed shifts those that come after it.
 */
#include "server/ClientTest.h"

namespace velmora {
namespace {

using PipelineTest = ClientTest;

TEST_F(PipelineTest, AnActionCarriesTheEnvelopeAndTheEscapedKeyIfThereIsOne) {
  Server().UpdateNickname("Sam");
  // The first action keeps its key although the token is cleared before anything is settled, so
  // its path was already fixed by the call.
  PlayerData().ServerData.Token.clear();
  Server().StartPuzzleEvent();
  Settle();

  EXPECT_THAT(requests.at(0).path,
              testing::MatchesRegex(R"(/api/action/\?key=se%20cret%26key&request_id=[0-9a-f]{16}-[0-9]+)"
                                    "&action_name=update_nickname"));
  EXPECT_EQ(
      requests.at(0).body,
      R"({"limit":0,"skip":0,"total_count":0,"item":{"type":"update_nickname","data":{"nickname":"Sam"}}})");
  EXPECT_THAT(requests.at(1).path,
              testing::MatchesRegex("/api/action/&request_id=[-0-9a-f]+&action_name=start_puzzle_event"));
  EXPECT_NE(RequestIdOf(requests.at(0).path), RequestIdOf(requests.at(1).path));
  // Without a payload the data member is left out of the body altogether.
  EXPECT_THAT(requests.at(1).body, testing::EndsWith(R"("item":{"type":"start_puzzle_event"}})"));
}

TEST_F(PipelineTest, EveryActionEndsInItsCallbackOrItsFailureNoticeAndLiftsItsLock) {
  ExpectError("HTTP status 404");
  // The first item decides: an error in the second item, as in the second row, does not refuse the
  // action. A null reply or an empty list fails it just as an error message does.
  const struct {
    std::string reply;
    int status;
    bool succeeds;
  } cases[] = {{ACCEPTED, 200, true},
               {R"({"items":[{},{"error_message":"no"}]})", 200, true},
               {REFUSED, 200, false},
               {"null", 200, false},
               {R"({"items":[]})", 200, false},
               {"<html>", 200, true},  // No more than a cut reply, so it is asked for again: accepted then.
               {ACCEPTED, 404, false}};
  for (const auto& [reply, status, succeeds] : cases) {
    SCOPED_TRACE(reply);
    calls = failures = 0;
    int ends = 0;
    // In the row with broken text the first sending uses this reply up; the repeat finds nothing
    // lined up and gets the default acceptance.
    Reply(reply, status);
    const PendingAction action = Server().UpdateGallerySize(5, CountCall());
    action.OnFailure(CountFailure());
    action.OnEnded({this, [&] {
                      ++ends;
                      EXPECT_EQ(calls + failures, 1) << "ended ahead of its callback or notice";
                    }});
    EXPECT_TRUE(isLocked);
    Settle();
    EXPECT_EQ(calls, succeeds);
    EXPECT_EQ(failures, !succeeds);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(isLocked);
  }
  EXPECT_THAT(notices, IsEmpty());
}

TEST_F(PipelineTest, ARequestThatCannotBeWrittenFailsAtOnce) {
  ExpectError("Internet reachability problems");
  // What is lacking is the question here, then the item to unlock, then the current dungeon event
  // and its level. Each handler is added to an action that has already failed and still has to run
  // at once, since the count is read before Settle.
  Server().CompleteDialog(Share(GirlStaticData{}), true, false, 0, std::nullopt).OnFailure(CountFailure());
  Server().OpenGirlSuperGame(1, nullptr, false).OnFailure(CountFailure());
  Server().BuyDungeonEventExtraTurns("m", 0, 9).OnFailure(CountFailure());
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(notices.at(2).descriptionKey, "server_connection_problem");
  Settle();
  EXPECT_THAT(requests, IsEmpty());
}

TEST_F(PipelineTest, TheNextRequestLeavesAFrameAfterTheReplyButOnlyAfterThreeSecondsAfterAnError) {
  ExpectError("HTTP status 500");
  Session().Config->EnableErrorPopups = true;
  Reply(ACCEPTED);
  Reply("", 500);
  Server().TakeReward(1, CountCall());
  Server().TakeReward(2);
  Server().TakeReward(3);

  driver.WaitUntil([&] { return calls == 1; });
  EXPECT_EQ(requests.size(), 1u);
  driver.Step();
  EXPECT_EQ(requests.size(), 2u);
  // The second request is answered with status 500. The waits make 1.9 + 1.1 = 3.0 seconds, so the
  // third must still be held at the first check and gone by the second.
  driver.Wait(1.9f);
  EXPECT_EQ(requests.size(), 2u);
  driver.Wait(1.1f);
  EXPECT_EQ(requests.size(), 3u);
  EXPECT_THAT(notices.at(0).description, HasSubstr("HTTP status 500"));
}

TEST_F(PipelineTest, AnActionWhoseReplyIsLostIsSentAgainAsItWasAndThePlayerHearsNothing) {
  Session().Config->EnableErrorPopups = true;
  const double pastDeadline = Http::DeadlineSeconds(ReplySize::Small) + 1;
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"broken off", [&] { BreakOff(); }},
      {"cut short", [&] { Reply(R"({"items":[{"diff":{"soft_curr)"); }},
      {"past its deadline", [&] { Service<Http>().HoldNextReply("take_reward", pastDeadline); }},
  };
  for (const auto& [way, lose] : ways) {
    SCOPED_TRACE(way);
    requests.clear();
    calls = 0;
    // The fault has to be set before the call so that it hits the first sending; the second one is
    // accepted by default.
    lose();
    Server().TakeReward(1, CountCall());
    Server().UpdateNickname("Sam");
    Settle(pastDeadline + Driver::PATIENCE);

    const auto sent = RequestsTo("take_reward");
    ASSERT_EQ(sent.size(), 2u);
    // The path holds the request id, so equal paths mean that the repeat kept its id.
    EXPECT_EQ(sent[0].path, sent[1].path);
    EXPECT_EQ(sent[0].body, sent[1].body);
    EXPECT_NE(RequestIdOf(RequestsTo("update_nickname").at(0).path), RequestIdOf(sent[0].path));
    EXPECT_EQ(calls, 1);
  }
  EXPECT_THAT(notices, IsEmpty());
  // Fetching changes nothing, so it needs no id.
  Server().GetProfile();
  Settle();
  EXPECT_EQ(RequestIdOf(RequestsTo("/api/profile/").at(0).path), "");
}

TEST_F(PipelineTest, NothingOvertakesARequestThatIsBeingSentAgain) {
  // The pauses before the three sendings again add up to more than the queue's patience.
  for (int lost = 0; lost < 3; ++lost) BreakOff();
  Server().TakeReward(1);
  Server().UpdateNickname("Sam");
  Settle();
  ASSERT_EQ(requests.size(), 5u);
  for (int sent = 0; sent < 4; ++sent) EXPECT_EQ(requests[sent].path, requests[0].path);
  EXPECT_THAT(requests[4].path, HasSubstr("update_nickname"));
}

TEST_F(PipelineTest, AnOutcomeThatStaysUnknownIsToldWithoutAskingForARepeatAndTheProfileIsFetchedOnceItCan) {
  ExpectError("Something went wrong with the network");
  Session().Config->EnableErrorPopups = true;
  // This breaks MAX_RESENDS + 2 connections: the first sending and its repeats take MAX_RESENDS +
  // 1 of them, and the last one costs the first fetch of the profile. The second fetch then gets
  // the 7.
  for (int lost = 0; lost <= NewServerManager::MAX_RESENDS + 1; ++lost) BreakOff();
  Reply(R"({"items":[{"hard_currency_count":7}]})");
  Profile().HardCurrency = 27;
  Server().RefillEnergy(CountCall()).OnFailure(CountFailure());
  driver.WaitUntil([&] { return failures == 1; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(RequestsTo("refill_energy").size(), NewServerManager::MAX_RESENDS + 1u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].descriptionKey, "error_outcome_unknown");

  Settle();
  EXPECT_EQ(RequestsTo("/api/profile/").size(), 2u);
  EXPECT_EQ(Profile().HardCurrency, 7);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(PipelineTest, AReplyWithoutItemsLeavesTheOutcomeUnknownAndBringsTheServersProfile) {
  Session().Config->EnableErrorPopups = true;
  Server().Status = ServerManagerStatus::DataLoaded;
  // This is whole JSON, so unlike a cut reply it is not asked for again; the next reply goes to
  // the profile.
  Reply(R"({"status_code":200})");
  Reply(R"({"items":[{"hard_currency_count":7}]})");
  Profile().HardCurrency = 27;  // As the gift's row has shown it.
  Server().UnlockGirlGift(3, 304, CountCall()).OnFailure(CountFailure());
  Settle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(unknownOutcomes, 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].descriptionKey, "error_outcome_unknown");
  EXPECT_EQ(RequestsTo("/api/profile/").size(), 1u);
  EXPECT_EQ(Profile().HardCurrency, 7);
}

TEST_F(PipelineTest, AnActionThatFailsBringsTheServersProfileInPlaceOfWhatWasShownAhead) {
  ExpectError("HTTP status 500");
  ExpectError("HTTP status 404");
  ExpectError("Internet reachability problems");
  Server().Status = ServerManagerStatus::DataLoaded;
  const struct {
    const char* way;
    std::function<void()> answer;
    std::function<PendingAction()> send;
  } ways[] = {
      {"refused", [&] { Reply(REFUSED); }, [] { return Server().UnlockGirlGift(3, 304); }},
      {"a server error", [&] { Reply("", 500); }, [] { return Server().UpgradeUserSkill(1); }},
      {"no such route", [&] { Reply(ACCEPTED, 404); }, [] { return Server().PurchaseItem(40, 1); }},
      {"unwritable", [] {},
       [] { return Server().CompleteDialog(Share(GirlStaticData{}), true, false, 5, std::nullopt); }},
  };
  for (const auto& [way, answer, send] : ways) {
    SCOPED_TRACE(way);
    requests.clear();
    failures = 0;
    Profile().HardCurrency = 27;  // As the caller has shown it.
    answer();
    const PendingAction action = send();
    // Lined up behind the action's own reply. The unwritable action never goes out, so there the
    // profile fetch takes this as the first reply.
    Reply(R"({"items":[{"hard_currency_count":7}]})");
    action.OnFailure(CountFailure());
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(RequestsTo("/api/profile/").size(), 1u);
    EXPECT_EQ(Profile().HardCurrency, 7);
  }
}

// What a caller is given for a quest's report under a hold ends as the report does: sent and answered once
// the purchase is accepted, or dropped with it.
TEST_F(PipelineTest, AReportHeldForAPurchaseEndsWithItsOwnReplyOrWithThePurchase) {
  ExpectError("A dialog needs a girl and a question");
  Server().Status = ServerManagerStatus::DataLoaded;
  const struct {
    const char* way;
    const char* reply;
    std::function<PendingAction()> buy;
    bool isSent;
  } ways[] = {
      {"accepted", ACCEPTED, [] { return Server().UnlockGirlGift(3, 304); }, true},
      {"refused", REFUSED, [] { return Server().UnlockGirlGift(3, 304); }, false},
      {"unwritable", ACCEPTED,
       [] { return Server().CompleteDialog(Share(GirlStaticData{}), true, false, 5, std::nullopt); }, false},
  };
  for (const auto& [way, reply, buy, isSent] : ways) {
    SCOPED_TRACE(way);
    requests.clear();
    calls = failures = 0;
    int ends = 0;
    Reply(reply);
    PendingAction report;
    {
      // The hold ends with the block, while a purchase that was sent is still unanswered; the
      // report made inside stays tied to the purchase all the same.
      const auto hold = Server().HoldQuestGoalsUntil(buy());
      report = Server().UpdateQuestGoal(61, 1, CountCall());
    }
    report.OnFailure(CountFailure());
    report.OnEnded({this, [&] {
                      ++ends;
                      EXPECT_EQ(calls + failures, 1) << "ended ahead of its callback or notice";
                    }});
    Settle();
    EXPECT_EQ(RequestsTo("update_quest_goal").size(), isSent);
    EXPECT_EQ(calls, isSent);
    EXPECT_EQ(failures, !isSent);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(PipelineTest, ActionsThatFailOneAfterAnotherEndWithAProfileThatKnowsThemAll) {
  ExpectError("HTTP status 500");
  Server().Status = ServerManagerStatus::DataLoaded;
  // The first failure's profile comes while the second action waits, so it is fetched again after that one.
  Reply("", 500);
  Reply(R"({"items":[{"hard_currency_count":1}]})");
  Reply("", 500);
  Reply(R"({"items":[{"hard_currency_count":7}]})");
  Server().UpgradeUserSkill(1);
  Server().UpgradeUserSkill(2);
  Settle();
  std::vector<std::string> paths;
  for (const Request& request : requests) paths.push_back(request.path);
  // The first fetch goes ahead of the second action, although that one was queued earlier.
  EXPECT_THAT(paths, ElementsAre(HasSubstr("upgrade_user_skill"), HasSubstr("/api/profile/"),
                                 HasSubstr("upgrade_user_skill"), HasSubstr("/api/profile/")));
  EXPECT_EQ(Profile().HardCurrency, 7);
}

TEST_F(PipelineTest, AProfileAskedForWhileAnActionIsUnderWayIsFetchedAgainAfterIt) {
  Server().Status = ServerManagerStatus::DataLoaded;
  // The server may carry the action out after it has read the profile, which would then take back its charge.
  Reply(ACCEPTED);
  Reply(R"({"items":[{"hard_currency_count":1}]})");
  Reply(R"({"items":[{"hard_currency_count":7}]})");
  // Holding the reply for a second keeps the action under way; the two steps below let it leave
  // before the profile is asked for.
  Service<Http>().HoldNextReply("upgrade_user_skill", 1);
  Server().UpgradeUserSkill(1);
  driver.Step(2);
  Server().GetProfile();
  Settle();
  EXPECT_EQ(RequestsTo("/api/profile/").size(), 2u);
  EXPECT_EQ(Profile().HardCurrency, 7);
}

TEST_F(PipelineTest, ALateReplyReachesItsCallerButDoesNotFreeTheQueue) {
  // The first reply comes at 3.5 seconds, after the queue has given up on it and sent the second
  // request. If it freed the queue, the third would be out by the 4 seconds checked below; the
  // second, held for 9, still blocks it.
  Service<Http>().HoldNextReply("take_reward", 3.5f);
  Service<Http>().HoldNextReply("take_reward", 9);
  Server().TakeReward(1, CountCall());
  Server().TakeReward(2);
  Server().TakeReward(3);
  driver.Wait(4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(PipelineTest, TheDifferenceWithTheHighestIdIsAppliedExceptForAGirlsEnergy) {
  // The item with id 7 has no difference, so the highest id that has one is 5, and of the two
  // items with it the first wins: 5 and not 6. For a girl's energy the first difference is taken,
  // which gives 1.
  const std::string reply =
      R"({"items":[{"diff":{"soft_currency_count":1}},{"id":3,"diff":{"soft_currency_count":3}},
      {"id":7},{"id":5,"diff":{"soft_currency_count":5}},{"id":5,"diff":{"soft_currency_count":6}}]})";
  Reply(reply);
  Server().TakeReward(1);
  Settle();
  EXPECT_EQ(Profile().SoftCurrency, 5);

  Reply(reply);
  Server().RefillGirlEnergy(1, false);
  Settle();
  EXPECT_EQ(Profile().SoftCurrency, 1);
}

TEST_F(PipelineTest, AnOfflineActionLocksNothingAndSurvivesTheLossOfItsPopup) {
  Service<Http>().isReachable = false;
  CurrentMatch().SetInteractable(true);
  Server().UpdateGallerySize(5, CountCall());
  EXPECT_FALSE(isLocked);
  EXPECT_FALSE(CurrentMatch().Interactable());

  popup.reset();
  driver.Step(5);
  ASSERT_EQ(notices.size(), 2u);
  Service<Http>().isReachable = true;
  // Here cancelling sends the waiting action; only then is the UI locked and the match made
  // interactable again.
  notices.back().onCancel();
  EXPECT_TRUE(isLocked);
  EXPECT_TRUE(CurrentMatch().Interactable());
  Settle();
  EXPECT_EQ(calls, 1);
}

TEST_F(PipelineTest, TechnicalWorksStopTheMatchAndShowOnePopupInPlaceOfALoadingFailure) {
  // Here calls counts the checks of the match, one for each 503, while the popup comes once for
  // both.
  Areas().Match.TechnicalWorkCheck = [&] { ++calls; };
  Server().OnLoadingFailed.Add(CountLoadingFailure());
  Reply("", 503);
  Reply("", 503);
  Server().LoadContent();
  Server().GetProfile();
  Settle();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(failures, 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, Notice::Kind::TechWorks);
}

TEST_F(PipelineTest, EmptyContentIsAFailedStep) {
  Server().OnCompleteLoadingProfile.Add(CountCall());
  Server().OnLoadingFailed.Add(CountLoadingFailure());
  // An object without items, an empty list and a null item all count as no content, which makes
  // three failures.
  for (const char* reply : {"{}", R"({"items":[]})", R"({"items":[null]})"}) {
    Reply(reply);
    Server().LoadContent();
    Settle();
  }
  EXPECT_EQ(failures, 3);

  // Content without its maps is complained of, but it is content.
  AllowError("");
  Reply(ACCEPTED);
  // The content step passes this time and the step after it gets an empty list, so failures goes
  // from 3 to 4 with the profile still not loaded.
  Reply(R"({"items":[]})");
  Server().LoadContent();
  Settle();
  EXPECT_EQ(Server().Status, ServerManagerStatus::LoadingDynamicData);
  EXPECT_EQ(failures, 4);
  EXPECT_EQ(calls, 0);
}

TEST_F(PipelineTest, NoSecretReachesTheLog) {
  ExpectError("Json parsing error /api/session/");
  ExpectError("Nothing at");
  Reply(R"({"items":[{"key":"new-key")");
  Server().ConnectWithHendari({"user-id", "Sam", "the-token", "the-secret", "mobile"});
  // The body echoes the key escaped and plain. The fragment searched for below is common to both
  // forms, so either of them in the log would be found.
  Reply(Format("Nothing at ?key={0} or {1}", EscapeUrl(KEY), KEY), 404);
  Server().TakeReward(1);
  Settle();

  EXPECT_TRUE(WasLogged("Post fire /api/session/"));
  for (const char* secret : {"user-id", "the-token", "the-secret", "new-key", "cret"}) {
    EXPECT_FALSE(WasLogged(secret)) << secret;
  }
}

TEST_F(PipelineTest, TheProfileIsFetchedAtTheThirdStepWithoutNews) {
  const auto fetches = [&] {
    return std::ranges::count_if(requests,
                                 [](const Request& r) { return r.path.starts_with("/api/profile/"); });
  };
  Server().StartServerSync();
  Server().StartServerSync();
  driver.Wait(29);
  EXPECT_EQ(fetches(), 0);
  // The counts fit steps ten seconds apart: the third falls at 30, past the 29 waited above. The
  // reward at 45 is news, so three steps pass again, at 50, 60 and 70, and the next fetch falls
  // between 69 and 71.
  driver.Wait(16);
  EXPECT_EQ(fetches(), 1);

  Server().TakeReward(1);
  driver.Wait(24);
  EXPECT_EQ(fetches(), 1);
  // A null reply brings no news, so the count does not start over and the step at 80 fetches
  // again.
  Reply("null");
  driver.Wait(2);
  EXPECT_EQ(fetches(), 2);
  driver.Wait(10);
  EXPECT_EQ(fetches(), 3);
}

TEST_F(PipelineTest, AnAnalyticsRecordTravelsAsATextUnderItsKindsName) {
  Server().SendEvent(AnalyticShowRateMeData{});
  Server().SendEvent(
      AnalyticCrosspromoEvent{.project = "p", .action = AnalyticCrosspromoEvent::ActionType::COMPLETED});
  Server().SendEvent(AnalyticSwitchMap{{.title = "t"}, "m"});
  Server().SendEvent(AnalyticRegisterData{});
  // The base record has no kind, which the fixture writes as null. The list is read without
  // Settle, since analytics are sent in the call itself.
  Server().SendEvent(BaseAnalyticLoadingEventData{});
  EXPECT_THAT(analytics, ElementsAre("show_rate_me {}", R"(crosspromo {"project":"p","action":1})",
                                     R"(switch_map {"title":"t","map":"m"})",
                                     testing::StartsWith("register {"), testing::StartsWith("null {")));
}

}  // namespace
}  // namespace velmora

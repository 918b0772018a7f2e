/*
 * Plays the game through the local server's actions and checks what they pay, cost and refuse. A
 * test usually begins with Start, which may name a prepared state, and then sends actions with Do,
 * or with ExpectRefused where an error is due. Replies show what an action gave, and Saved() shows
 * what lasted. EditPlayer and AdvanceTime go round the requests to set up a state or move the
 * clock. The order of steps matters, since later expectations build on the energy, time and
 * matches that earlier steps left.
 */
#include <gmock/gmock.h>

#include "localserver/Visitor.h"

namespace velmora::localserver {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using Rule = ServerTest;

/// Her questions that stages of this type ask: those of her talks, or those of her first dialog's scenes.
std::vector<int> QuestionsOf(const SRIStaticData& wire, int girl, StageType type = StageType::GirlQuestion) {
  std::vector<int> questions;
  for (const auto& [stageId, stage] : *wire.dialog_stage) {
    if (stage.type != type || stage.girl_id != girl) continue;
    // A stage names its question by title and not by id, so the ids have to be found by comparing
    // titles. Questions that share a title are all taken. With no match the list stays empty, and
    // the .at(0) of the callers then throws.
    for (const auto& [id, question] : *wire.question) {
      if (question.title == stage.parameter) questions.push_back(id);
    }
  }
  return questions;
}

// Goes from the first match to the end of the first date, sending the dialog and the date's
// completion twice each. The second dialog report is accepted but pays nothing, while the second
// completion is refused.
TEST_F(Rule, TheOpeningPaysItsAnswersAndItsDateOnce) {
  Start();
  const int cash = Saved().cash;
  // Counted from the content, so the expected sum of 15 for each answer follows when questions are
  // added or removed.
  const int answers = QuestionsBeforeFirstDate(server->Definitions().Wire, 3).value();

  // Fields of a diff are optional: this checks that the energy is not mentioned at all, which is
  // not the same as its being 0.
  EXPECT_FALSE(Do("use_item", "{'item_id': 40, 'count': 1, 'girl_id': 3}").diff->current_energy);
  Do("start_game", "{'match_id': 'left'}");
  // The match 'left' was begun and abandoned, so these figures are those after two starts. The
  // profile is copied out because the reply it belongs to is gone at the end of the statement.
  const SRIProfile started = *Do("start_game", "{'match_id': 'first'}").diff;
  EXPECT_EQ(started.current_energy, 12);
  EXPECT_EQ(started.time_of_day, DayTimeType::Evening);
  // Starting does not count as a date. The count goes from 0 to 1 only when the match is
  // completed, as checked further down.
  EXPECT_EQ(started.current_date_count, 0);
  Do("complete_girl_start_dialog", "{'girl_id': 3}");
  Do("complete_girl_start_dialog", "{'girl_id': 3}");
  EXPECT_EQ(Saved().cash, cash + answers * 15);

  const std::string completion = "{'match_id': 'first', 'girl_id': 3, 'zone_id': 0, 'is_win': true}";
  const SRIsVoid reply = Do("complete_game", completion);
  const auto won = FromJson<SRICompleteGame>(reply.response.Text);
  EXPECT_EQ(won.photos.at(0).photo_id, 301);
  EXPECT_EQ(won.messages.at(0).message_id, 301);
  // The saved count equals the count won only as long as the player held none of that item before
  // the date.
  EXPECT_EQ(Saved().items.at(won.items->at(0).item_id), won.items->at(0).count);
  EXPECT_EQ(Saved().cash, cash + answers * 15 + won.soft);
  EXPECT_EQ(reply.diff->is_first_scenario_complete, true);
  EXPECT_EQ(reply.diff->current_date_count, 1);
  // The same text is sent again on purpose: a finished match can be neither completed nor started
  // a second time.
  ExpectRefused("complete_game", completion);
  ExpectRefused("start_game", "{'match_id': 'first'}");
}

// During the tutorial a lack of energy stops nobody, and time brings no offers or daily rewards.
// Both change once step 180 is reported.
TEST_F(Rule, TheTutorialIsNeverHeldUpAndNothingBeginsBeforeItsEnd) {
  Start();
  // More starts than the energy covers. The opening test has 12 left after two, and the end of
  // this test shows that 3 is too little for one, so the five others cannot all be paid for. They
  // still go through, and energy stops at 0.
  for (int match = 0; match < 7; ++match) Do("start_game", "{'match_id': '" + std::to_string(match) + "'}");
  EXPECT_EQ(Saved().energy, 0);
  EXPECT_EQ(Saved().time_of_day, DayTimeType::Night);
  EXPECT_EQ(Saved().girls.at(4).zone, ZoneType::Square);
  Do("unlock_girl_gift", "{'girl_id': 4, 'gift_id': 401}");
  EXPECT_THAT(Saved().tutorial_steps, Contains(140));

  // A month passes with the tutorial unfinished, long enough for anything that runs by the clock
  // to have shown itself.
  server->AdvanceTime(30 * 24h);
  EXPECT_TRUE(visitor->Profile().player_promo->empty());
  ExpectRefused("take_daily_reward", "{}");
  Do("complete_tutorial_step", "{'tutorial_step_id': 180}");
  EXPECT_TRUE(Has(Saved().tutorial_steps, 120)) << "The last step stands for those whose reports were lost";
  // Reporting the last step again is harmless and does not bring the puzzle event forward. It
  // appears only in the profile read after the clock has moved on.
  EXPECT_FALSE(Do("complete_tutorial_step", "{'tutorial_step_id': 180}").diff->puzzle_event);
  server->AdvanceTime(1h);
  EXPECT_TRUE(visitor->Profile().puzzle_event);

  // The counterpart of the seven free starts: with the tutorial over, the same action is refused
  // for want of energy.
  server->EditPlayer([](Player& player) { player.progress.energy = 3; });
  ExpectRefused("start_game", "{'match_id': 'too tired'}");
}

// Follows one girl through right and wrong answers, a fact bought with right ones, tiredness and
// recovery. The talks add up, so putting one in or taking one out shifts the later expectations.
TEST_F(Rule, TalksEarnFactsAndTireHer) {
  Start("midgame");
  const SRIStaticData& wire = server->Definitions().Wire;
  const int question = QuestionsOf(wire, 4).at(0);
  // The braces fill the request in the order girl, correct, fact, question, as in the JSON written
  // out for the fact below.
  const auto answer = [&](bool isRight) {
    return ToJson(ServerCompleteDialogRequestData{4, isRight, false, question});
  };
  const auto paid = [&](const std::string& answered) {
    return FromJson<SRICompleteDialog>(Do("complete_dialog", answered).response.Text).soft;
  };
  // One whole talk: it has to be started anew each time, because an answer uses it up.
  const auto talk = [&](bool isRight) {
    Do("start_dialog", "{'girl_id': 4}");
    return paid(answer(isRight));
  };
  // A talk asks one of her talks' questions, once, and none of her first dialog's.
  const auto answerTo = [](int asked) {
    return ToJson(ServerCompleteDialogRequestData{4, true, false, asked});
  };
  Do("start_dialog", "{'girl_id': 4}");
  // The refusal leaves the talk open, so the proper answer on the next line is still paid.
  ExpectRefused("complete_dialog", answerTo(QuestionsOf(wire, 4, StageType::FirstDialogQuestion).at(0)));
  // A right answer is worth 15, and 20% more makes 18. The wrong one below pays 6, which is 5 with
  // the same 20%.
  EXPECT_EQ(paid(answer(true)), 18);  // With the 20% of her hair pin.
  ExpectRefused("complete_dialog", answer(true));
  // Another question of hers, not yet asked, fails as well: the limit is one answer for a talk,
  // not one for a question.
  ExpectRefused("complete_dialog", answerTo(QuestionsOf(wire, 4).at(1)));
  EXPECT_EQ(talk(false), 6);
  talk(true);
  talk(true);
  // Three right answers have been given by now, the wrong one not counting, and fact 2 is still
  // out of reach. The fourth, on the next line, opens it.
  ExpectRefused("open_girl_fact", "{'girl_id': 4, 'fact_id': 2}");
  talk(true);
  Do("open_girl_fact", "{'girl_id': 4, 'fact_id': 2}");
  const std::string fact = "{'girl_id': 4, 'is_correct': true, 'is_fact': true, 'question_id': 2}";
  // The question about an opened fact is answered without start_dialog, and only once. Afterwards
  // her right answers are back at 0 and the fact's message has been received.
  Do("complete_dialog", fact);
  ExpectRefused("complete_dialog", fact);
  EXPECT_EQ(Saved().girls.at(4).right_answers, 0);
  EXPECT_THAT(Saved().messages, Contains(FactMessageId(4, 2)));

  // Wrong answers tire her too. With these five she has had ten talks in this test, and the next
  // is refused.
  for (int more = 0; more < 5; ++more) talk(false);
  EXPECT_EQ(StateOf(4), GirlState::Tired);
  ExpectRefused("start_dialog", "{'girl_id': 4}");
  // One jump covers two separate recoveries, the player's energy and the girl's own.
  server->AdvanceTime(200s);
  const SRIProfile later = visitor->Profile();
  EXPECT_EQ(later.current_energy, 14);
  EXPECT_EQ(later.energy_update_next_time, 25);
  EXPECT_EQ(StateOf(4), GirlState::Avaliable);
}

// Runs the same purchases twice, in a state without promotions and in one with them, and compares
// what left the purse with the price expected.
TEST_F(Rule, ChargesWhatTheClientShows) {
  // Usual and Promoted are totals in whichever currency the action takes. The table does not say
  // which, as the sum below covers both.
  struct Price {
    const char* Action;
    const char* Data;
    int Usual;
    int Promoted;
  };
  // Where a promotion applies the price is halved and rounded down: 5 becomes 2, 69 becomes 34 and
  // 9 becomes 4. Refills, the gift and extra turns cost the same in both runs. The second purchase
  // of extra turns in a match is dearer, 13 after 9.
  const Price prices[] = {
      {"purchase_item", "{'item_id': 45, 'count': 1}", 5, 2},
      {"upgrade_user_skill", "{'skill_id': 3}", 150, 75},
      {"upgrade_girl_skill", "{'girl_id': 1, 'gem_id': 1, 'is_force': true}", 3, 1},
      {"open_girl_super_game", "{'girl_id': 3, 'item_id': 12, 'is_force': true}", 12, 6},
      {"roll_gacha", "{'times': 10, 'is_force': true}", 69, 34},
      {"take_quest_reward", "{'quest_id': 63, 'is_force': true}", 18, 9},
      {"refill_energy", "null", 20, 20},
      {"refill_girl_energy", "{'girl_id': 3}", 100, 100},
      {"unlock_girl_gift", "{'girl_id': 3, 'gift_id': 303}", 35, 35},
      {"update_gallery_size", "{'size': 5}", 9, 4},
      {"buy_extra_turns", "{'match_id': 'm', 'power': 0}", 9, 9},
      {"buy_extra_turns", "{'match_id': 'm', 'power': 1}", 13, 13},
  };
  for (bool isPromoted : {false, true}) {
    Start(isPromoted ? "events" : "midgame");
    // Makes every row purchasable: with none of item 12 the super game must be bought by force, a
    // tired girl has something to refill, and 1000 crystals cover the list. The timed event is
    // begun in both runs, so it makes no difference between them.
    server->EditPlayer([](Player& player) {
      player.Begin(HappeningKind::TimedEvent, 1);
      player.progress.items[12] = 0;
      player.progress.girls[3].fatigue = 10;
      player.progress.crystals = 1000;
    });
    // Serves two rows of the table: it uses energy, without which the refill would be refused as
    // needless, and it is the match for which extra turns are bought.
    Do("start_game", "{'match_id': 'm'}");
    for (const Price& price : prices) {
      // Taken anew before each action, so a row is charged with its own cost and not with those
      // before it.
      const Progress before = Saved();
      Do(price.Action, price.Data);
      // Adding both differences gives the price whichever currency was used, provided that the
      // action hands back neither cash nor crystals.
      const int paid = before.cash - Saved().cash + before.crystals - Saved().crystals;
      EXPECT_EQ(paid, isPromoted ? price.Promoted : price.Usual) << price.Action;
    }
    // The power comes from the request, so a value far beyond the 0 and 1 sold above has to be
    // turned down.
    ExpectRefused("buy_extra_turns", "{'match_id': 'm', 'power': 40}");
  }
}

/// A purchase that would give nothing takes nothing: energy or her energy that is full, a gift that she
/// has, a level above the top.
TEST_F(Rule, WhatWouldGiveNothingIsNotSold) {
  // The girl's upgrades for different gems lie in one table, so those of gem 1 are picked out
  // before the highest level is taken. The result is 0 if there are none.
  const auto topLevel = [](const Player& player) {
    int top = 0;
    for (const auto& [id, upgrade] : player.wire.girl->at(1).girl_upgrades)
      if (upgrade.gem_id == GemType(1)) top = std::max(top, upgrade.upgrade_level);
    return top;
  };
  // Edit brings the player to the point where the action has nothing left to give.
  struct Case {
    const char* Action;
    const char* Data;
    std::function<void(Player&)> Edit;
  };
  // Energy is tried both at its maximum and 5 above it, since rewards may lift it past the limit:
  // a check for equality alone would sell a refill in the second case.
  const Case cases[] = {
      {"refill_energy", "null",
       [](Player& player) { player.progress.energy = player.content.Balance().max_energy_count; }},
      {"refill_energy", "null",
       [](Player& player) { player.progress.energy = player.content.Balance().max_energy_count + 5; }},
      {"refill_girl_energy", "{'girl_id': 3, 'is_ads': false}",
       [](Player& player) { player.progress.girls[3].fatigue = 0; }},
      {"unlock_girl_gift", "{'girl_id': 3, 'gift_id': 303}",
       [](Player& player) { player.progress.girls[3].gifts.push_back(303); }},
      {"upgrade_user_skill", "{'skill_id': 3}",
       [](Player& player) {
         // Raises the skill to the highest level that the content defines, so the case holds when
         // levels are added.
         for (const auto& [level, upgrade] : player.wire.skill->at(3).skill_upgrades)
           player.progress.skills[3] = std::max(player.progress.skills[3], level);
       }},
      {"upgrade_girl_skill", "{'girl_id': 1, 'gem_id': 1, 'is_force': true}",
       [&](Player& player) { player.progress.girls[1].upgrades[1] = topLevel(player); }},
  };
  Start("midgame");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Action);
    // The money comes first, so that a refusal cannot be put down to an empty purse. Start ran
    // once before the loop, so the edits of earlier cases remain in force.
    server->EditPlayer([&](Player& player) {
      player.progress.cash = player.progress.crystals = 1000;
      each.Edit(player);
    });
    ExpectRefused(each.Action, each.Data);
  }
}

/// Every paying action sent once pays, and the whole round sent again changes nothing: a reply that was lost
/// may be followed by the same request.
TEST_F(Rule, EveryClaimPaysOnce) {
  Start("events");
  // Girl 6 is borrowed, and has not been met.
  server->EditPlayer([](Player& player) {
    // Prepares claims made further down: the three right answers are for opening a fact of girl 6,
    // and the promised 10 of soft currency is taken as reward 1.
    player.progress.girls[3].facts = {1, 2, 3, 4};
    player.progress.girls[6].right_answers = 3;
    player.Promise(RewardReason::PuzzleEventBronzeChest, {{0, 10, RewardType::SoftCurrency}});
  });
  // Played before the claims because the extra currency for a win needs a date that was won.
  Date(3);
  // Her first dialog's answers after its date are sent one by one.
  const std::string answer = ToJson(ServerCompleteDialogRequestData{
      6, true, false, QuestionsOf(server->Definitions().Wire, 6, StageType::FirstDialogQuestion).at(0)});
  struct Claim {
    std::string Action;
    std::string Data;
    bool IsAcceptedAgain = false;  ///< Answered as before, paying nothing.
  };
  // The order counts: a fact is opened before its question is answered, and 'replayed' is started
  // before it is completed. 'later' is left running, which shows that a start sent twice is
  // refused for an unfinished match too.
  const Claim claims[] = {
      {"take_quest_reward", "{'quest_id': 2}"},
      {"take_affection_reward", "{'affection_id': 301}"},
      {"take_reward", "{'reward_id': 1}"},
      {"take_daily_reward", "{'double': false}"},
      {"take_facebook_reward", "null"},
      {"take_video_reward", "{'reward_group': 0}"},
      {"add_additional_currency_for_win_and_ads", "{'count': 100}"},
      {"get_zone_revenue", "{'zone_id': 0}"},
      {"roll_gacha", "{'times': 1}"},
      {"complete_cross_promo_game", "{'project_type': 4}"},
      {"complete_girl_start_dialog", "{'girl_id': 6}", true},
      {"complete_dialog", answer, true},
      {"open_girl_fact", "{'girl_id': 6, 'fact_id': 1}"},
      {"complete_dialog", "{'girl_id': 6, 'is_correct': true, 'is_fact': true, 'question_id': 1}"},
      {"start_game", "{'match_id': 'replayed'}"},
      {"complete_game", "{'match_id': 'replayed', 'girl_id': 3, 'zone_id': 0, 'is_win': false}"},
      {"start_game", "{'match_id': 'later'}"},
  };
  // Everything that counts as payment. Energy is included because it is what a start changes. The
  // first round asks only for a difference, not for a gain, since a start takes and does not give.
  const auto wealth = [](const Progress& of) {
    return std::tuple(of.cash, of.crystals, of.energy, ToJson(of.items), of.photos, of.messages);
  };
  for (const Claim& claim : claims) {
    const auto before = wealth(Saved());
    Do(claim.Action, claim.Data);
    EXPECT_NE(wealth(Saved()), before) << claim.Action;
  }
  // The clock stands still between the rounds, so nothing that renews with time can be claimed
  // afresh.
  for (const Claim& claim : claims) {
    // The whole progress is compared here, not only the wealth, so that a counter or a mark
    // changed by the repeated request shows up too.
    const std::string before = ToJson(Saved());
    // Sent with Act, because most of these must fail: an empty error is right only for claims
    // marked as accepted again.
    EXPECT_EQ(visitor->Act(claim.Action, claim.Data).error_message.empty(), claim.IsAcceptedAgain)
        << claim.Action;
    EXPECT_EQ(ToJson(Saved()), before) << claim.Action << " " << claim.Data;
  }
}

/// Requests that were once sound, or that name what the player has not reached, give nothing.
TEST_F(Rule, WhatThePlayerHasMovedPastOrNotReachedGivesNothing) {
  Start("events");
  // A date may name a locked zone, but not win the items that open the next ones.
  Do("start_game", "{'match_id': 'hotel'}");
  const auto won = FromJson<SRICompleteGame>(
      Do("complete_game", "{'match_id': 'hotel', 'girl_id': 3, 'zone_id': 4, 'is_win': true}").response.Text);
  for (const SRICompleteGameReward& drop : won.items.value()) {
    EXPECT_THAT(server->Definitions().Wire.zone->at(4).rewards, testing::Not(Contains(drop.item_id)));
  }

  // Reason is the exact message expected, so a request refused on other grounds fails the test.
  // Before may be left out, and is then an empty function that the loop skips.
  struct Case {
    const char* Action;
    const char* Data;
    const char* Reason;
    std::function<void()> Before;
  };
  // The cases share one player and run in order. The first needs 'date 1' to be over, so its Date
  // must be the first of the test. The last four have no preparation of their own and rely on the
  // events ended by the case before them.
  const Case cases[] = {
      {"buy_extra_turns", "{'match_id': 'date 1', 'power': 0}", "That match is not running",
       [&] { Date(3); }},
      {"add_additional_currency_for_win_and_ads", "{'count': 1}", "No date has earned that",
       [&] { Date(3, false); }},
      {"open_girl_fact", "{'girl_id': 3, 'fact_id': 3}", "There is no talk with her",
       [&] {
         // She has the right answers, and a talk is open, but with girl 4. What is missing is a
         // talk with the girl whose fact is asked for.
         server->EditPlayer([](Player& player) { player.progress.girls[3].right_answers = 3; });
         Do("start_dialog", "{'girl_id': 4}");
       }},
      // Once the events are over.
      {"start_dungeon_event_game", "{'event_id': 1, 'level_id': 1, 'match_id': 'late'}",
       "That event is not in progress",
       [&] {
         // The dungeon is entered while it still runs, so that the refusal comes from its end and
         // not from its never having been started.
         Do("start_dungeon_event", "{'event_id': 1}");
         server->EditPlayer([](Player& player) {
           player.End(HappeningKind::Dungeon, 1);
           player.End(HappeningKind::Crosspromo, 1);
           player.End(HappeningKind::PuzzleEvent, 1);
         });
       }},
      {"unlock_dungeon_level_part", "{'event_id': 1, 'level_id': 2, 'part_id': 1, 'is_force': true}",
       "That event is not in progress"},
      {"start_dungeon_event", "{'event_id': 1}", "That event is not running"},
      {"complete_cross_promo_game", "{'project_type': 4}", "That cross-promotion is not running"},
      {"start_puzzle_event", "null", "No puzzle event is running"},
  };
  for (const Case& each : cases) {
    if (each.Before) each.Before();
    // Taken after Before has run, so that only the refused request is held to account for a
    // change.
    const std::string before = ToJson(Saved());
    EXPECT_EQ(visitor->Act(each.Action, each.Data).error_message, each.Reason) << each.Action;
    EXPECT_EQ(ToJson(Saved()), before) << each.Action;
  }
}

// One ration covers different rewards: a refill by advert also blocks the video reward until an
// hour has passed. Paying remains possible in between.
TEST_F(Rule, AdvertsAreRationedWhateverTheyGive) {
  Start("midgame");
  // Needed before every refill, by advert or paid, because one for a rested girl is refused for
  // that reason alone.
  const auto tire = [&] {
    server->EditPlayer([](Player& player) { player.progress.girls[3].fatigue = 10; });
  };
  const std::string byAdvert = "{'girl_id': 3, 'is_ads': true}";
  tire();
  const int cash = Saved().cash;
  Do("refill_girl_energy", byAdvert);
  EXPECT_EQ(Saved().girls.at(3).fatigue, 0);
  EXPECT_EQ(Saved().cash, cash);

  tire();
  ExpectRefused("refill_girl_energy", byAdvert);
  ExpectRefused("take_video_reward", "{'reward_group': 1}");
  Do("refill_girl_energy", "{'girl_id': 3, 'is_ads': false}");
  // The wait is for the advert, but it may rest her as well, hence the new tiring that follows.
  server->AdvanceTime(1h);
  tire();
  Do("refill_girl_energy", byAdvert);
}

TEST_F(Rule, QuestsChainAndDailiesAndTheCalendarRenew) {
  Start("midgame");
  EXPECT_EQ(
      FromJson<SRITakeQuestReward>(Do("take_quest_reward", "{'quest_id': 2}").response.Text).new_quest_id, 3);
  // Goal 31 belongs to quest 3, which the reward before it opened. Its 14 is looked up again at
  // the end, to show that ordinary quests keep their progress when the daily ones are renewed.
  Do("update_quest_goal", "{'goal_id': 31, 'goal_progress': 14}");
  // Reported progress is added up: 2 is not enough for quest 50, but 2 and then 1 make the 3 that
  // it takes.
  Do("update_quest_goal", "{'goal_id': 501, 'goal_progress': 2}");
  ExpectRefused("take_quest_reward", "{'quest_id': 50}");
  Do("update_quest_goal", "{'goal_id': 501, 'goal_progress': 1}");
  Do("take_quest_reward", "{'quest_id': 50}");

  // Claims days 3 to 7, each after a day has passed. The last reply names day 8 as the next.
  for (int day = 3; day <= 7; ++day) {
    server->AdvanceTime(24h);
    EXPECT_EQ(Do("take_daily_reward", "{}").diff->daily_reward_next_day, day + 1);
  }
  // On the day after the seventh claim there is nothing more to take, while daily quest 50 can be
  // claimed again.
  server->AdvanceTime(24h);
  EXPECT_EQ(visitor->Profile().can_get_daily_reward, false);
  EXPECT_FALSE(Saved().quests.at(50).claimed);
  EXPECT_EQ(Saved().quests.at(3).goals.at(31), 14);
}

// Moves the day along by lost dates and looks after each one at where the girls are: in an open
// zone, never in the Mall, and not in the NightClub in the morning.
TEST_F(Rule, GirlsAreAlwaysWithinReach) {
  Start("midgame");
  server->EditPlayer([](Player& player) { player.GiveGirl(11); });
  for (int date = 0; date < 12; ++date) {
    Date(4, false);
    const Progress progress = Saved();
    for (const auto& [id, girl] : progress.girls) {
      EXPECT_TRUE(progress.zones.contains(static_cast<int>(girl.zone)) && girl.zone != ZoneType::Mall) << id;
      EXPECT_FALSE(girl.zone == ZoneType::NightClub && progress.time_of_day == DayTimeType::Morning) << id;
    }
    // Comparing the two conditions checks both ways: girl 3 is away at night, and at no other
    // time.
    EXPECT_EQ(StateOf(3) == GirlState::NotAvaliable, progress.time_of_day == DayTimeType::Night);
  }

  // Puts the hearts and items in place before zone 6 is unlocked. Opening it brings girls 5 and 6
  // along.
  server->EditPlayer([](Player& player) {
    player.progress.girls[2].hearts = 4;
    player.GiveItem(17, 4);
  });
  Do("unlock_zone", "{'zone_id': 6}");
  EXPECT_TRUE(Saved().girls.at(5).owned && Saved().girls.at(6).owned);
}

TEST_F(Rule, TheLeagueEndsWithPrizesByPlace) {
  Start("events");
  Date(3, true, false, 50);
  Do("start_puzzle_event");
  // A refill is used because its reply carries the league table. It comes after a date, as full
  // energy cannot be refilled.
  const SRIProfilePuzzleEvent early = *Do("refill_energy").diff->puzzle_event;
  EXPECT_EQ(early.rating.size(), 100u);
  EXPECT_EQ(early.rating.at(0).score, 20);
  server->AdvanceTime(12h);
  // Nothing was played in between, so entry 1 has gained its points through time alone.
  EXPECT_GT(visitor->Profile().puzzle_event->rating.at(1).score, early.rating.at(1).score);
  Date(3, true, false, 500);

  // The second half of the league's 24 hours. After it the event is gone from the profile and its
  // prizes wait among the rewards.
  server->AdvanceTime(12h);
  const SRIProfile after = visitor->Profile();
  EXPECT_FALSE(after.puzzle_event);
  EXPECT_EQ(after.rewards->at(1).reason, RewardReason::PuzzleEventGoldChest);
  EXPECT_EQ(after.rewards->at(2).reason, RewardReason::PuzzleEventNewGirl);
  EXPECT_EQ(StateOf(5), GirlState::Locked);
  // The girl is a prize that has to be collected: she stays locked until reward 2 is taken,
  // although the league is over.
  Do("take_reward", "{'reward_id': 2}");
  EXPECT_EQ(StateOf(5), GirlState::Avaliable);
}

TEST_F(Rule, TheDungeonCanBeClearedWithItsOwnKeys) {
  Start("events");
  server->EditPlayer([](Player& player) { player.GiveItem(31, 100); });
  Do("start_dungeon_event", "{'event_id': 1}");
  // Level 2 is closed until level 1 is won. The loop further down therefore depends on the levels
  // coming in ascending order.
  ExpectRefused("start_dungeon_event_game", "{'event_id': 1, 'level_id': 2, 'match_id': 'ahead'}");
  // Plays one match from start to finish under a fresh id, since an id that has been used is
  // refused, and returns a copy of the changes.
  const auto play = [&](int level, bool isWin) {
    const std::string id = std::to_string(++matchesPlayed);
    Do("start_dungeon_event_game", ToJson(ServerStartDungeonEventGameRequestData{1, level, id}));
    return *Do("complete_dungeon_event_game",
               ToJson(ServerCompleteDungeonEventGameRequestData{1, level, id, isWin}))
                .diff;
  };
  // A lost match is counted and leaves the level open, for the loop begins with level 1 again.
  EXPECT_EQ(play(1, false).json_data->dungeon_event->at(1).fail_count, 1);

  for (const auto& [id, level] : server->Definitions().Wire.dungeon_event->at(1).levels) {
    for (const auto& [part, condition] : level.unlock_conditions) {
      // The request leaves is_force out, unlike the forced unlocking in the test of ended events,
      // because here the keys have to suffice.
      const std::string unlocking = ToJson(ServerUnlockDungeonEventLevelPartRequestData{1, id, part});
      Do("unlock_dungeon_level_part", unlocking);
      ExpectRefused("unlock_dungeon_level_part", unlocking);
    }
    const SRIProfile profile = play(id, true);
    // The chests are emptied before the next level, whose parts are unlocked with what the dungeon
    // has given. The loop runs over a copy of the profile, so taking a reward does not disturb it.
    for (const auto& [reward, chest] : *profile.rewards)
      Do("take_reward", ToJson(ServerTakeRewardRequestData{reward}));
  }
  EXPECT_EQ(visitor->Profile().json_data->dungeon_event->at(1).status, SpecialEventStatus::Completed);
  EXPECT_TRUE(Saved().girls.at(10).owned && Saved().girls.at(11).owned);
  EXPECT_THAT(Saved().photos, Contains(9008));
}

TEST_F(Rule, ADungeonMatchCountsForItsOwnEventAlone) {
  ServerOptions options = TestOptions("events");
  options.EditContent = [](Content& content) {
    // Both are copies and not references: adding an event to the same containers could move or
    // change what a reference points to.
    const SRIStaticDataDungeonEvent dungeon = content.Wire.dungeon_event->at(1);
    const Extras plan = content.HappeningOf(HappeningKind::Dungeon, 1).Plan;
    (*content.Wire.dungeon_event)[2] = dungeon;
    content.Happenings.push_back({HappeningKind::Dungeon, 2, plan});
  };
  // Built by hand and not with Start, because the content is altered. The server has to exist
  // first, as the visitor needs its address.
  server.emplace(options);
  visitor.emplace(server->Address()).SignIn();
  Do("start_dungeon_event", "{'event_id': 1}");
  Do("start_dungeon_event_game", ToJson(ServerStartDungeonEventGameRequestData{1, 1, "m"}));
  // Level and match are those really being played, so only the event's id can be the ground for
  // refusal.
  ExpectRefused("dungeon_event_buy_extra_turns", ToJson(ServerDungeonEventBuyExtraTurnsRequestData{
                                                     .event_id = 2, .level_id = 1, .match_id = "m"}));
  ExpectRefused("complete_dungeon_event_game",
                ToJson(ServerCompleteDungeonEventGameRequestData{2, 1, "m", true}));
  // The two refusals have not ended or spoilt the match: its own event can still complete it.
  Do("complete_dungeon_event_game", ToJson(ServerCompleteDungeonEventGameRequestData{1, 1, "m", true}));
}

TEST_F(Rule, ABorrowedGirlLeavesUnlessHerLastStarIsWon) {
  Start("events");
  // Stops one heart short of MAX_HEARTS, leaving the last for the match that outlives the loan.
  for (int heart = 1; heart < MAX_HEARTS; ++heart) Date(6);
  // A match that she began still counts once her loan has run out, but no later one does.
  const std::string lastHeart = "{'match_id': 'across', 'girl_id': 6, 'is_win': true}";
  Do("start_game", "{'match_id': 'across'}");
  server->AdvanceTime(72h);
  EXPECT_EQ(StateOf(6), GirlState::Locked);
  Do("complete_game", lastHeart);
  EXPECT_EQ(Saved().girls.at(6).hearts, MAX_HEARTS);
  // The start has to succeed, so that it is the completion with the absent girl that is refused.
  server->EditPlayer([](Player& player) { player.GiveEnergy(4); });
  Do("start_game", "{'match_id': 'after'}");
  ExpectRefused("complete_game", "{'match_id': 'after', 'girl_id': 6, 'is_win': true}");
  EXPECT_EQ(visitor->Profile().json_data->borrow_girl_event->at(1).status, SpecialEventStatus::Failed);

  // A week later she can be dated again. A super date is first tried without its items, and
  // refused.
  server->AdvanceTime(168h);
  Do("start_game", "{'match_id': 'unpaid'}");
  ExpectRefused("complete_game",
                "{'match_id': 'unpaid', 'girl_id': 6, 'is_win': true, 'is_super_dating': true}");
  // Each list holds the items for one super date. All of them are opened before the date, which
  // then gives exactly one photo.
  for (const std::vector<int>& items : server->Definitions().GirlSheets.at(6).super_date_items) {
    for (int item : items)
      Do("open_girl_super_game", ToJson(ServerOpenGirlSuperGameRequestData{6, item, true}));
    EXPECT_EQ(Date(6, true, true).photos.size(), 1u);
  }
  // With every list used up, another super date can still be won but has no photo left to give.
  EXPECT_TRUE(Date(6, true, true).photos.empty());
  server->AdvanceTime(72h);
  EXPECT_EQ(visitor->Profile().json_data->borrow_girl_event->at(1).status, SpecialEventStatus::Completed);
  EXPECT_NE(StateOf(6), GirlState::Locked);
}

TEST_F(Rule, OffersEndExplicitlyAndOneTimePacksSellOnce) {
  Start("events");
  const int crystals = Saved().crystals;
  // The first purchase also shows that the offer was open, which gives meaning to its refusal a
  // day later.
  EXPECT_EQ(visitor->Buy("org.example.velmora.pack11_200").diff->hard_currency_count, crystals + 60);
  EXPECT_EQ(visitor->Buy("org.example.velmora.pack5").diff->player_promo->size(), 7u);
  EXPECT_TRUE(Saved().girls.at(6).owned);
  // The same pack twice in a row: the first sale goes through, the second is turned down.
  EXPECT_EQ(visitor->Buy("org.example.velmora.pack1").error_message, "");
  EXPECT_NE(visitor->Buy("org.example.velmora.pack1").error_message, "");
  EXPECT_FALSE(Do("hide_promo_popup", "{'promo_id': 1}").diff->player_promo->begin()->second.allow_popup);
  EXPECT_EQ(Do("hide_event_popup", "{}").diff->json_data->allow_event_popup, false);

  server->AdvanceTime(24h);
  Do("update_promo", "{'current_promo_id': 3}");
  // The diff has to carry an empty list of offers, not leave the field out, as a missing field
  // would only mean that nothing changed.
  EXPECT_TRUE(Do("update_promo", "{'current_promo_id': 3}").diff->player_promo->empty());
  EXPECT_NE(visitor->Buy("org.example.velmora.pack11_200").error_message, "");
  server->AdvanceTime(72h);
  const SRIProfile later = visitor->Profile();
  // The end of an event is told by values, an id of 0 and an end that lies before the present
  // time, and its quest 64 is removed from the save.
  EXPECT_EQ(later.current_event_id, 0);
  EXPECT_LT(later.json_data->cross_promo_end.value(), later.timestamp);
  EXPECT_FALSE(Saved().quests.contains(64));
}

TEST_F(Rule, AResetKeepsOnlyTheAccount) {
  Start("events");
  Do("update_nickname", "{'nickname': 'Ada'}");
  // The reply itself must describe the fresh start, with lists that are present but empty. Only
  // the nickname set just before survives.
  const SRIProfile fresh = *Do("reset_progress").diff;
  EXPECT_EQ(fresh.nickname, "Ada");
  EXPECT_EQ(fresh.is_first_scenario_complete, false);
  EXPECT_TRUE(fresh.player_photo->empty() && fresh.player_promo->empty() &&
              fresh.player_tutorial_step->empty());
  EXPECT_EQ(StateOf(1), GirlState::Locked);
}

}  // namespace
}  // namespace velmora::localserver

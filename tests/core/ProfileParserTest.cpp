/*
 * Feeds fragments of a server profile, as JSON, through the fixture's Apply and checks what they
 * leave in the shared static data. State builds up within a test, so a second or third Apply shows
 * which values survive when a key is missing, which lists are replaced as a whole and which
 * entries are skipped. The id 404 stands for something the static data does not have, and such
 * entries must be passed over without harm to their neighbours. The counter `changes` tells how
 * often a change was announced, and callbacks set on Areas() record the calls that reach other
 * parts of the game.
 */
#include "core/DataFixture.h"
#include "engine/platform/Settings.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class ProfileParser : public DataFixture {
 protected:
  // Item ids that the first zone can drop. The tests expect 7 to stay in front, with at most one
  // event item behind it.
  std::vector<int> Drops() { return Each(data.Zones[0]->ZoneRewards, &ZoneReward::ItemId); }

  // A reference into `data`, not a copy, so each Apply shows through it at once.
  ProfileStaticData& profile = data.Profile;
};

TEST_F(ProfileParser, ADifferenceChangesOnlyWhatItCarriesButEndsThePuzzleEvent) {
  Apply(
      R"({"nickname": "Ann", "facebook_reward_taken": true, "soft_currency_count": 5, "hard_currency_count": 1e30,
            "puzzle_event": {"event_id": 1, "is_active": true}, "json_data": {"allow_show_rate_us": true}})");
  EXPECT_TRUE(profile.PuzzleEventData.IsRunning());

  // Each key here tests one rule of merging: 120.9 is cut to 120, an empty nickname and a null
  // count as not sent, and keys that are absent keep their values. The puzzle event is the
  // exception, since leaving it out ends it.
  Apply(R"({"soft_currency_count": 120.9, "nickname": "", "hard_currency_count": null, "json_data": {}})");
  EXPECT_EQ(profile.SoftCurrency, 120);
  // The 1e30 of the first profile is beyond an int and was held at INT_MAX instead of overflowing;
  // the null that followed did not reset it.
  EXPECT_EQ(profile.HardCurrency, INT_MAX);
  EXPECT_EQ(profile.Nickname, "Ann");
  EXPECT_TRUE(profile.FacebookRewardTaken);
  EXPECT_TRUE(profile.AllowShowRateUs);
  EXPECT_FALSE(profile.PuzzleEventData.isActive);
  EXPECT_EQ(changes, 2);

  // With no profile at all nothing is announced, so the count stays at one for each Apply above.
  data.ParseServerProfileData(std::nullopt);
  EXPECT_EQ(changes, 2);
}

TEST_F(ProfileParser, TheFirstProfileFixesTheClockOffset) {
  const DateTime now = StaticData::UnixTimeStampToDateTime(NOW);
  // Pairs of the server's lead in seconds and the shift expected of UtcNow(). A lead of 61 is
  // taken over in full, while 60 and a lag of 120 leave the clock alone.
  for (const auto [offset, applied] : {std::pair(61, 61s), {60, 0s}, {-120, 0s}}) {
    // Without an offset the next timestamp counts as the first one again, which lets the three
    // cases share one fixture.
    profile.ServerTimeDeviationSeconds.reset();
    Apply(R"({"timestamp": )" + std::to_string(NOW + offset) + "}");
    // The offset is already fixed, so a later timestamp must not move it, not even one far outside
    // the range of a date.
    Apply(R"({"timestamp": 1e300})");
    EXPECT_EQ(profile.UtcNow(), now + applied) << offset;
  }
}

TEST_F(ProfileParser, EnergyIsAnnouncedOnlyAfterLoadingAndOutsideAMatch) {
  std::vector<std::string> toasts;
  Areas().Tooltips.ShowIncomeTooltip = [&](const std::string& text, const std::string&, float) {
    toasts.push_back(text);
  };
  Apply(R"({"current_energy": 5})");
  Session().IsLoadingComplete = true;
  // Going from 5 to 12 gives the "+7" toast, and the 8 set next gives "-4". The earlier 5 was
  // silent because loading had not finished.
  Apply(R"({"current_energy": 12.0})");
  MainData().SetEnergyCount(8);

  changes = 0;
  // Setting the value it already has is no change: nothing is announced and no toast appears.
  MainData().SetEnergyCount(8);
  EXPECT_EQ(changes, 0);
  // During a match the new energy is still stored and announced as a change; just the toast is
  // held back.
  CurrentMatch().SetIsMatch3Active(true);
  MainData().SetEnergyCount(4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(profile.CurrentEnergy, 4);
  EXPECT_THAT(toasts, ElementsAre("+7", "-4"));
}

TEST_F(ProfileParser, ItemsAreTheWholeInventoryAndUnlockOutfits) {
  Apply(R"({"player_item": {"1": {"item_id": 7, "count": 1}}})");
  // Item 7 is missing from this list and so falls back to 0. Item 5 comes twice, and the first
  // entry, with 3, wins over the 9.
  Apply(
      R"({"player_item": {"1": {"item_id": 5, "count": 3}, "2": {"item_id": 5, "count": 9}, "3": {"item_id": 404}}})");
  // An empty object does not clear the inventory: the 3 from the list before is still there
  // afterwards.
  Apply(R"({"player_item": {}})");
  EXPECT_THAT(Each(data.Items, &ItemStaticData::Count), ElementsAre(0, 0, 3, 0));
  EXPECT_THAT(Each(Girl().Outfits, &GirlOutfitInfo::IsAvailable), ElementsAre(false, true, false));
}

TEST_F(ProfileParser, WritesAGirlsProgress) {
  Apply(R"({
    "player_girl": {"1": {"girl_id": 4, "available_status": 3, "dating_level": 2, "current_outfit_id": 30},
                    "2": {"girl_id": 404}},
    "player_girl_upgrade": {"1": {"girl_id": 4, "gem_id": 3, "upgrade_level": 2}, "2": {"girl_id": 4, "gem_id": 9}},
    "player_girl_fact": {"1": {"girl_id": 4, "girl_fact_id": 2}, "2": {"girl_id": 4, "girl_fact_id": 404}},
    "player_girl_gift": {"1": {"girl_id": 4, "gift_id": 40, "is_owned": false}},
    "player_girl_affection": {"1": {"girl_id": 4, "affection_id": 41, "state": 2}},
    "player_super_dating_item": {"1": {"girl_id": 4, "level": 2, "item_id": 7}, "2": {"girl_id": 4, "level": 9}}})");
  EXPECT_EQ(Girl().State, GirlState::Tired);
  EXPECT_EQ(Girl().WornOutfitType(), OutfitType::EventHalloween);
  EXPECT_THAT(Each(Girl().GemUpgrades, &GirlUpgrade::CurrentUpgradeLevel), ElementsAre(0, 0, 2, 0));
  EXPECT_THAT(Each(Girl().Facts, &GirlFact::IsOpen), ElementsAre(false, true));
  // Facts are opened for the girl named in the entry, so girl 3 keeps hers closed although girl 4
  // has just opened one.
  EXPECT_THAT(Each(FindById(data.Girls, 3)->Facts, &GirlFact::IsOpen), ElementsAre(false, false));
  // Being listed is what makes a gift owned; the `is_owned` of false in the entry does not count.
  EXPECT_TRUE(Girl().Gifts[0]->Owned);
  EXPECT_EQ(Girl().Affections[0]->CompleteState, AffectionCompleteState::Complete);
  // Level 2 has its entry for item 7 but stays closed. It opens further down, once an entry for
  // item 3 stands beside it.
  EXPECT_FALSE(Girl().SuperDateData[0]->IsOpen);

  // An outfit id that is not known puts the girl back into the standard outfit instead of leaving
  // the Halloween one on.
  Apply(R"({"player_girl": {"1": {"girl_id": 4, "current_outfit_id": 404}}, "player_super_dating_item": {
    "1": {"girl_id": 4, "level": 2, "item_id": 7}, "2": {"girl_id": 4, "level": 2, "item_id": 3}}})");
  EXPECT_EQ(Girl().WornOutfitType(), OutfitType::Standart);
  EXPECT_TRUE(Girl().SuperDateData[0]->IsOpen);
}

TEST_F(ProfileParser, PhotosMessagesAndQuestsAreWholeLists) {
  Apply(R"({"player_photo": {"1": {"photo_id": 1, "is_favourite": true}, "2": {"photo_id": 404}},
            "player_message": {"1": {"message_id": 1, "getting_order": 4}, "2": {"message_id": 404}},
            "player_quest": {"1": {"quest_id": 1, "complete_state": 1, "goals": {
              "1": {"quest_goal_id": 2, "current_progress": 7}, "2": {"quest_goal_id": 404}}}}})");
  EXPECT_THAT(Each(PlayerData().Messages, &MessageStaticData::GettingOrder), ElementsAre(4));
  EXPECT_FALSE(data.Messages[0]->IsOpen);

  // Photo 1 and quest 1 are missing now and fall back to closed and None. What hangs on them is
  // kept: the favourite mark and the goal's progress of 7 survive. Unlike the inventory, an empty
  // message object does empty its list.
  Apply(R"({"player_photo": {"1": {"photo_id": 2}}, "player_message": {},
            "player_quest": {"1": {"quest_id": 2, "complete_state": 2}}})");
  EXPECT_THAT(Each(data.Photos, &PhotoStaticData::IsOpen), ElementsAre(false, true));
  EXPECT_TRUE(data.Photos[0]->IsFavorite);
  EXPECT_THAT(PlayerData().Messages, IsEmpty());
  EXPECT_THAT(Each(data.Quests, &QuestInfo::CompleteState),
              ElementsAre(QuestCompleteState::None, QuestCompleteState::Complete));
  EXPECT_EQ(data.Quests[0]->Goals[1]->CurrentProgress, 7);
}

TEST_F(ProfileParser, AnEndedPromotionGivesTheRegularPacksBack) {
  Apply(R"({"player_promo": {"1": {"promo_id": 1, "time_to_end": 3600}, "2": {"promo_id": 404}}})");
  // While the promotion runs, its own pack takes the place of the regular one, and both are
  // switched back when the promotion is gone from the list.
  EXPECT_THAT(Each(data.ShopPacks, &ShopPackInfo::IsActive), ElementsAre(false, true));
  EXPECT_EQ(data.ShopPacks[1]->PromoType, ShopPackPromoType::Discount);
  EXPECT_EQ(data.Promo[0]->TimeToEnd(), 3600);
  // The clock is moved 400 seconds past the end of the promotion, and the time left stops at 0
  // instead of going negative.
  engine.clocks.utcNow = [] { return NOW + 4000; };
  EXPECT_EQ(data.Promo[0]->TimeToEnd(), 0);

  Apply(R"({"player_promo": {}})");
  EXPECT_FALSE(data.Promo[0]->IsActive);
  EXPECT_THAT(Each(data.ShopPacks, &ShopPackInfo::IsActive), ElementsAre(true, false));
  EXPECT_EQ(data.ShopPacks[1]->PromoType, ShopPackPromoType::None);
}

TEST_F(ProfileParser, CallsTheAreasInOrderAndThenSetsTheZoneTimers) {
  std::vector<std::string> calls;
  // Records the call just when its arguments are right, so a wrong flag shows up as a missing
  // "tutorial" in the list.
  Areas().Tutorial.CompleteTutorialStep = [&](int step, bool complete, bool isForce) {
    if (step == 3 && complete && isForce) calls.push_back("tutorial");
  };
  Areas().Quests.CheckCompletedQuests = [&] { calls.push_back("quests"); };
  Areas().Map.PrepareGirls = [&] { calls.push_back("girls"); };
  // Notes whether the zone had been unlocked by the time of the call, and then creates the
  // ZoneData entries. The timers can be written only after this, which is why the order matters.
  Areas().Map.PrepareZones = [&] {
    calls.push_back(data.Zones[0]->IsAvaliable ? "zones, open" : "zones, locked");
    for (const auto& zone : data.Zones) PlayerData().ZonesData[zone->Id] = std::make_shared<ZoneData>();
  };
  const auto timer = [](ZoneType zone) { return PlayerData().ZonesData.at(zone)->ProfitTimer(); };

  Apply(
      R"({"gacha_roll_next_time": 50, "player_quest": {}, "player_tutorial_step": {"1": {"tutorial_step": 3}},
            "player_zone": {"1": {"zone_id": 2, "is_available": true, "last_update_time": "2027-01-15T07:58:21"},
                            "2": {"zone_id": 5}, "3": {"zone_id": 404}}})");
  // The JSON names the quests before the tutorial step, so the order of the calls comes from the
  // parser and not from the document.
  EXPECT_THAT(calls, ElementsAre("tutorial", "quests", "zones, open", "girls"));
  EXPECT_EQ(timer(ZoneType::Square), 3500);
  // The mall's timer is the `gacha_roll_next_time` of 50, whereas the square's is worked out from
  // its `last_update_time`.
  EXPECT_EQ(timer(ZoneType::Mall), 50);

  // The last update is now two weeks older, so the square's time has run out and stops at 0. The
  // mall gets 0 because the gacha time is no longer sent.
  Apply(R"({"player_zone": {"1": {"zone_id": 2, "last_update_time": "2027-01-01"}, "2": {"zone_id": 5}}})");
  EXPECT_EQ(timer(ZoneType::Square), 0);
  EXPECT_EQ(timer(ZoneType::Mall), 0);
}

TEST_F(ProfileParser, OnlyTheCurrentTimedEventDropsItsItem) {
  Apply(R"({"current_event_id": 11, "current_event_end_time": 60})");
  // An event id without an end time does not replace the running event, so 111 is still what
  // drops.
  Apply(R"({"current_event_id": 12})");
  EXPECT_THAT(Drops(), ElementsAre(7, 111));

  // Sending the same event twice must not add its item twice, and 112 has to push out the 111 of
  // the event before.
  for (int repeat = 0; repeat < 2; ++repeat) {
    Apply(
        R"({"current_event_id": 12, "current_event_end_time": 60, "json_data": {"allow_event_popup": true}})");
  }
  EXPECT_THAT(Drops(), ElementsAre(7, 112));
  EXPECT_THAT(Each(data.Events, &EventInfo::IsActive), ElementsAre(false, true));
  EXPECT_TRUE(profile.CurrentEvent()->AllowEventPopup);

  // Id 0 ends the event and takes its item away, but CurrentEvent() still returns the last one,
  // now inactive, so callers have to look at IsActive.
  Apply(R"({"current_event_id": 0, "current_event_end_time": 0})");
  EXPECT_THAT(Drops(), ElementsAre(7));
  EXPECT_FALSE(profile.CurrentEvent()->IsActive);
}

TEST_F(ProfileParser, SpecialEventsEndAtTheExactSecond) {
  Apply(R"({"json_data": {
    "dungeon_event": {"404": {}, "1": {"status": 2, "end_time": 30.5, "levels": {
      "404": {}, "8": {"status": 1, "conditions": {"404": {}, "9": {"paid": true}}}}}},
    "borrow_girl_event": {"5": {"id": 6, "status": 1, "end_time": 31}, "6": {"id": 404}},
    "cross_promo_id": 6, "cross_promo_end": 86400}})");
  const DungeonEventInfo& dungeon = *data.DungeonEvents.at(1);
  // End times of events count from now and lose their fraction: 30.5 becomes NOW + 30.
  EXPECT_EQ(dungeon.UTCEndTime, NOW + 30);
  EXPECT_EQ(dungeon.Levels.at(8)->State, DungeonLevelState::Locked);
  EXPECT_TRUE(dungeon.Levels.at(8)->UnlockConditions.at(9)->IsUnlocked);
  // The `id` inside the entry decides, not its key: the entry "5" is about event 6.
  EXPECT_EQ(data.BorrowGirlEvent.at(6)->UTCEndTime, NOW + 31);
  // The end of a cross promotion is an absolute time, so 86400 is one day after the epoch and not
  // a day from now.
  EXPECT_EQ(data.Crosspromo[0]->EndTime, DateTime(24h));

  const char* completed = R"({"json_data": {"dungeon_event": {"1": {"status": 3}}, "cross_promo_id": 0}})";
  Apply(completed);
  EXPECT_THAT(Drops(), ElementsAre(7, 113));
  // The first completed profile leaves the dungeon's item 113 among the drops, and the second one
  // takes it out.
  Apply(completed);
  EXPECT_THAT(Drops(), ElementsAre(7));
  EXPECT_EQ(profile.CurrentCrosspromoId, 6);
}

TEST_F(ProfileParser, EqualScoresDoNotPushThePlayerDown) {
  const ProfilePuzzleEventData& event = profile.PuzzleEventData;
  Apply(R"({"puzzle_event": {"event_id": 1, "is_active": true, "end_time": 9, "rating": {
    "1": {"score": 700}, "0": {"score": 500, "nickname": "Ann"}, "2": {"score": 500}, "3": {"score": 900}}}})");
  // Entry "0" is the player, with 500 points. Just 700 and 900 are higher, as the other 500 is a
  // tie, which makes place 3; the rating keeps all four entries.
  EXPECT_EQ(std::tuple(event.place, event.playerScore.name, event.rating.size()), std::tuple(3, "Ann", 4u));
  EXPECT_EQ(event.UTCEndTime, NOW + 9);

  Apply(R"({"puzzle_event": {"event_id": 1, "is_active": true, "rating": {"1": {"score": 700}}}})");
  EXPECT_EQ(event.place, 2);
  // Event id 0 does not end the event but marks its condition as not fulfilled.
  Apply(R"({"puzzle_event": {"event_id": 0}})");
  EXPECT_TRUE(event.isActive);
  EXPECT_FALSE(event.isConditoinFulfilled);
}

TEST_F(ProfileParser, SetsTheCalendarAndThePendingRewards) {
  using enum DailyRewardState;
  Apply(R"({"daily_reward_next_day": 0, "time_to_next_reward": 3600, "rewards": {
    "9": {"reason": 1, "items": [{"count": 5}]}, "2": {"reason": 10}, "4": {"reason": 1}}})");
  EXPECT_FALSE(profile.IsCalendarAvaliable);

  // Day 2 is next and can be taken, so day 1 is claimed and day 3 locked. The pending rewards are
  // not mentioned and must stay as they were.
  Apply(R"({"daily_reward_next_day": 2, "time_to_next_reward": 3600, "can_get_daily_reward": true})");
  EXPECT_TRUE(profile.IsCalendarAvaliable);
  EXPECT_THAT(Each(data.DailyRewards, &DailyRewardInfo::State), ElementsAre(Claimed, ReadyForClaim, Locked));
  EXPECT_EQ(profile.RewardsData.Count(), 2);
  // Rewards of one reason keep the order of the document, 9 before 4, and are not sorted by id.
  EXPECT_THAT(
      Each(*profile.RewardsData.GetByReason(RewardReason::PuzzleEventGoldChest), &ProfileRewardData::id),
      ElementsAre(9, 4));

  // An empty object does clear the rewards, in contrast to a missing key.
  Apply(R"({"rewards": {}})");
  EXPECT_FALSE(profile.RewardsData.GetByReason(RewardReason::PuzzleEventGoldChest));
}

TEST_F(ProfileParser, SoundSettingsCountOnlyWhenBothAreStored) {
  Service<Settings>().SetInt("SoundOn", 0);
  data.ParsePlayerSettings();
  EXPECT_TRUE(data.SettingsData.IsSoundOn);

  // The test itself stores nothing but SoundOn, so the other setting must have been written by the
  // first parse. That is why the same 0 counts this time.
  Service<Settings>().SetInt("SoundOn", 0);
  data.ParsePlayerSettings();
  EXPECT_FALSE(data.SettingsData.IsSoundOn);
  EXPECT_TRUE(data.SettingsData.IsReplicasOn);
}

}  // namespace
}  // namespace velmora

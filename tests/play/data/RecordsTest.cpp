// The local server's own content and profiles, followed over HTTP into the game's records.
#include "core/data/DialogDatabase.h"
#include "core/data/Prices.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/log/SentryLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "localserver/game/Player.h"
#include "support/PlayTest.h"

namespace velmora {
namespace {

using localserver::HappeningKind;
using localserver::Player;
using testing::HasSubstr;

// Compares what the local server holds, its content definitions and its saved player, with the
// records the game builds from what it receives over HTTP. Each test uses the "midgame" save, so
// the literal numbers are that save's. Changes are made to the server's player or content and must
// then travel to the game through a load, a Sync or the reply to an action. Several tests take a
// record before the change and read the same one afterwards, which shows that records are updated
// in place and not replaced.
class RecordsTest : public PlayTest {
 protected:
  static constexpr int MARINA = 3;

  static StaticData& Data() { return StaticData::Data(); }

  // Keeps the order of the records, so comparing with Keys checks the order as well as the
  // content. The cast lets records numbered by an enum, such as zones, be compared with plain
  // numbers.
  template <class Record>
  static std::vector<int> Ids(const Records<Record>& records) {
    std::vector<int> ids;
    for (const auto& record : records) ids.push_back(static_cast<int>(record->Id));
    return ids;
  }

  // Takes the section to be present: the optional is dereferenced without a check, so a missing
  // section must not be passed in.
  template <class Wire>
  static std::vector<int> Keys(const std::optional<IdMap<Wire>>& map) {
    std::vector<int> keys;
    for (const auto& [key, record] : *map) keys.push_back(key);
    return keys;
  }

  // Looks through the whole scene for a player that is both running and holding this very clip; a
  // player that has the clip but has stopped does not count.
  static bool IsPlaying(const std::string& sound) {
    const auto clip = ResourceManager::Instance().GetResource<AudioClip>(sound);
    return std::ranges::any_of(Scene::Current().Root().GetAllBelow<AudioPlayer>(), [&](const auto& player) {
      return player->IsPlaying() && player->Clip() == clip;
    });
  }

  // Looks at the beach's rewards alone, which is where the test of events expects an event's item
  // to turn up.
  static bool Drops(int itemId) {
    return FindBy(FindById(Data().Zones, ZoneType::Beach)->ZoneRewards, &ZoneReward::ItemId, itemId);
  }
};

TEST_F(RecordsTest, TheWholeContentArrivesInTheServersOrder) {
  Start({.sampleSave = "midgame"});
  const SRIStaticData& sent = Backend().Definitions().Wire;

  EXPECT_EQ(Ids(Data().Girls), Keys(sent.girl));
  EXPECT_EQ(Ids(Data().Items), Keys(sent.item));
  EXPECT_EQ(Ids(Data().Zones), Keys(sent.zone));
  EXPECT_EQ(Ids(Data().Photos), Keys(sent.photo));
  EXPECT_EQ(Ids(Data().Messages), Keys(sent.message));
  EXPECT_EQ(Ids(Data().UserSkills), Keys(sent.skill));
  EXPECT_EQ(Ids(Data().Quests), Keys(sent.quest));
  EXPECT_EQ(Ids(Data().ShopPacks), Keys(sent.shop_pack));
  EXPECT_EQ(Ids(Data().Promo), Keys(sent.promo));
  EXPECT_EQ(Ids(Data().Events), Keys(sent.events));
  EXPECT_EQ(Ids(Data().GatchaRewards), Keys(sent.gacha_rewards));
  // From here on sizes are compared and not numbers, so these lines notice a lost record but not a
  // changed order.
  EXPECT_EQ(Data().Gems.size(), sent.gem->size());
  EXPECT_EQ(Data().DailyRewards.size(), sent.daily_rewards->size());
  EXPECT_EQ(Data().Match3Data.PassionLevels.size(), sent.passion_level->size());
  EXPECT_EQ(Data().Consts.MaxEnergyCount, Backend().Definitions().Balance().max_energy_count);
  EXPECT_EQ(Data().DungeonEvents.at(1)->Levels.size(), sent.dungeon_event->at(1).levels.size());

  // The parser skips without a word what names no record, so these counts find a dangling id.
  size_t leagueRewards = 0;
  // The game groups the rewards by place while the server sends one flat list, so the groups are
  // added up first. The list is that of the first puzzle event, of which there has to be one.
  for (const auto& [place, rewards] : Data().PuzzleEventData.Rewards) leagueRewards += rewards.size();
  EXPECT_EQ(leagueRewards, sent.puzzle_event->begin()->second.rewards.size());
  const DialogDatabase& dialogs = DialogDatabase::Data();
  for (const auto& girl : Data().Girls) {
    SCOPED_TRACE(girl->Name);
    const SRIStaticDataGirl& source = sent.girl->at(girl->Id);
    EXPECT_EQ(girl->Replics.size(), source.girl_replicas.size());
    EXPECT_EQ(girl->Outfits.size(), source.girl_outfits.size());
    // Matched by number and not by position, so each affection is compared with its own source.
    for (const auto& affection : girl->Affections)
      EXPECT_EQ(affection->Rewards.size(), source.affections.at(affection->Id).rewards.size());
    for (const auto& fact : girl->Facts) {
      EXPECT_TRUE(dialogs.GetReplic(fact->AnswerToOpenFactKey));
      EXPECT_TRUE(dialogs.GetDialogStage(fact->NextDialogId));
    }
    // Follows the links from a girl into the dialogs: a stage that was named but not parsed shows
    // up here and not in the middle of a talk.
    for (const int stage : girl->Dialogs) EXPECT_TRUE(dialogs.GetDialogStage(stage));
    EXPECT_TRUE(dialogs.GetDialogStage(girl->FirstDialogStageTitle));
  }
  for (const auto& [id, answer] : *sent.answer) {
    const auto question = dialogs.GetQuestion(answer.question_id);
    // An assertion and not an expectation, because the next line dereferences the question.
    ASSERT_TRUE(question) << answer.answer;
    EXPECT_TRUE(FindBy(question->AnswersKeys, &AnswerInfo::AnswerKey, answer.answer));
  }
}

TEST_F(RecordsTest, TheProfileFillsTheRecordsAndBringsTheirPictures) {
  Start({.sampleSave = "midgame"});
  const auto marina = FindById(Data().Girls, MARINA);
  EXPECT_EQ(std::pair(MainData().SoftCurrency(), MainData().HardCurrency()), std::pair(2500, 200));
  EXPECT_EQ(FindById(Data().Items, 10)->Count, 9);
  EXPECT_EQ(std::pair(marina->CurrentDate, marina->CurrentSuperDate), std::pair(5, 1));
  EXPECT_EQ(marina->GemUpgrades.front()->CurrentUpgradeLevel, 2);
  // An open fact is checked together with a closed one, so a parser that opened everything, or
  // nothing, would fail. The dates below are paired in the same way.
  EXPECT_TRUE(FindById(marina->Facts, 2)->IsOpen && !FindById(marina->Facts, 3)->IsOpen);
  EXPECT_TRUE(FindById(marina->Gifts, 302)->Owned);
  EXPECT_TRUE(marina->SuperDateData[0]->IsOpen && !marina->SuperDateData[1]->IsOpen);
  EXPECT_TRUE(FindById(Data().Photos, 302)->IsFavorite);
  EXPECT_EQ(Ids(PlayerData().Messages), Backend().SavedProgress().messages);
  EXPECT_EQ(FindById(Data().Quests, 1)->CompleteState, QuestCompleteState::CompleteAndTakeReward);

  // A girl's photos are fetched only once a profile says that she is in town.
  const AssetBundleManager& bundles = AssetBundleManager::Instance();
  for (const auto& girl : Data().Girls) {
    // Pictures arrive after the profile, so each girl's bundle is awaited before her icons are
    // asked for.
    driver.WaitUntil([&] { return bundles.IsGirlBaseConetntLoaded(girl->Id); }, girl->Name);
    EXPECT_TRUE(girl->Icon() && girl->MapIcon()) << girl->Name;
  }
  // Picked by state and not by number, so the test does not depend on which girls the save has
  // unlocked.
  const auto stranger = FindBy(Data().Girls, &GirlStaticData::State, GirlState::Locked);
  EXPECT_FALSE(bundles.IsGirlFullLoaded(stranger->Id));
  // The server alone learns of the new girl here. Sync brings the news, and her full bundle is
  // fetched as a result.
  Backend().EditPlayer([&](Player& player) { player.GiveGirl(stranger->Id); });
  Sync();
  driver.WaitUntil([&] { return bundles.IsGirlFullLoaded(stranger->Id); }, "her photos");
  for (const auto& gift : stranger->Gifts) EXPECT_TRUE(gift->Icon());
  const auto photo = FindById(Data().Photos, localserver::PhotoId(stranger->Id, 1));
  EXPECT_EQ(photo->Photo(), SpriteById(photo->PhotoResId));
  EXPECT_EQ(photo->Icon(), SpriteById(photo->IconPhotoResId));
  for (const auto& level : stranger->SuperDateData) {
    const auto reward = FindById(Data().Photos, level->PhotoId);
    // Reads as "if animated, then with an animation"; a still photo passes without one.
    EXPECT_TRUE(reward->Type != PhotoType::AnimatedPhoto || reward->GetAnimation()) << reward->PhotoResId;
  }

  ExpectError("no_such_photo");
  // A photo whose resource does not exist falls back to the secret reward's picture, and the
  // missing name is reported as an error.
  EXPECT_EQ(PhotoStaticData{.PhotoResId = "no_such_photo"}.Photo(), SpriteById("quest_secret_reward"));
}

TEST_F(RecordsTest, TheDifferenceOfATappedActionUpdatesTheRecordsInPlace) {
  Start({.sampleSave = "midgame", .editPlayer = [](Player& player) { player.progress.energy = 5; }});
  const auto marina = FindById(Data().Girls, MARINA);
  const auto item = FindById(Data().Items, 10);

  // The client cannot work these out for itself.
  Backend().EditPlayer([](Player& player) {
    // The save has 9 of this item, so 13 are expected below. Energy goes from 5 to 12, which is
    // the "+7" shown on the screen.
    player.GiveItem(10, 4);
    player.progress.energy = 12;
    player.progress.girls.at(MARINA).facts.push_back(3);
  });
  // Drops the addresses of the start, whose own profile request would fail the check below.
  requestedUrls.clear();
  driver.Tap("Beach/RewardButton");
  WaitForServer();
  driver.Step();

  // With no profile asked for, the changes can only have come with the reply to the tapped action.
  ASSERT_THAT(requestedUrls, testing::Each(testing::Not(HasSubstr("/api/profile/"))));
  EXPECT_EQ(item->Count, 13);
  EXPECT_TRUE(FindById(marina->Facts, 3)->IsOpen);
  EXPECT_EQ(MainData().EnergyCount(), 12);
  // Energy went up, so the sound of gaining it must play and the sound of spending it must not.
  EXPECT_TRUE(IsPlaying("add_power") && !IsPlaying("use_power"));
  driver.WaitForText("+7");
  EXPECT_EQ(MainData().SoftCurrency(), Backend().SavedProgress().cash);
  // Collecting starts the zone's timer again from its full length; the two seconds allow for the
  // time that passes until the check.
  EXPECT_NEAR(PlayerData().ZonesData.at(ZoneType::Beach)->ProfitTimer(),
              FindById(Data().Zones, ZoneType::Beach)->TimeToProfit, 2);
  ExpectInSync();
}

TEST_F(RecordsTest, EventsAndPromotionsComeAndGo) {
  constexpr int DISCOUNT = 1, HALF_CASH = 6, TIMED_EVENT = 1, DUNGEON = 1;
  constexpr std::pair<HappeningKind, int> HAPPENINGS[] = {{HappeningKind::Promo, DISCOUNT},
                                                          {HappeningKind::Promo, HALF_CASH},
                                                          {HappeningKind::TimedEvent, TIMED_EVENT},
                                                          {HappeningKind::Dungeon, DUNGEON}};
  // Works on its own copy of the list, so erasing the inactive packs leaves the game's records
  // alone. The result keeps their order, and the last comparison of offers relies on that.
  const auto offers = [] {
    Records<ShopPackInfo> packs = Data().ShopPacks;
    std::erase_if(packs, [](const auto& pack) { return !pack->IsActive; });
    return Ids(packs);
  };
  Start({.sampleSave = "midgame"});
  const std::vector<int> regularOffers = offers();
  const auto event = FindById(Data().Events, TIMED_EVENT);
  const auto dungeon = Data().DungeonEvents.at(DUNGEON);
  // Establishes that the bundle is absent to begin with; otherwise waiting for it later would
  // prove nothing.
  EXPECT_FALSE(AssetBundleManager::Instance().IsDungeonEventBundlesLoaded(DUNGEON));

  localserver::Moment dungeonEnd = 0;
  Backend().EditPlayer([&](Player& player) {
    for (const auto& [kind, id] : HAPPENINGS) player.Begin(kind, id);
    // Read while the server's player is at hand and kept for the comparison with the end time that
    // reaches the game.
    dungeonEnd = player.RoundOf(HappeningKind::Dungeon, DUNGEON).ends_at;
  });
  Sync();
  EXPECT_NE(offers(), regularOffers);
  EXPECT_TRUE(IsHalfPrice(CurrencyType::Soft));
  // Compares with the record taken before the event began, so the profile has to point at that
  // same record.
  EXPECT_EQ(Data().Profile.CurrentEvent(), event);
  EXPECT_TRUE(event->IsActive && Drops(event->DropItemId));
  EXPECT_EQ(dungeon->Status, SpecialEventStatus::Ready);
  EXPECT_NEAR(dungeon->UTCEndTime, dungeonEnd, 1);
  driver.WaitUntil([] { return AssetBundleManager::Instance().IsDungeonEventBundlesLoaded(DUNGEON); },
                   "the dungeon's bundle");

  Backend().EditPlayer([&](Player& player) {
    for (const auto& [kind, id] : HAPPENINGS) player.End(kind, id);
  });
  Sync();
  // The same packs in the same order as before, so a promotion leaves nothing behind.
  EXPECT_EQ(offers(), regularOffers);
  EXPECT_FALSE(IsHalfPrice(CurrencyType::Soft));
  EXPECT_FALSE(event->IsActive || Drops(event->DropItemId));
  // A dungeon that ends unfinished is marked as failed and does not go back to the state it had
  // before.
  EXPECT_EQ(dungeon->Status, SpecialEventStatus::Failed);
}

TEST_F(RecordsTest, ContentThatIsGarbledOrIncompleteIsReportedAndTheGameStillStarts) {
  ExpectError("Json parsing error");
  ExpectError("Content has no \"passion_level\"");
  ExpectError("Content has no \"ab_group_config\"");
  Prepare({.sampleSave = "midgame",
           .editContent =
               [](localserver::Content& content) {
                 // Two whole sections are missing, and one replica carries nothing but its number.
                 // The first two have to be reported by name, and none of the three may stop the
                 // load.
                 content.Wire.passion_level.reset();
                 content.Wire.ab_group_config.reset();
                 content.Wire.girl->at(MARINA).girl_replicas[404404] = {.replica_id = 404404};
               },
           .editConfig = [](MainConfig& config) { config.EnableErrorPopups = false; }});
  Backend().AddFault({localserver::FaultKind::Garble, "content"});
  Boot();
  // The garbled reply stops the first attempt. This tap loads again, and the second attempt
  // receives the readable but incomplete content.
  driver.Tap("InformPopup/ConfirmButton");
  WaitUntilLoaded();
  EXPECT_TRUE(Data().Match3Data.PassionLevels.empty());
  // The profile was still applied after the incomplete content: 5 is the sample save's value.
  EXPECT_EQ(FindById(Data().Girls, MARINA)->CurrentDate, 5);
}

TEST_F(RecordsTest, TheStoredSoundSettingSilencesTheNextStart) {
  const auto isAudible = [] {
    return std::ranges::any_of(Scene::Current().Root().GetAllBelow<AudioPlayer>(),
                               [](const auto& player) { return player->IsPlaying() && !player->IsMuted(); });
  };
  Start({.sampleSave = "midgame"});
  // Shows that music does play with the sound on; without this, the silence at the end could
  // simply mean that nothing had started.
  driver.WaitUntil(isAudible, "the music");
  Service<Settings>().SetInt(SettingsData::SOUND_KEY, 0);
  // Written out before the restart, because the next start has to read the setting from storage.
  Service<Settings>().Save();
  Restart();
  driver.Wait(1);
  EXPECT_FALSE(isAudible());
}

TEST_F(RecordsTest, ACrashReportNamesThePlayerOnlyOnceThereIsASession) {
  const auto report = [&] {
    const std::filesystem::path log = engine->options.dataFolder / "crash-reports.log";
    // Removes the previous report, so the text returned holds this event alone and the first
    // report cannot colour the second.
    std::filesystem::remove(log);
    SentryLogger::Instance().SendEvent("fatal", "boom");
    return ReadFile(log).value_or("");
  };
  Prepare({.sampleSave = "midgame"});
  Boot();
  // Taken straight after Boot, before there is a session, so the report has to do without a user.
  EXPECT_THAT(report(), testing::AllOf(HasSubstr("[fatal] boom"), testing::Not(HasSubstr("user:"))));
  WaitUntilLoaded();
  EXPECT_THAT(report(), testing::AllOf(HasSubstr(Format("user: {0}\n", Data().Profile.UserId)),
                                       HasSubstr("countryCode: " + Session().CountryCode)));
}

}  // namespace
}  // namespace velmora

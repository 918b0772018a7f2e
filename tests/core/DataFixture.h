/*
 * Gives the data tests a running engine, a fixed time and a parsed content. The constructor stops
 * the clock, starts collecting console errors, parses CONTENT and then starts counting change
 * events; the destructor fails the test if an error is left over. Tests reach the parsed records
 * through data and Girl(), and turn lists into plain values with Each() to compare them. Since
 * data refers to the shared StaticData, a test's changes act on the object that the code under
 * test reads.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "wire/ContentRecords.h"
#include "wire/ProfileRecords.h"

namespace velmora {

/// An engine with a stopped clock and a small content that has something of everything, dangling ids
/// included.
class DataFixture : public testing::Test, public Object {
 protected:
  /// 2027-01-15T08:00:01Z, a second that a 32-bit float cannot hold.
  static constexpr int NOW = 1'800'000'001;

  // Tests rely on the order of entries here as well as on their values. No record has the id 404,
  // so links to it dangle. Replica keys and ids are crossed, key 10 with id 11 and key 11 with id
  // 10, which shows which of the two a link follows. Some fields are absent where a neighbour has
  // them empty or zero, because the parser tells these cases apart.
  static constexpr char CONTENT[] = R"({
    "item": {
      "7": {"id": 7, "title": "rose", "cost": 3}, "3": {"id": 3, "power_up_usage_type": 0}, "5": {"id": 5},
      "9": {"id": 9, "type": 6, "resource_name": "girl_5_icon"}},
    "main_balance": {"2": {"max_energy_count": 20, "max_girl_energy_count": 6, "show_ads": true},
                     "1": {"max_energy_count": 99}},
    "ab_group_config": {"interstitial_ads": true},
    "fact": {"1": {"id": 1, "title": "age"}, "2": {"id": 2}},
    "replica": {"10": {"id": 11, "value": "hello", "type": 2}, "11": {"id": 10, "value": "how_old"}},
    "girl": {
      "4": {
        "girl_replicas": {"1": {"replica_id": 10}, "2": {"replica_id": 404}},
        "girl_facts": {"1": {"fact_id": 1, "replica_to_open_id": 10, "next_dialog_stage_id": 8},
                       "2": {"fact_id": 404}},
        "girl_upgrades": {"1": {"gem_id": 3, "upgrade_level": 1}, "2": {"gem_id": 5}},
        "super_dating_items": {
          "1": {"super_dating_level": 2, "item_id": 7, "item_count": 3, "photo_id": 1},
          "2": {"super_dating_level": 2, "item_id": 7, "item_count": 5, "photo_id": 2},
          "3": {"super_dating_level": 2, "item_id": 3, "item_count": 1}},
        "gifts": {"1": {"id": 40}},
        "affections": {"1": {"id": 41, "type": 2, "max_progress": 2,
                             "rewards": [{"item_id": 7, "count": 4}, {"item_id": 404}]}},
        "girl_outfits": {"30": {"item_id": 7, "type": 3}, "10": {"item_id": 3}, "15": {"item_id": 404},
                         "20": {"item_id": 5}}},
      "3": {"girl_outfits": {"1": {"item_id": 7}}}},
    "question": {"1": {"id": 1, "girl_id": 4, "title": "q"}, "2": {"id": 2, "girl_id": 404}},
    "answer": {"1": {"answer": "no", "question_id": 1}, "2": {"answer": "yes", "question_id": 1, "is_correct": true},
               "3": {"answer": "maybe", "question_id": 1}},
    "dialog_stage": {
      "1": {"id": 1, "old_id": "start", "girl_id": 4}, "2": {"id": 2, "old_id": "start", "parameter": ""},
      "3": {"id": 3, "girl_id": 4, "parameter": ""}, "4": {"id": 4, "parameter": "a;;b;", "next_stage_id": 2},
      "5": {"id": 5, "girl_id": 404}},
    "zone": {"2": {"id": 2, "interval": 3600, "is_available_in_evening": true, "is_available_in_morning": true,
                   "rewards": [7]},
             "5": {"id": 5, "interval": 3600}},
    "photo": {"1": {"id": 1}, "2": {"id": 2}},
    "message": {"1": {"id": 1, "message": "hi"}},
    "skill": {"1": {"id": 1, "type": 5, "skill_upgrades": {"1": {"level": 0}, "2": {"level": 1}}}},
    "gem": {}, "passion_level": {},
    "quest": {"1": {"id": 1, "group": 13, "goals": {"1": {"id": 1, "goal_value": 2}, "2": {"id": 2, "goal_value": 1}}},
              "2": {"id": 2}},
    "shop_pack": {
      "1": {"id": 1},
      "2": {"id": 2, "is_promo": true, "discount": 50, "profit": 150, "positions": {
        "1": {"girl_id": 4}, "2": {"id": 22, "item_id": 7, "count": 100}, "3": {"item_id": 404}}}},
    "promo": {"1": {"id": 1, "type": 0, "shop_preview_order": 3, "promo_positions": {
      "1": {"origin_shop_pack_id": 2, "ghost_shop_pack_id": 1}, "2": {"origin_shop_pack_id": 404}}}},
    "events": {"11": {"id": 11, "drop_item_id": 111}, "12": {"id": 12, "drop_item_id": 112}},
    "daily_rewards": {"1": {"day": 1}, "2": {"day": 2}, "3": {"day": 3}},
    "cross_promo": {"6": {}},
    "puzzle_event": {"1": {"rewards": [
      {"place": [1, 2, 3], "parameter": 7}, {"place": [1], "parameter": 5, "reward_type": 4},
      {"place": [], "parameter": 7}, {"place": [4]}, {"place": [4], "parameter": 404}]}},
    "dungeon_event": {"1": {"zone_drop_item_id": 113, "levels": {"8": {"unlock_conditions": {"9": {}}}}}},
    "borrow_girl_event": {"1": {"id": 6, "title": "first"}, "2": {"id": 6}}
  })";

  DataFixture() {
    // Set before the parse, which reads the time: a promo without an expiry of its own ends up
    // with NOW.
    engine.clocks.utcNow = [] { return NOW; };
    engine.console.printedFrom = Console::Level::Error;
    // Attached before the parse, so that errors in reading CONTENT count as well. Lines of other
    // levels are ignored.
    engine.console.OnLine.Add(this, [this](Console::Level level, std::string_view line) {
      if (level == Console::Level::Error) errors.emplace_back(line);
    });
    data.ParseServerStaticData(FromJson<SRIStaticData>(CONTENT));
    // Attached after the parse, so that changes starts from 0 and counts just what the test does.
    MainData().OnMainDataChanged.Add(this, [this] { ++changes; });
  }
  // A test that provokes errors has to empty the list itself, with std::exchange or clear(), or it
  // fails here.
  ~DataFixture() override { EXPECT_THAT(errors, testing::IsEmpty()); }

  void Apply(std::string_view profile) { data.ParseServerProfileData(FromJson<SRIProfile>(profile)); }
  // Dereferences the result unchecked, so girl 4 must be in the list. That no longer holds after a
  // parse without girls.
  GirlStaticData& Girl() { return *FindById(data.Girls, 4); }

  /// One field of each of the records.
  template <class List, class Field>
  static auto Each(const List& records, Field field) {
    // The call to front() stands inside decltype and is not evaluated, so an empty list is fine
    // and gives an empty vector. Decaying the type stores copies, which stay valid when the list
    // is parsed again.
    std::vector<std::decay_t<decltype(std::invoke(field, records.front()))>> values;
    // std::invoke accepts a pointer to a member as well as a lambda, and it looks through smart
    // pointers, so lists of records and lists of pointers both work.
    for (const auto& record : records) values.push_back(std::invoke(field, record));
    return values;
  }

  // Declared before engine and so destroyed after it, because the console's listener writes into
  // it.
  std::vector<std::string> errors;
  int changes = 0;
  Engine engine;
  // Members are initialised in the order of declaration, so the engine exists when Data() is
  // called.
  StaticData& data = StaticData::Data();
};

}  // namespace velmora

/*
 * Compares the JSON that ToJson writes with exact strings and checks what FromJson still yields
 * when a reply holds odd or absent values.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "wire/MainConfig.h"
#include "wire/Replies.h"
#include "wire/Requests.h"

namespace velmora {
namespace {

TEST(Wire, ActionRequestsHaveTheirIrregularShapes) {
  const std::string paging = R"({"limit":0,"skip":0,"total_count":0,"item":)";
  ServerActionRequest request;
  request.item.type = "any";
  EXPECT_EQ(ToJson(request), paging + R"({"type":"any","data":null}})");
  // The text is finished JSON and goes in as it stands, unquoted, so `{}` arrives as an object and
  // not as a string. Left unset, as above, it is written as null.
  request.item.data.Text = ToJson(ServerHideEventData());
  EXPECT_EQ(ToJson(request), paging + R"({"type":"any","data":{}}})");
  request.item.data.Text = ToJson(ServerTakeDailyRewardRequestData{.is_doubled = true});
  EXPECT_EQ(ToJson(request), paging + R"({"type":"any","data":{"double":true}}})");
  EXPECT_EQ(ToJson(ServerStartPuzzleEventRequest{.item = {"any"}}), paging + R"({"type":"any"}})");
}

// Two members inside json_data come out unset or false, yet max_energy outside it and
// cross_promo_end after them must keep their values.
TEST(Wire, ABadExtraDoesNotLoseTheProfile) {
  const auto reply = FromJson<ServerVoidResponse>(R"({"items": [{"diff": {"max_energy": 20, "json_data":
      {"allow_show_rate_us": 1, "dungeon_event": {"3": {"status": "x"}}, "cross_promo_end": 1700000000}}}]})");
  const SRIProfile& diff = reply.items.value().at(0).diff.value();
  EXPECT_EQ(diff.max_energy, 20);
  EXPECT_FALSE(diff.json_data->allow_show_rate_us);
  EXPECT_FALSE(diff.json_data->dungeon_event);
  EXPECT_EQ(diff.json_data->cross_promo_end, 1700000000);
}

TEST(Wire, AConfigurationWithoutAMaskLogsCriticalErrorsOnly) {
  EXPECT_EQ(FromJson<MainConfig>("{}").LoggingType, LogErrorType::CriticalError);
}

}  // namespace
}  // namespace velmora

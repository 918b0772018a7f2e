/*
 * Checks JSON reading and writing through one sample record, along with the ISO 8601 parser, the
 * insertion-ordered map and the enum naming that it relies on. The two record macros list the
 * fields by name, and the tests then read text into the record and compare the fields, the
 * rewritten text or the start of the error message. The tests share no state, so they can run in
 * any order.
 */
#include <gmock/gmock.h>

#include "engine/base/EnumName.h"
#include "engine/json/DescribeRecord.h"

namespace velmora {

// The gap between 0 and 99 leaves numbers such as 13 that name no member, which the tests need.
enum class SampleKind { Plain = 0, Rare = 99 };

struct SampleBase {
  int id = 7;
};

struct SampleRecord : SampleBase {
  int64_t big = 0;
  float ratio = 0;
  bool flag = false;
  std::string name;
  SampleKind kind{};
  std::optional<DateTime> seen;
  // Starts as neither null nor empty, so that an absent key, a null and an empty array each leave
  // a different value.
  std::optional<std::vector<int>> list = std::vector{1};
  IdMap<SampleBase> children;
  RawJson extra;
};

VELMORA_JSON_RECORD(SampleBase, (), (id));
VELMORA_JSON_RECORD(SampleRecord, (SampleBase), (big, ratio, flag, name, kind, seen, list, children, extra));

namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Json, WritesBackWhatItRead) {
  // The comparison is of exact text, so the keys stand in record order, base first, without
  // spaces. The value of big is 2^53 + 1, which a double cannot hold, and the children's keys are
  // unsorted to show that their order is kept.
  const std::string text =
      R"({"id":1,"big":9007199254740993,"ratio":0.1,"flag":true,"name":"Я \"q\"\n","kind":13,)"
      R"("seen":"2024-03-05T17:04:09.250Z","list":null,"children":{"7":{"id":1},"3":{"id":2},"5":{"id":3}},)"
      R"("extra":{"a":[1,null]}})";
  EXPECT_EQ(ToJson(FromJson<SampleRecord>(text)), text);
}

TEST(Json, TellsAbsentNullAndEmptyApart) {
  EXPECT_EQ(FromJson<SampleRecord>(R"({"unknown":[]})").list, std::vector{1});
  EXPECT_EQ(FromJson<SampleRecord>(R"({"list":null,"name":null})").list, std::nullopt);
  EXPECT_EQ(FromJson<SampleRecord>(R"({"list":[]})").list, std::vector<int>());
  EXPECT_FALSE(FromJson<std::optional<SampleRecord>>("null"));
}

TEST(Json, ReadsWholeNumbersInEitherSpelling) {
  const auto record = FromJson<SampleRecord>(R"({"id":12.0,"ratio":12})");
  EXPECT_EQ(record.id, 12);
  EXPECT_EQ(record.ratio, 12.0f);
}

TEST(Json, NamesThePlaceOfAWrongValue) {
  // Each message starts with the dotted path to the value; list positions count from zero, so
  // "list.1" is the second element. 3000000000 is over the 32-bit limit of 2147483647.
  const std::pair<std::string, std::string> cases[] = {
      {"", "invalid JSON"},
      {std::string(1000, '['), "invalid JSON"},
      {"[]", "expected an object"},
      {R"({"id":null})", "id: expected an integer"},
      {R"({"id":1.5})", "id: expected an integer"},
      {R"({"id":3000000000})", "id: expected a smaller integer"},
      {R"({"big":1e30})", "big: expected a smaller integer"},
      {R"({"ratio":1e300})", "ratio: expected a smaller number"},
      {R"({"flag":1})", "flag: expected true or false"},
      {R"({"name":1})", "name: expected a text"},
      {R"({"seen":"soon"})", "seen: expected an ISO 8601"},
      {R"({"list":[1,"2"]})", "list.1: expected an integer"},
      {R"({"children":{"3x":{}}})", "children.3x: expected an integer as"},
      {R"({"children":{"3":{"id":true}}})", "children.3.id: expected an integer"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { FromJson<SampleRecord>(text); }, ThrowsMessage<JsonError>(StartsWith(message))) << text;
  }
}

TEST(Iso8601, ReadsEveryFormAsUtc) {
  // An offset is subtracted to get UTC: 01:00 at +02:30 becomes 22:30 the day before. Digits past
  // the millisecond are cut.
  const std::pair<const char*, const char*> cases[] = {
      {"2024-02-29", "2024-02-29T00:00:00Z"},
      {"2024-03-05 17:04", "2024-03-05T17:04:00Z"},
      {"2024-03-05T17:04:09.1234567", "2024-03-05T17:04:09.123Z"},
      {"2024-03-05T01:00:00+02:30", "2024-03-04T22:30:00Z"},
      {"2024-03-05T23:00:00-0200", "2024-03-06T01:00:00Z"},
      {"0001-01-01T00:00:00", "0001-01-01T00:00:00Z"},
  };
  for (const auto& [text, utc] : cases) EXPECT_EQ(ToIso8601(ParseIso8601(text).value()), utc);
  for (const char* text : {"", "2023-02-29", "2024-3-5", "2024-03-05T24:00", "2024-03-05T10:00:00Zulu"}) {
    EXPECT_FALSE(ParseIso8601(text)) << text;
  }
}

TEST(OrderedMap, KeepsOrderAndFindsKeysOnceIndexed) {
  IdMap<int> map;
  for (int key = 40; key > 0; --key) map[key] = key * 2;
  // Assigning to a key already present changes its value but not its place, so 40 stays first.
  map[40] = 1;
  EXPECT_TRUE(map.erase(39));
  EXPECT_EQ(*map.begin(), std::pair(40, 1));
  EXPECT_EQ(map.size(), 39u);
  EXPECT_EQ(map.Find(39), nullptr);
  EXPECT_EQ(map.at(1), 2);
}

TEST(EnumName, NamesMembersAndPrintsOtherNumbers) {
  EXPECT_EQ(EnumName(SampleKind::Rare), "Rare");
  EXPECT_EQ(EnumName(SampleKind(13)), "13");
  EXPECT_EQ(EnumName(SampleKind(-1)), "-1");
  EXPECT_EQ(EnumFromName<SampleKind>("Plain"), SampleKind::Plain);
  EXPECT_FALSE(EnumFromName<SampleKind>(""));
}

}  // namespace
}  // namespace velmora

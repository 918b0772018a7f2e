/*
 * Checks small helpers for text, time spans, colours and reversed iteration, mostly at the edges
 * of what they accept.
 */
#include <gmock/gmock.h>

#include <forward_list>

#include "core/util/ColorUtil.h"
#include "core/util/Extensions.h"
#include "core/util/StringUtil.h"
#include "core/util/TimeUtil.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

TEST(StringUtil, TellsEmailAddresses) {
  // The last part of the domain needs two or three letters, which need not be Latin; so "co.uk"
  // passes, but "info" and "c" do not.
  for (const char* text : {"a.b-c_1@my-host.com", "аня@почта.рф", "a@b.co.uk"})
    EXPECT_TRUE(StringUtil::IsEmail(text)) << text;
  for (const char* text : {"", "@b.com", "a@b", "a@b.info", "a@b.c", "a@b.com.", "a b@c.com", "a@b@c.com"}) {
    EXPECT_FALSE(StringUtil::IsEmail(text)) << text;
  }
}

TEST(TimeSpanUtil, LeavesOutDaysAndEmptyHours) {
  EXPECT_EQ(TimeSpanUtil::GetString(26h + 3min + 4s), "02:03:04");
  EXPECT_EQ(TimeSpanUtil::GetString(59min + 7s), "59:07");
  // A whole day leaves nothing to show but zero minutes and seconds.
  EXPECT_EQ(TimeSpanUtil::GetString(24h), "00:00");
}

TEST(ColorUtil, ReadsHexAndNames) {
  const Color none{0, 0, 0, 0};
  EXPECT_EQ(ColorUtil::FromHex(none, "#C8C8C880"), Color::Hex(0xC8C8C8, 128 / 255.f));
  // Short notation doubles each digit: f08 is FF0088.
  EXPECT_EQ(ColorUtil::FromHex(none, "#f08"), Color::Hex(0xFF0088));
  EXPECT_EQ(ColorUtil::FromHex(none, "Navy"), Color::Hex(0x000080));
  for (const char* text : {"", "#", "FFFFFF", "#12345", "#GGGGGG"})
    EXPECT_EQ(ColorUtil::FromHex(none, text), none) << text;
}

TEST(Extensions, ReversesAListThatGrowsMeanwhileAndOneThatOnlyGoesForward) {
  std::vector list{1, 2, 3};
  // Growing the vector can move its elements, so the reversed view must not depend on iterators
  // into it. It yields 3, 2, 1 and ignores what is added meanwhile.
  for (const int number : Extensions::GetReverse(list)) list.push_back(number);
  for (const int number : Extensions::GetReverse(std::forward_list{4, 5})) list.push_back(number);
  EXPECT_THAT(list, testing::ElementsAre(1, 2, 3, 3, 2, 1, 5, 4));
}

}  // namespace
}  // namespace velmora

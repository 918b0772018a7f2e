// The watch that fails a play test whose toast or fly-out crosses words, a face or a popup that opened after
// it. The game keeps its own toasts clear and ends one that something comes under, so these are laid by hand
// where they must not be, and never shown by the game.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/draw/Graphic.h"
#include "engine/scene/Screen.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "girls/figure/UIGirl.h"
#include "support/PlayTest.h"
#include "support/Showcase.h"
#include "ui/popups/PopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/tooltips/Toasts.h"
#include "ui/tooltips/TooltipManager.h"

namespace velmora {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The two kinds of toast, each laid at a place on the screen.
enum class Kind { Message, Amount };

class CrossingWatchTest : public PlayTest, public testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override { Start({.sampleSave = "midgame"}); }

  /// A toast of the kind whose middle lies at this place on the screen, seen in full.
  Ref<Node> LayToast(Vec2 screenPlace) {
    Node& layer = Tooltips().GetNode();
    Ref<Node> toast;
    if (GetParam() == Kind::Message) {
      const auto message = Instantiate<UIFloatingTooltip>("Prefabs/UI/Tooltips/FloatingTooltip", layer);
      message->Init("Laid here", 3);
      toast = message->GetNode();
    } else {
      const auto amount = Instantiate<UICashIncomeTooltip>("Prefabs/UI/Tooltips/CashIncomeTooltip", layer);
      amount->Init("+25", nullptr, 3);
      toast = amount->GetNode();
      Grow(*toast);
    }
    toast->opacity = 1;
    std::optional<Rect> extent;
    for (const Ref<Graphic>& graphic : toast->GetAllBelow<Graphic>()) {
      const Rect box = Driver::OnScreen(graphic->GetNode());
      extent = extent ? extent->Union(box) : box;
    }
    const Vec2 shift = Screen::ScreenToWorld(screenPlace) - Screen::ScreenToWorld(extent->Center());
    toast->SetWorldPosition(toast->WorldPosition() + shift);
    laid.push_back(toast);
    return toast;
  }

  /// As the amount does when it shows.
  static void Grow(Node& node) {
    node.SetScale(1);
    for (const auto& child : node.Children()) Grow(*child);
  }

  /// Takes the toasts away before the game ends, so that nothing more is found.
  void TearDown() override {
    for (const Ref<Node>& toast : laid) {
      if (toast) toast->Destroy();
    }
    driver.Step();
    PlayTest::TearDown();
  }

  /// What the watch finds first in these frames, each of which it fails the test with.
  std::vector<std::string> CrossingsIn(int frames) {
    const size_t before = crossingWatch.Crossings().size();
    testing::TestPartResultArray failures;
    {
      const testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      driver.Step(frames);
    }
    const std::vector<std::string> found(crossingWatch.Crossings().begin() + before,
                                         crossingWatch.Crossings().end());
    EXPECT_EQ(failures.size(), found.size());
    for (int index = 0; index < failures.size(); ++index) {
      EXPECT_THAT(failures.GetTestPartResult(index).message(), HasSubstr(found.at(index)));
    }
    return found;
  }

  /// A text of the town that a player reads, as the driver finds it.
  static Ref<Text> SomeWords() {
    for (const Ref<Text>& text : Scene::Current().Root().GetAllBelow<Text>()) {
      const Rect ink = Driver::InkOnScreen(*text);
      if (Driver::IsTextInView(*text) && ink.Width() > 40 && ink.Height() > 20) return text;
    }
    throw std::runtime_error("The town shows no words");
  }

  std::vector<Ref<Node>> laid;
};

TEST_P(CrossingWatchTest, FailsOnWordsThatComeUnderItWhenTheyAreShownAgain) {
  const Ref<Text> words = SomeWords();
  const std::string crossing = "crosses \"" + words->GetText() + "\"";
  const Vec2 middle = Driver::InkOnScreen(*words).Center();
  words->GetNode().SetActive(false);
  LayToast(middle);
  EXPECT_THAT(CrossingsIn(3), Not(Contains(HasSubstr(crossing))));

  words->GetNode().SetActive(true);
  const std::vector<std::string> crossings = CrossingsIn(1);
  EXPECT_THAT(crossings, Contains(HasSubstr(crossing)));
  // Once for each pair, however long it lies there.
  EXPECT_THAT(CrossingsIn(10), Not(Contains(HasSubstr(crossing))));
}

TEST_P(CrossingWatchTest, FailsOnAPopupThatOpensOverItButNotOnTheWordsThatThePanelHides) {
  Popups().ShowPopup(UIpopupType::InformPopup, InformPopupInfo{"warning", "server_connection_problem"});
  driver.Wait(1);
  // Over the middle of the panel, where the town's words lie beneath it.
  const Ref<Node> toast = LayToast(Screen::Size() / 2);
  // Only the popup's own words count, not the town's beneath its panel, nor the popup that was there first.
  std::vector<std::string> own;
  for (const Ref<Text>& text : Popups().CurrentPopup()->GetNode().GetAllBelow<Text>())
    own.push_back("crosses \"" + text->GetText() + "\"");
  for (const std::string& crossing : CrossingsIn(3)) {
    EXPECT_TRUE(std::ranges::any_of(own, [&](const std::string& words) { return crossing.ends_with(words); }))
        << crossing;
  }
  toast->Destroy();
  CrossingsIn(1);
  Popups().HideAll();
  driver.Wait(1);

  LayToast(Screen::Size() / 2);
  CrossingsIn(1);
  Popups().ShowPopup(UIpopupType::InformPopup, InformPopupInfo{"warning", "server_connection_problem"});
  EXPECT_THAT(CrossingsIn(60), Contains(HasSubstr("crosses InformPopup, which opened after it")));
}

TEST_P(CrossingWatchTest, FailsOnAFace) {
  const std::vector<Exhibit> exhibits = Showcase();
  std::ranges::find(exhibits, "DialogScreen", &Exhibit::name)->open();
  driver.Wait(2);
  std::optional<Rect> face;
  for (const Ref<UIGirl>& figure : Scene::Current().Root().GetAllBelow<UIGirl>()) {
    if (const std::optional<Rect> bounds = figure->FaceBounds()) face = bounds;
  }
  ASSERT_TRUE(face);
  LayToast(Screen::WorldToScreen(face->Center()));
  EXPECT_THAT(CrossingsIn(2), Contains(HasSubstr("crosses the face of")));
}

INSTANTIATE_TEST_SUITE_P(, CrossingWatchTest, testing::Values(Kind::Message, Kind::Amount),
                         [](const auto& info) { return info.param == Kind::Message ? "Message" : "Amount"; });

}  // namespace
}  // namespace velmora

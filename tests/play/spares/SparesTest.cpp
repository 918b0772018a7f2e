// Widgets and services that are there for templates and editions to come, and that no screen uses today.

#include <thread>

#include "app/boot/MainInterface.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/sound/AudioSourceWrapper.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "events/rewards/RewardCells.h"
#include "server/platform/iOSNotificationsWrapper.h"
#include "support/PlayTest.h"
#include "ui/feedback/SocialPopups.h"
#include "ui/shop/ShopCards.h"
#include "ui/shop/UIItemToUnlockElement.h"
#include "ui/widgets/SmallButtons.h"
#include "ui/widgets/UIPageContainer.h"

namespace velmora {
namespace {

class SparesTest : public PlayTest {
 protected:
  void SetUp() override { Start({.sampleSave = "midgame"}); }

  /// Shows a template, alone, above the hub.
  template <class T>
  T& Show(std::string_view path) {
    // The node of an earlier Show goes first, so that paths beginning with "Stage" lead to the
    // template shown last. A component returned by that earlier call goes with it, so a test must
    // finish with one component before it shows the next.
    if (stage) stage->Destroy();
    stage = Canvas().AddChild("Stage");
    stage->SetSize({900, 400});
    stage->sortingOrder = 200;
    T& component = *Instantiate<T>(path, *stage);
    driver.Step();
    return component;
  }
  template <class T>
  T& Build(std::string xml) {
    // Each Build defines its template under this one name, so a second Build in the same test
    // depends on the new definition taking the place of the old.
    Service<TemplateLibrary>().Define("Spare", std::move(xml));
    return Show<T>("Spare");
  }

  Ref<Node> stage;
  int calls = 0;
};

TEST_F(SparesTest, PagesTurnAndTheButtonsHideAtTheEnds) {
  Build<UIPageContainer>(R"(<row>
    <UIPageContainer pages="#One #Two"/>
    <button name="PreviousPage" size="100"/><node name="One" size="100"/><node name="Two" size="100"/>
    <button name="NextPage" size="100"/>
  </row>)")
      .Init();
  // With two pages the first is where Init begins, so there is nothing to go back to; one tap on
  // NextPage reaches the last page, and then that button goes.
  EXPECT_FALSE(driver.IsShown("Stage/PreviousPage"));
  driver.Tap("Stage/NextPage");
  EXPECT_TRUE(driver.IsShown("Stage/Two"));
  EXPECT_FALSE(driver.IsShown("Stage/One") || driver.IsShown("Stage/NextPage"));
  driver.Tap("Stage/PreviousPage");
  EXPECT_TRUE(driver.IsShown("Stage/One"));
}

TEST_F(SparesTest, ButtonsFireOnThePressOrMakeTheirOwnSound) {
  auto& button = Build<UICustomButton>(R"(<node size="200"><UICustomButton/></node>)");
  button.AddListener({this, [this] { ++calls; }});
  // The press is held here on purpose: the count must be 1 before the release and still 1 after
  // it. A button that fired on a finished tap would give 0 at the first check.
  driver.Press(Driver::CenterOf(button.GetNode()));
  EXPECT_EQ(calls, 1);
  driver.Release();
  EXPECT_EQ(calls, 1);

  driver.Tap(
      Build<UISoundButton>(R"(<button size="200"><UISoundButton soundId="gift"/></button>)").GetNode());
  EXPECT_TRUE(WasLogged("Play sound gift"));
}

TEST_F(SparesTest, TheShopsSpareRowsShowTheirRecordAndCallBack) {
  // The row is given a fraction and shows a percentage: 0.25 becomes 25%.
  Build<UIDiscountItem>(R"(<node><UIDiscountItem/><text name="DiscountValue"/></node>)").Init(0.25f);
  EXPECT_THAT(driver.TextOf("Stage"), testing::HasSubstr("25%"));

  auto& promo = Show<UIZynPromo>("Prefabs/UI/OtherGamePromo");
  promo.Init({this, [this] { ++calls; }});
  driver.Tap(promo.GetNode());
  EXPECT_EQ(calls, 1);

  const auto item = FindBy(StaticData::Data().Items, &ItemStaticData::Type, ItemType::Collectable);
  const auto need = Share(ItemToUnlock{.ItemsId = item->Id, .Count = 2});
  auto& row = Show<UIItemToUnlockElement>(UIItemToUnlockElement::TEMPLATE);
  row.Init(need, {this, [this] { ++calls; }});
  driver.Tap("Stage/UnlockItemButton");
  // The promo has already brought the count to 1, so 2 means that the row's button called back
  // exactly once.
  EXPECT_EQ(calls, 2);
  // The row is given the same shared record again after it has changed, and must then show it as
  // unlocked, with a button that can't be pressed.
  need->Unlocked = true;
  row.Init(need, {});
  EXPECT_FALSE(driver.WaitFor("Stage/UnlockItemButton").Get<Button>()->IsInteractable());
}

TEST_F(SparesTest, PrizeCellsNameTheirPrizeOnATap) {
  const auto girl = StaticData::Data().Girls.front();
  auto& girlCell = Build<UIPuzzleEventReward>(
      R"(<button size="200"><UIPuzzleEventReward button="#"/><image name="RewardIcon" size="200"/></button>)");
  girlCell.Init(girl);
  driver.Tap(girlCell.GetNode());
  driver.Wait(0.5f);
  EXPECT_EQ(driver.TextOf("Tooltip"), Locale::Get(girl->Name));
  driver.TapAt({20, 1000});

  auto& itemCell = Build<UIPuzzleEventRewardListItem>(R"(<button size="200">
    <UIPuzzleEventRewardListItem tooltipButton="#"/><image name="Icon" size="200"/><text name="CountText"/>
  </button>)");
  const auto item = Share(*FindBy(StaticData::Data().Items, &ItemStaticData::Type, ItemType::Collectable));
  item->Count = 7;
  itemCell.Init(item);
  EXPECT_EQ(driver.TextOf("Stage"), "7");
  // Null is a valid prize. The cell has just shown another item, so its icon must be hidden and
  // not left over.
  itemCell.Init(nullptr);
  EXPECT_FALSE(driver.IsShown("Stage/Icon"));
}

TEST_F(SparesTest, APlayerInATemplateStartsSilentWhenTheSoundIsOff) {
  // The setting is changed before the template is built, because the test is about the volume that
  // the player starts with.
  StaticData::Data().SettingsData.IsSoundOn = false;
  EXPECT_EQ(Build<AudioPlayer>("<node><AudioPlayer/><AudioSourceWrapper/></node>").Volume(), 0);
}

TEST_F(SparesTest, WorkFromAnotherThreadRunsInTheNextFrame) {
  MainInterface& boot = MainInterface::Instance();
  std::thread::id ranOn;
  // The join makes sure that the work has been handed over and that the other thread has ended
  // before the check. A default thread id stands for no thread, so finding it there shows that the
  // work has not run yet.
  std::thread([&] { boot.ExecuteInMainThread([&] { ranOn = std::this_thread::get_id(); }); }).join();
  EXPECT_EQ(ranOn, std::thread::id());
  driver.Step();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(SparesTest, TheIosBridgeHandsOnWhatItsNodeReceives) {
  std::string received;
  // One callback serves for both events and appends what it gets, so "token 42" proves that both
  // arrived, in that order.
  const Callback<const std::string&> note{this, [&](const std::string& text) { received += text; }};
  iOSNotificationsWrapper::Init(note, note);
  const auto* bridge =
      Scene::Current().Root().Find(iOSNotificationsWrapper::NODE_NAME)->Get<iOSNotificationsWrapper>();
  bridge->OnReceiveNotificationToken("token ");
  bridge->OnPushNotificationOpened("42");
  EXPECT_EQ(received, "token 42");
}

}  // namespace
}  // namespace velmora

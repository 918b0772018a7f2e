#include "core/Areas.h"
#include "core/CoreComponents.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "core/util/FadeUtil.h"
#include "core/widgets/CameraScaler.h"
#include "core/widgets/RewardElement.h"
#include "engine/scene/AsyncUtil.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

using Widgets = EngineTest;

TEST_F(Widgets, ARewardShowsItsCountAndNamesItselfOnATap) {
  AllowError("main_resource_database");  // No bundle is downloaded here.
  ExpectError("quest_secret_reward");
  RegisterCoreComponents();
  LocalizationManager::Instance().Init();
  ResourceManager::Instance().Init();
  StaticData::Data().Items = {Share(ItemStaticData{.TitleKey = "cash", .Id = 0, .IconResourceId = "money"})};
  int tooltips = 0;
  Areas().Tooltips.ShowTooltip = [&](const std::string&, Node&) { ++tooltips; };

  const auto reward = Instantiate<RewardElement>("Prefabs/UI/RewardElement", Canvas());
  reward->Init({.ItemId = 404, .Count = 0});
  EXPECT_THAT(driver.Texts(), testing::IsEmpty());
  reward->Init({.ItemId = 0, .Count = 250});
  EXPECT_EQ(driver.TextOf("Count"), "250");
  driver.Tap("RewardElement");
  EXPECT_EQ(tooltips, 1);
  driver.Wait(0.5f);
  CheckScreen("reward_element");
}

TEST_F(Widgets, FadesEndOnTheirTargetsAndOutliveTheirNode) {
  Node& panel = Canvas().AddChild("Panel", /*active=*/false);
  const Image& image = panel.Add<Image>();
  const Text& text = panel.AddChild("Label").Add<Text>();

  AsyncUtil::Execute(FadeUtil::FadeIn(panel, 0.2f, 0.5f, /*withChildren=*/false));
  driver.Wait(0.3f);
  EXPECT_TRUE(panel.IsActive());
  EXPECT_EQ(std::pair(image.color.a, text.color.a), std::pair(0.5f, 1.f));

  AsyncUtil::Execute(FadeUtil::FadeOut(panel, 0.2f, /*withChildren=*/true));
  driver.Wait(0.3f);
  EXPECT_FALSE(panel.IsActive());
  EXPECT_EQ(std::pair(image.color.a, text.color.a), std::pair(0.f, 0.f));

  AsyncUtil::Execute(FadeUtil::FadeOut(panel, 0.2f, true));
  panel.Destroy();
  driver.Wait(0.3f);
}

TEST_F(Widgets, TheCameraFitsTallAndSquatScreens) {
  const CameraScaler& scaler = Canvas().AddChild("Camera").Add<CameraScaler>();
  EXPECT_NEAR(scaler.FitFor(2340.f / 1080).size, 28.17, 0.01);
  EXPECT_NEAR(scaler.FitFor(2048.f / 1536).size, 27.733, 0.01);
  EXPECT_NEAR(scaler.FitFor(2048.f / 1536).y, 5.28, 0.01);
}

}  // namespace
}  // namespace velmora

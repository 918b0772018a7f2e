// The screens on which the tutorials begin, for when the hub resumes one.
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "dialog/runner/DialogGameplayManager.h"
#include "girls/menu/UIGirlMenuController.h"
#include "girls/profile/UIPersonalController.h"
#include "map/town/MapGameplayManager.h"
#include "map/tutorial/TutorialManager.h"
#include "match3/flow/Match3GameplayManager.h"
#include "match3/popups/MatchPopupInfos.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

// Girl and zone go into `MainData` first, because `ShowDialogScreen` receives neither as an
// argument.
void Visit(std::shared_ptr<GirlStaticData> girl, std::shared_ptr<ZoneData> zone) {
  MainData().SetSelectedGirl(std::move(girl));
  MainData().SetSelectedZone(std::move(zone));
  Dialogs().ShowDialogScreen();
}

void OpenMenuOf(const std::shared_ptr<GirlStaticData>& guide) {
  // Uses the Square wherever the guide is at the moment. The zone must be in `ZonesData`, since
  // `at` throws for a missing key.
  Visit(guide, PlayerData().ZonesData.at(ZoneType::Square));
  UIManager::Instance().ShowWindow<UIGirlMenuController>();
}

void OfferDateWith(const std::shared_ptr<GirlStaticData>& guide) {
  const MapGameplayManager& town = MapGameplayManager::Instance();
  const auto zone = town.FindGirlInZone(guide->Id);
  // The zone where she is found now comes first; `GetGirlZone` steps in when there is none.
  Visit(guide, zone ? zone : town.GetGirlZone(*guide));
  // The match is started by the popup's callback, not by resuming the tutorial.
  Popups().ShowPopup(UIpopupType::StartMatchPopup,
                     StartMatchPopupData{.mode = MatchGameMode::Game, .isClosable = true}, 1,
                     [] { Match3GameplayManager::Instance().StartGame(MatchGameMode::Game); });
}

}  // namespace

// Runs just before the resumed tutorial starts. Types without a case of their own begin on
// whatever screen is open.
void TutorialManager::PrepareScreen(TutorialType type) {
  const auto guide = FindById(StaticData::Data().Girls, TUTORIAL_GUIDE_ID);
  switch (type) {
    case TutorialType::UpgradeUserSkill:
      UIManager::Instance().ShowWindow<UIPersonalController>(MenuButtonType::Skills);
      break;
    case TutorialType::GirlGift:
    case TutorialType::GirlDialogAndDating:
      // Without the guide's record no screen is opened, yet the tutorial still starts afterwards.
      // The skills screen above does not depend on her.
      if (guide) OpenMenuOf(guide);
      break;
    case TutorialType::GirlCompliment:
      if (guide) OfferDateWith(guide);
      break;
    default: break;
  }
}

}  // namespace velmora

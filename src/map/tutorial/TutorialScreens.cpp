// The screens on which the tutorials begin, for a game that was quit in the middle of one.
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "map/tutorial/TutorialManager.h"

namespace velmora {

void TutorialManager::PrepareScreen(TutorialType type) {
  const auto guide = FindById(StaticData::Data().Girls, TUTORIAL_GUIDE_ID);
  if (!guide || (type != TutorialType::GirlGift && type != TutorialType::GirlDialogAndDating)) return;
  MainData().SetSelectedGirl(guide);
  Areas().Dialog.Show(std::nullopt);
}

}  // namespace velmora

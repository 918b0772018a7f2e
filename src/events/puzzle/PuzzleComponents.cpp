/*
 * Passes the component classes of the puzzle event and its rewards to the shared
 * ComponentRegistry. UILeagueRow is not in the lists, because only the two kinds of row derived
 * from it are registered, and each declares the base's fields through its own Describe.
 * UIEarnMojoOptions is listed along with UIPuzzleEventEarnMojoOption, the type of the three rows
 * it refers to. A new component needs its header above and its name in one of the Add calls.
 */
#include "events/puzzle/PuzzleComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "events/puzzle/EarnOptions.h"
#include "events/puzzle/LeagueRows.h"
#include "events/puzzle/PuzzleEventFeature.h"
#include "events/puzzle/UIEventPuzzlePopup.h"
#include "events/puzzle/UILeagueCard.h"
#include "events/puzzle/UIPuzzleEventButton.h"
#include "events/puzzle/UIPuzzleEventLeagueChangedPopup.h"
#include "events/puzzle/UIPuzzleEventRatingControl.h"
#include "events/puzzle/UIPuzzleEventRatingPopup.h"
#include "events/puzzle/UIPuzzleEventTimer.h"
#include "events/rewards/RewardCells.h"
#include "events/rewards/RewardDispatch.h"
#include "events/rewards/RewardPopups.h"

namespace velmora {

void RegisterPuzzleEvent() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<PuzzleEventFeature, UIPuzzleEventButton, UIPuzzleEventRatingControl,
               UIPuzzleEventRatingControlPlaceElement>();
  registry.Add<UIPuzzleEventRatingPopup, UILeaderBoardElement, UILeagueCard, UIPuzzleEventRatingPopupInset,
               UIPuzzleEventTimer>();
  registry.Add<UIEventPuzzlePopup, UIPuzzleEventLeagueChangedPopup, UIEarnMojoOptions,
               UIPuzzleEventEarnMojoOption>();
  registry.Add<RewardDispatch, UIPuzzleEventRewardPopup, UIPuzzleEventNewGirlPopup,
               UIPuzzleEventRewardListPopup>();
  registry.Add<UIPuzzleEventRewardListItem, UIPuzzleEventRewardRatingElement, UIPuzzleEventReward>();
}

}  // namespace velmora

// Promotions, the timed event, the puzzle event and the cross-promotion.
#include "localserver/actions/Actions.h"

namespace velmora::localserver {
namespace {

// Joining again while an event runs changes nothing, since the flag is simply set once more.
void JoinPuzzleEvent(Player& player) {
  Require(player.FirstRunning(HappeningKind::PuzzleEvent).has_value(), "No puzzle event is running");
  player.progress.league.joined = true;
}

/// Sent when a countdown reaches zero, by each widget that shows it.
void UpdatePromo(Player& player, const ServerUpdatePromoRequestData& request) {
  Known(*player.wire.promo, request.current_promo_id, "Unknown promotion");
  // This is null when the promotion is not running, so a late or repeated report is accepted and
  // does nothing.
  const Round* round = player.Running(HappeningKind::Promo, request.current_promo_id);
  // The slack lets a client whose clock runs slightly ahead end the round. With a slack of 5 and
  // an end at 1000, a report counts from 995 on.
  if (round && (request.hide || player.now + CLOCK_SLACK >= round->ends_at)) {
    player.End(HappeningKind::Promo, request.current_promo_id);
  }
}

void HidePromoPopup(Player& player, const ServerHidePromoData& request) {
  Known(*player.wire.promo, request.promo_id, "Unknown promotion");
  player.MarkAnnounced(HappeningKind::Promo, request.promo_id);
}

void HideEventPopup(Player& player) {
  // With no event running there is nothing to mark, and the request still succeeds.
  if (const std::optional<int> event = player.FirstRunning(HappeningKind::TimedEvent)) {
    player.MarkAnnounced(HappeningKind::TimedEvent, *event);
  }
}

void CompleteCrosspromo(Player& player, const ServerCompleteCrosspromoRequestData& request) {
  // The request names a project type, not an id, so the first running title of that type is taken.
  // Returning at once keeps one request to one photo.
  for (const auto& [id, title] : *player.wire.cross_promo) {
    if (title.project_type != ProjectType(request.project_type) ||
        !player.Running(HappeningKind::Crosspromo, id))
      continue;
    player.GivePhoto(title.photo_id);
    player.Finish(HappeningKind::Crosspromo, id);
    return;
  }
  throw Refusal("That cross-promotion is not running");
}

}  // namespace

void AddEventActions(Actions& actions) {
  actions.Add(START_PUZZLE_EVENT_ACTION, JoinPuzzleEvent);
  actions.Add(UpdatePromo);
  actions.Add(HidePromoPopup);
  // The handler takes no payload type to read the name from, so it is passed by hand.
  actions.Add(ServerHideEventData::ACTION, HideEventPopup);
  actions.Add(CompleteCrosspromo);
}

}  // namespace velmora::localserver

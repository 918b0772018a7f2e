/*
 * Plays a change of league as a single step between neighbouring tabs. OnInit works out the
 * direction and the neighbour, sets the marker, arrow and texts, and starts a routine that shows
 * the neighbour's league first and the new one 1.5 seconds later. The marker's jump runs on its
 * own tween beside that routine.
 */
#include "events/puzzle/UIPuzzleEventLeagueChangedPopup.h"

#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/puzzle/EarnOptions.h"
#include "events/puzzle/UILeagueCard.h"

namespace velmora {
namespace {

constexpr float SWITCH_DELAY = 1.5f;
constexpr float JUMP_HEIGHT = 180;
constexpr float JUMP_SECONDS = 1.8f;
constexpr float RISE_SECONDS = 0.3f;
constexpr float FALL_SECONDS = 0.7f;
constexpr Vec2 UP_ARROW_PLACE{-15, 15};
constexpr Vec2 DOWN_ARROW_PLACE{0, 15};

/// An arc to the parent's origin. `tween::Jump` goes by the world, in which a popup that is still growing
/// into place has no settled points.
Tween JumpToOrigin(Node& node) {
  // The start is read here, when the tween is built, so the node must already stand where the jump
  // begins. The arc is 0 at both ends and 1 halfway, which lifts the node by 180 units there.
  return tween::Float(node, 0, 1, JUMP_SECONDS, [&node, start = node.LocalPosition()](float way) {
    const float arc = 4 * way * (1 - way);
    node.SetLocalPosition(start * (1 - way) + Vec2{0, JUMP_HEIGHT * arc});
  });
}

}  // namespace

void UIPuzzleEventLeagueChangedPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("closeButton", closeButton);
  fields.Required("bannerImage", bannerImage);
  fields.Required("bannerTitle", bannerTitle);
  fields.Required("bannerSubtitle", bannerSubtitle);
  fields.Required("leagueCard", leagueCard);
  fields.Required("arrowUp", arrowUp);
  fields.Required("arrowDown", arrowDown);
  fields.Required("earnOptions", earnOptions);
}

void UIPuzzleEventLeagueChangedPopup::OnInit() {
  const auto [from, to] = Data<LeagueChangedData>();
  const bool isUp = from == RatingType::None || from < to;
  // The neighbour of the new league stands in for the old one, so a climb over two leagues still
  // shows one step.
  const RatingType shownFrom = isUp ? LeagueBelow(to) : LeagueAbove(to);
  UpdateYouLabel(to, shownFrom);
  UpdateArrow(isUp, shownFrom);

  bannerTitle->SetText(Locale::Get(isUp ? "puzzle_event_up_league_title" : "puzzle_event_down_league_title"));
  bannerSubtitle->SetText(
      Locale::Get(isUp ? "puzzle_event_up_league_subtitle" : "puzzle_event_down_league_subtitle"));
  bannerImage->SetSprite(SpriteById(isUp ? "league-up-banner" : "league-down-banner"));
  CancelOn(closeButton);
  earnOptions->Init(Weight, GallerySite::LeagueChanged);
  StartRoutine(ShowChange(shownFrom, to));
}

Routine UIPuzzleEventLeagueChangedPopup::ShowChange(RatingType shownFrom, RatingType to) {
  SwitchTab(shownFrom);
  co_await Seconds(SWITCH_DELAY);
  SwitchTab(to);
}

void UIPuzzleEventLeagueChangedPopup::SwitchTab(RatingType league) {
  if (leagueCard->SwitchTab(league)) earnOptions->SetLeague(league);
}

void UIPuzzleEventLeagueChangedPopup::UpdateYouLabel(RatingType ratingType, RatingType ratingFrom) {
  const Ref<Node> goal = leagueCard->AnchorOf(ratingType);
  const Ref<Node> start = leagueCard->AnchorOf(ratingFrom);
  if (!goal || !start) return;
  leagueCard->UpdateYouLabel(ratingType);
  Node& label = leagueCard->YouLabel();
  // UpdateYouLabel has just put the marker at the goal's origin. With the start at x 100 and the
  // goal at x 250, the offset of -150 puts it back over the start, provided both anchors share a
  // parent.
  label.SetLocalPosition(start->LocalPosition() - goal->LocalPosition());

  const Tween move = tween::Sequence(label).Append(JumpToOrigin(label));
  // A greater value is a higher league. A drop ends with the fall, 2.5 seconds in all; a climb
  // begins with the rise and takes 2.1.
  if (ratingType < ratingFrom) {
    move.Append(tween::MoveAnchoredY(label, 0, FALL_SECONDS));
  } else {
    move.Prepend(tween::MoveAnchoredY(label, 0, RISE_SECONDS));
  }
}

void UIPuzzleEventLeagueChangedPopup::UpdateArrow(bool isUpArrow, RatingType ratingType) {
  const Ref<Node> anchor = leagueCard->AnchorOf(ratingType);
  if (!anchor) return;
  arrowUp->SetActive(isUpArrow);
  arrowDown->SetActive(!isUpArrow);
  Node& arrow = isUpArrow ? *arrowUp : *arrowDown;
  arrow.SetParent(*anchor);
  arrow.SetLocalPosition(isUpArrow ? UP_ARROW_PLACE : DOWN_ARROW_PLACE);
}

}  // namespace velmora

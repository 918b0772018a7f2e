/*
 * Fills the rows of the league table and of the ticker, which share the place, the name and the
 * choice of background. Write sets the texts, and Paint gives them the look of a league. The
 * player's own row takes playerBackground instead and doesn't go through Paint. Each derived
 * Describe calls the base one first, so that the shared fields are declared too.
 */
#include "events/puzzle/LeagueRows.h"

#include "engine/base/Format.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace velmora {

void UILeagueRow::Describe(Fields& fields) {
  fields.Required("background", background);
  fields.Required("placeText", placeText);
  fields.Required("nameText", nameText);
  fields.Required("playerBackground", playerBackground);
  fields.Required("allBackground", allBackground);
  fields.Required("bronzeBackground", bronzeBackground);
  fields.Required("silverBackground", silverBackground);
  fields.Required("goldBackground", goldBackground);
}

void UILeagueRow::Write(int place, const std::string& name) {
  placeText->SetText(ToText(place));
  nameText->SetText(name);
}

void UILeagueRow::Paint(const LeagueBand& band) {
  switch (band.League) {
    case RatingType::Gold: background->SetSprite(goldBackground); break;
    case RatingType::Silver: background->SetSprite(silverBackground); break;
    case RatingType::Bronze: background->SetSprite(bronzeBackground); break;
    // Of the bands in LEAGUE_BANDS only All gets here.
    default: background->SetSprite(allBackground); break;
  }
  placeText->color = nameText->color = band.Ink();
}

void UILeaderBoardElement::Describe(Fields& fields) {
  UILeagueRow::Describe(fields);
  fields.Required("scoreText", scoreText);
}

void UILeaderBoardElement::Init(int shownPlace, const std::string& name, int score, RatingType ratingType,
                                bool isYou) {
  place = shownPlace;
  Write(place, name);
  scoreText->SetText(ToText(score));

  // White is the starting colour. It stays for the player and for a league without a band, while
  // Paint below replaces it for the others.
  placeText->color = nameText->color = Color::White();
  if (isYou) {
    background->SetSprite(playerBackground);
  } else if (const LeagueBand* band = FindBand(ratingType)) {
    Paint(*band);
  }
  // Comes last, so that the score copies whichever colour the name ended up with: white for the
  // player, the band's ink on a painted row.
  scoreText->color = nameText->color;
}

void UIPuzzleEventRatingControlPlaceElement::Describe(Fields& fields) {
  UILeagueRow::Describe(fields);
  // Optional, because a row may come without an arrow; UpdatePositionIndicator checks for that.
  fields.Optional("positionChangedImage", positionChangedImage);
}

void UIPuzzleEventRatingControlPlaceElement::UpdateUI(int place, const std::string& name,
                                                      bool isCurrentPlayer) {
  Write(place, name);
  if (isCurrentPlayer) {
    background->SetSprite(playerBackground);
  } else {
    // Works from the place alone and accepts any number: 2 gives the Gold look, and 120, beyond
    // the table, that of All.
    Paint(NearestBand(place));
  }
}

void UIPuzzleEventRatingControlPlaceElement::UpdatePositionIndicator(bool up) {
  constexpr float QUARTER_TURN = 90;
  constexpr float TURN_SECONDS = 0.2f;
  if (positionChangedImage)
    tween::Rotate(*positionChangedImage, up ? QUARTER_TURN : -QUARTER_TURN, TURN_SECONDS);
}

}  // namespace velmora

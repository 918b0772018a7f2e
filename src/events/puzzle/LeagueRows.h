// One line of the ranking, as the league table and the ticker show it.
#pragma once

#include "engine/draw/Sprite.h"
#include "events/puzzle/LeagueRules.h"

namespace velmora {

class Image;
class Text;

/// What both kinds of row have: a place and a name on the background of a league, or of the player.
class UILeagueRow : public Component {
 public:
  void Describe(Fields& fields) override;

 protected:
  void Write(int place, const std::string& name);
  /// Takes the league's background and gives its ink to the place and the name.
  void Paint(const LeagueBand& band);

  Ref<Image> background;
  Ref<Text> placeText;
  Ref<Text> nameText;
  SpritePtr playerBackground;

 private:
  SpritePtr allBackground;
  SpritePtr bronzeBackground;
  SpritePtr silverBackground;
  SpritePtr goldBackground;
};

/// A row of the league table.
class UILeaderBoardElement : public UILeagueRow {
 public:
  void Init(int shownPlace, const std::string& name, int score, RatingType ratingType, bool isYou);
  int GetPlace() const { return place; }

  void Describe(Fields& fields) override;

 private:
  Ref<Text> scoreText;
  int place = 0;
};

/// A row of the ticker.
class UIPuzzleEventRatingControlPlaceElement : public UILeagueRow {
 public:
  void UpdateUI(int place, const std::string& name, bool isCurrentPlayer);
  /// Turns the arrow, where the row has one.
  void UpdatePositionIndicator(bool up);

  void Describe(Fields& fields) override;

 private:
  Ref<Node> positionChangedImage;
};

}  // namespace velmora

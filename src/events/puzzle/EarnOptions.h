// The three ways to earn the puzzle event's points, as its popups offer them.
#pragma once

#include "engine/base/Callback.h"
#include "events/puzzle/LeagueRules.h"
#include "girls/photos/GalleryPurchase.h"

namespace velmora {

class Button;
class Text;

/// One way: a title, and a button that leads there.
class UIPuzzleEventEarnMojoOption : public Component {
 public:
  void Set(std::string title, Callback<> action);
  /// Gives the title the league's ink.
  void Set(RatingType rating);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  Ref<Text> titleText;
  Ref<Button> actionButton;
  Callback<> onMainButtonClick;
};

/// All three, with what they do: a date, a larger gallery, the shop.
class UIEarnMojoOptions : public Component {
 public:
  /// `weight` is that of the popup which carries them.
  void Init(int weight, GallerySite gallerySite);
  /// Colours the titles and the heading.
  void SetLeague(RatingType league);

  void Describe(Fields& fields) override;

 private:
  void OpenRandomGirl();

  Ref<Text> mojoTitle;
  Ref<UIPuzzleEventEarnMojoOption> earnMojoOption1;
  Ref<UIPuzzleEventEarnMojoOption> earnMojoOption2;
  Ref<UIPuzzleEventEarnMojoOption> earnMojoOption3;
  int popupWeight = 0;
};

}  // namespace velmora

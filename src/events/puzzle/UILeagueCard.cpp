/*
 * Shows one league at a time: a switch looks up the league's band and redraws colours, sprites,
 * prizes, the range of places and the tabs for it. The tabs only raise an event, so whoever holds
 * the card decides whether a tap leads to a switch. The marker is moved by a call of its own and
 * does not follow the league on view.
 */
#include "events/puzzle/UILeagueCard.h"

#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "engine/templates/Fields.h"
#include "engine/templates/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/rewards/RewardCells.h"
#include "ui/popups/UIPopupManager.h"

namespace velmora {
namespace {

// A style without a sprite of its own keeps the image that was there.
void SetSpriteIfFound(Image& image, const std::string& resourceId) {
  if (SpritePtr sprite = SpriteById(resourceId, /*ignoreNotFound=*/true)) image.SetSprite(std::move(sprite));
}

}  // namespace

void UILeagueCard::YouLabelData::Describe(Fields& fields) {
  fields.Required("target", transform);
  fields.Required("league", ratingType);
}

void UILeagueCard::Describe(Fields& fields) {
  insets = GetNode().GetAllBelow<UIMenuButton>(Hidden::Include);
  fields.Required("backgroundImage", backgroundImage);
  fields.Required("infoButton", infoButton);
  fields.Required("infoButtonImage", infoButtonImage);
  fields.Required("leaderboardTitleText", leaderboardTitleText);
  fields.Required("rankText", rankText);
  fields.Required("noRewardsText", noRewardsText);
  fields.Required("rewardsParent", rewardsParent);
  fields.Required("rewardPrefab", rewardPrefab);
  fields.Required("youLabel", youLabel);
  fields.List("anchor", youLabelData);
}

void UILeagueCard::OnCreate() {
  for (const Ref<UIMenuButton>& inset : insets) {
    inset->Init({this, [this](UIMenuButton& tab) { OnInsetClick.Raise(tab.Type); }});
  }
  infoButton->OnClick.Add(this, &UILeagueCard::OpenRewardList);
}

bool UILeagueCard::SwitchTab(RatingType league) {
  const LeagueBand* band = FindBand(league);
  // False also covers a league without a band. Callers scroll or update their earn options only on
  // true.
  if (!band || league == currentRatingType) return false;
  currentRatingType = league;
  ApplyRatingStyles(*band);
  MakeRewards(league);
  rankText->SetText(Locale::Get("rank_title", band->FirstPlace, band->LastPlace));
  for (const Ref<UIMenuButton>& inset : insets) inset->SetStateByType(band->Tab);
  return true;
}

void UILeagueCard::ApplyRatingStyles(const LeagueBand& band) {
  leaderboardTitleText->color = rankText->color = noRewardsText->color = band.Ink();
  SetSpriteIfFound(*infoButtonImage, Format("{0}_info", band.Style));
  SetSpriteIfFound(*backgroundImage, Format("{0}_background", band.Style));
}

void UILeagueCard::MakeRewards(RatingType league) {
  const std::vector<LeaguePrize> strip = PrizeStrip(StaticData::Data().PuzzleEventData, league);
  // Cells are made as needed and kept: going from five prizes to three hides the last two, and
  // going back shows them again with new contents.
  while (rewardsElements.size() < strip.size()) {
    rewardsElements.push_back(Instantiate<UIPuzzleEventRewardRatingElement>(rewardPrefab, *rewardsParent));
  }
  for (size_t i = 0; i < rewardsElements.size(); ++i) {
    rewardsElements[i]->SetActive(i < strip.size());
    if (i < strip.size())
      rewardsElements[i]->Init(strip[i].Item, strip[i].Count, strip[i].ItemLeague, league);
  }
  noRewardsText->SetActive(strip.empty());
}

Ref<Node> UILeagueCard::AnchorOf(RatingType league) const {
  const YouLabelData* anchor = FindBy(youLabelData, &YouLabelData::ratingType, league);
  return anchor ? anchor->transform : nullptr;
}

void UILeagueCard::UpdateYouLabel(RatingType league) {
  const Ref<Node> anchor = AnchorOf(league);
  if (!anchor) return;
  // The zero position counts from the new parent, so the parent has to be set first.
  youLabel->SetParent(*anchor);
  youLabel->SetLocalPosition({});
}

void UILeagueCard::OpenRewardList() {
  // One above the weight of the popup that holds the card, so the list opens over it. The card
  // therefore needs a UIBasePopup among its ancestors.
  Popups().ShowPopup(UIpopupType::PuzzleEventRewardListPopup, {},
                     GetNode().GetAbove<UIBasePopup>()->Weight + 1);
}

}  // namespace velmora

/*
 * Shows the outcome of a match: texts, a photo or the girl's reply, hearts or stars, and rewards
 * that arrive in a timed entrance. OnInit fills everything through Refresh, subscribes Refresh to
 * changes of the main data and calls Enter last, because Enter animates the rewards that Refresh
 * has created. Refresh can therefore run again while the popup is open, so the spoken reply and
 * the rewards' entrance are guarded against repetition. The subscription ends on confirming or
 * disabling.
 */
#include "match3/popups/UIMatch3ResultPopup.h"

#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "core/widgets/RewardElement.h"
#include "engine/base/Utf8.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "girls/photos/Gallery.h"
#include "match3/popups/GirlPortrait.h"
#include "match3/popups/MatchRewards.h"
#include "ui/widgets/Labels.h"

namespace velmora {
namespace {

constexpr char WIN_TITLE_KEY[] = "result_win";
constexpr char LOST_TITLE_KEY[] = "result_lost";
constexpr char GOLD_LOCAL_KEY[] = "gold";
constexpr char BACK_LOCAL_KEY[] = "back";

// The entrance, in seconds from the opening. It starts late, so that the board is seen to burst and the last
// points to arrive.
constexpr float PANEL_TIME = 0.5f;
// The panel starts at 0.5 and takes 0.35 seconds, so it has settled by 0.85, before the mark
// begins to grow.
constexpr float MARK_TIME = 1.f;
constexpr float REWARDS_TIME = 1.2f;
// Each reward starts this much after the one before: the third begins at 1.44 seconds and has
// arrived by 1.79.
constexpr float REWARD_INTERVAL = 0.12f;
constexpr float POP_SECONDS = 0.35f;

std::string Capitals(const char* key) { return utf8::ToUpper(Locale::Get(key)); }

void Fill(const std::vector<Ref<Image>>& marks, int count, const char* full, const char* empty) {
  // With five marks and a count of 3, marks 0 to 2 are full and 3 and 4 empty. A count beyond the
  // list simply fills them all.
  for (int index = 0; index < std::ssize(marks); ++index) {
    marks[index]->SetSprite(SpriteById(index < count ? full : empty));
  }
}

Tween PopIn(Node& node, float delay) {
  // The scale drops to 0 at once, not when the tween starts, so the node stays unseen through its
  // delay.
  node.SetScale(0);
  return tween::Scale(node, 1, POP_SECONDS).SetEase(Ease::OutBack).SetDelay(delay);
}

}  // namespace

void UIMatch3ResultPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("title", title);
  fields.Required("confirmButton", confirmButton);
  fields.Required("closeButton", closeButton);
  fields.Required("currencyForAdText", currencyForAdText);
  fields.Required("onAdButtonEnergyImage", onAdButtonEnergyImage);
  fields.Required("zoneImage", zoneImage);
  fields.Required("girlTransform", girlTransform);
  fields.Required("winTransform", winTransform);
  fields.Required("winGirlReplica", winGirlReplica);
  fields.Required("loseTransform", loseTransform);
  fields.Required("loseGirlReplica", loseGirlReplica);
  fields.Required("photoIcon", photoIcon);
  fields.Optional("blur", blur);
  fields.Required("heartsTransform", heartsTransform);
  fields.Required("hearts", hearts);
  fields.Required("starsTransform", starsTransform);
  fields.Required("stars", stars);
  fields.Required("rewardTemplate", rewardTemplate);
  fields.Required("rewardTransform", rewardTransform);
  fields.Required("noRewardsText", noRewardsText);
  fields.Required("panel", panel);
  fields.Required("celebration", celebration);
  fields.Required("markBurst", markBurst);
}

void UIMatch3ResultPopup::OnInit() {
  info = Data<Match3ResultPopupInfo>();
  ConfirmOn(confirmButton);
  ConfirmOn(closeButton);
  Refresh();
  MainData().OnMainDataChanged.Add(this, &UIMatch3ResultPopup::Refresh);

  ShowPortraitZone(*zoneImage, MainData().SelectedZone()->ZoneInfo()->Id);
  // Without a girl there is no figure, and the hearts and stars keep the sprites they have.
  if (info.Girl) {
    figure = ShowPortraitFigure(*girlTransform, info.Girl, info.Girl->WornOutfitType(), GirlOrder());
    SetUpHeartsAndStars(*info.Girl);
  }
  Enter();
}

void UIMatch3ResultPopup::OnConfirm() {
  // Unsubscribes first, so that data changed by confirming does not refresh a popup that is on its
  // way out.
  MainData().OnMainDataChanged.Remove(this);
  UIBasePopup::OnConfirm();
}

// Covers a popup that goes away without being confirmed.
void UIMatch3ResultPopup::OnDisable() { MainData().OnMainDataChanged.Remove(this); }

void UIMatch3ResultPopup::Refresh() {
  heartsTransform->SetActive(info.Mode != MatchGameMode::SuperGame);
  starsTransform->SetActive(info.Mode == MatchGameMode::SuperGame);
  title->SetText(Capitals(info.IsWin ? WIN_TITLE_KEY : LOST_TITLE_KEY));
  currencyForAdText->SetText(Capitals(info.IsWin ? GOLD_LOCAL_KEY : BACK_LOCAL_KEY));
  onAdButtonEnergyImage->SetActive(!info.IsWin);

  // The winning layout needs a photo to show. A win without one uses the other layout, though the
  // title and the reply still speak of a win.
  const bool hasPhoto = info.IsWin && !info.newPhotoRes.empty();
  winTransform->SetActive(hasPhoto);
  loseTransform->SetActive(!hasPhoto);
  if (hasPhoto) ShowPhoto();
  ShowReplica(hasPhoto ? *winGirlReplica : *loseGirlReplica);
  SetUpRewardsData(info.IsWin);
}

void UIMatch3ResultPopup::ShowPhoto() {
  photoIcon->SetSprite(SpriteById(info.newPhotoRes));
  // An id of 0 or below, such as the default -1, means that no photo is known, and nothing is
  // blurred.
  if (blur) blur->SetActive(info.PhotoId > 0 && IsPhotoVeiled(StaticData::Data(), info.PhotoId));
}

void UIMatch3ResultPopup::ShowReplica(Text& label) {
  const ReplicType type = info.IsWin ? ReplicType::WinMatch : ReplicType::LostMatch;
  const auto replica = info.Girl ? FindBy(info.Girl->Replics, &ReplicInfo::Type, type) : nullptr;
  // With no girl or no reply of this type, the label keeps its text and the sound remains
  // unplayed.
  if (!replica) return;
  SetCheckedText(label, Locale::Get(replica->LocalizationKey));
  // The exchange sets the flag and returns its old value, so the voice is heard on the first reply
  // only, while later refreshes just renew the text.
  if (!std::exchange(isReplicaPlayed, true)) {
    SoundManager::Instance().PlayReplica(replica->LocalizationKey, MainData().SelectedGirl(), false);
  }
}

void UIMatch3ResultPopup::SetUpHeartsAndStars(const GirlStaticData& girl) {
  Fill(hearts, girl.CurrentDate, StaticConsts::HEART_FULL, StaticConsts::HEART_EMPTY);
  Fill(stars, girl.CurrentSuperDate, StaticConsts::STAR_FULL_DIALOG, StaticConsts::STAR_EMPTY_DIALOG);
}

// Once the entrance is over, a refresh rebuilds the row at full size without animating it again.
void UIMatch3ResultPopup::SetUpRewardsData(bool isWin) {
  // Replies that follow the match's own refresh the popup, and must not cut the rewards' entrance short.
  if (!rewards.empty() && entrance.IsActive()) return;
  // A lost match passes the zone's rewards on as they are but leaves the berries out.
  rewards = ShowMatchRewards(*rewardTransform, rewardTemplate, info.ZoneRewards,
                             isWin ? WithBerries::Yes : WithBerries::No);
  // An empty panel would look unfinished.
  rewardTransform->SetActive(!rewards.empty());
  noRewardsText->SetActive(rewards.empty());
}

void UIMatch3ResultPopup::Enter() {
  GetNode().opacity = 0;
  tween::Fade(GetNode(), 1, PANEL_TIME).SetEase(Ease::InQuad);
  // The panel begins to grow just as the fade ends, and the reaction starts with it.
  PopIn(*panel, PANEL_TIME).OnStart({this, &UIMatch3ResultPopup::PlayReaction});

  if (const Ref<Image> mark = NewMark()) {
    PopIn(mark->GetNode(), MARK_TIME).OnStart({this, [this, mark] {
                                                 // The position is read when the mark starts to grow.
                                                 // At the time of Enter the panel is scaled to 0, so
                                                 // a place measured then could be wrong.
                                                 markBurst->SetWorldPosition(mark->GetNode().WorldPosition());
                                                 markBurst->SetActive(true);
                                               }});
  }
  float delay = REWARDS_TIME;
  for (const Ref<RewardElement>& reward : rewards) {
    // Each pass overwrites the last, so the field ends up with the reward that arrives latest.
    // While that tween is active, SetUpRewardsData leaves the row alone.
    entrance = PopIn(reward->GetNode(), delay);
    delay += REWARD_INTERVAL;
  }
}

void UIMatch3ResultPopup::PlayReaction() {
  // Set both ways, so a loss also hides parts that the template may show.
  for (const Ref<Node>& part : celebration) part->SetActive(info.IsWin);
  if (!figure) return;
  using Animation = UIGirl::GirlAnimationType;
  // The reaction plays once and then gives way to the looping idle animation.
  figure->PlayEmotion({.AnimationType = info.IsWin ? Animation::Positive : Animation::Negative,
                       .OnComplete = {this, [this] { figure->PlayIdleAnimationLooped(); }}});
}

// Finds the mark gained in this match, or null after a loss, without a girl or without progress.
// It relies on the previous counts that SetUpDateGoal stored at the start.
Ref<Image> UIMatch3ResultPopup::NewMark() const {
  if (!info.IsWin || !info.Girl) return {};
  const bool isSuperDate = info.Mode == MatchGameMode::SuperGame;
  const std::vector<Ref<Image>>& marks = isSuperDate ? stars : hearts;
  const int before = isSuperDate ? info.Girl->PreviousSuperDate : info.Girl->PreviousDate;
  const int now = isSuperDate ? info.Girl->CurrentSuperDate : info.Girl->CurrentDate;
  // Going from 2 to 3 returns index 2, the third mark. A count beyond the marks in the popup
  // returns null instead of reading past the list.
  return now > before && now > 0 && now <= std::ssize(marks) ? marks[now - 1] : nullptr;
}

}  // namespace velmora

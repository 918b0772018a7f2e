/*
 * Turns a tap on a star into a rating and leads the popup through its states. SetState stores the
 * new state and starts the matching look, which animates from whatever the look before it left. A
 * good rating goes from Rate to Thanks; a poor one stops at Feedback until the confirm button is
 * tapped. Both ways end in SubmitRating, which reads the currentRating that the last star tap
 * stored.
 */
#include "ui/feedback/UIRateUsPopup.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "server/NewServerManager.h"
#include "ui/feedback/SupportMail.h"

namespace velmora {
namespace {

constexpr char SUBJECT[] = "Bad feedback 👻";
// Ratings of 1 to 3 lead to the text field, 4 and above straight to the thanks.
constexpr int LOWEST_GOOD_RATING = 4;
constexpr float FADE_SECONDS = 0.1f;
constexpr float MOVE_SECONDS = 0.2f;
constexpr float INPUT_TITLE_HEIGHT = 100;

// The opacity is zeroed before the node is activated, so that it does not flash up at full
// strength. It leaves ignoresPointer alone: a node that has been through FadeOut would come back
// deaf to taps.
void FadeIn(Node& node) {
  node.opacity = 0;
  node.SetActive(true);
  tween::Fade(node, 1, FADE_SECONDS);
}

// The node stops taking taps at once, but stays active until the fade is over.
void FadeOut(Node& node) {
  node.ignoresPointer = true;
  tween::Fade(node, 0, FADE_SECONDS).OnComplete(&node, [&node] { node.SetActive(false); });
}

void GrowTo(Node& node, float height) { tween::Size(node, {node.SizeDelta().x, height}, MOVE_SECONDS); }

}  // namespace

void UIRateUsPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("smallSizeHeight", smallSizeHeight);
  fields.Required("bigSizeHeight", bigSizeHeight);
  fields.Required("starsSmallSizePosition", starsSmallSizePosition);
  fields.Required("starsBigSizePosition", starsBigSizePosition);
  fields.Required("starActive", starActive);
  fields.Required("starInactive", starInactive);
  // The order of this list is the rating: entry 0 counts as one star.
  fields.Required("stars", stars);
  fields.Required("closeButton", closeButton);
  fields.Required("shadow", shadow);
  fields.Required("confirmButton", confirmButton);
  fields.Required("input", input);
  fields.Required("inputTitle", inputTitle);
  fields.Required("mainTransform", mainTransform);
  fields.Required("starsTransform", starsTransform);
  fields.Required("description", description);
  fields.Required("thanks", thanks);
}

void UIRateUsPopup::OnInit() {
  // The state starts as None, so this counts as a change and the first look is applied.
  SetState(RateState::Rate);
  for (int index = 0; index < std::ssize(stars); ++index)
    stars[index]->OnClick.Add(this, [this, index] { OnStarClicked(index); });
  confirmButton->OnClick.Add(this, &UIRateUsPopup::OnConfirmClick);
  CancelOn(closeButton);
  CancelOn(shadow);
  input->OnChanged.Add(this, &UIRateUsPopup::RefreshConfirmButton);
}

// A tap on index 2 lights stars 0 to 2 and gives a rating of 3, which asks for feedback; index 3
// gives 4, which thanks and submits. In Feedback the stars still respond, so the rating can be
// changed before it is confirmed.
void UIRateUsPopup::OnStarClicked(int index) {
  currentRating = index + 1;
  for (int star = 0; star < std::ssize(stars); ++star)
    stars[star]->GetNode().Get<Image>()->SetSprite(star <= index ? starActive : starInactive);

  if (currentRating < LOWEST_GOOD_RATING) return SetState(RateState::Feedback);
  SetState(RateState::Thanks);
  SubmitRating();
}

void UIRateUsPopup::OnConfirmClick() {
  if (state == RateState::Thanks) return OnConfirm();
  if (state != RateState::Feedback) return;

  SetState(RateState::Thanks);
  // Copied before the field is overwritten: the check below judges the tidied text, while the mail
  // is built from what was typed. A text not worth sending skips the mail, but the rating is
  // submitted all the same.
  const std::string typed = input->GetText();
  input->SetText(SupportMail::Tidy(typed));
  if (SupportMail::IsWorthSending(input->GetText(), Locale::Current()))
    Server().SendEmail(SUBJECT, SupportMail::RatingBody(currentRating, typed));
  SubmitRating();
}

void UIRateUsPopup::SubmitRating() {
  Server().ChangeShowRateUs(true);
  Server().SendEvent(AnalyticSendRateMeData{.stars = currentRating});
}

void UIRateUsPopup::RefreshConfirmButton() {
  confirmButton->SetInteractable(!SupportMail::IsBlank(input->GetText()));
}

void UIRateUsPopup::SetState(RateState next) {
  // Entering the state it is already in does nothing, so a second poor rating does not replay the
  // animations.
  if (std::exchange(state, next) == next) return;
  if (next == RateState::Rate) ShowRateLook();
  if (next == RateState::Feedback) ShowFeedbackLook();
  if (next == RateState::Thanks) ShowThanksLook();
}

// Sets its values without tweens, as this is the layout the popup opens with.
void UIRateUsPopup::ShowRateLook() {
  confirmButton->SetActive(false);
  input->SetActive(false);
  inputTitle->SetActive(false);
  starsTransform->SetAnchoredPosition({starsTransform->AnchoredPosition().x, starsSmallSizePosition});
  mainTransform->SetHeight(smallSizeHeight);
}

void UIRateUsPopup::ShowFeedbackLook() {
  FadeIn(confirmButton->GetNode());
  FadeIn(input->GetNode());
  FadeIn(*inputTitle);
  // Starts from zero height, so that the title pushes its space open while it fades in.
  inputTitle->SetHeight(0);
  GrowTo(*inputTitle, INPUT_TITLE_HEIGHT);
  tween::MoveAnchoredY(*starsTransform, starsBigSizePosition, MOVE_SECONDS);
  FadeOut(*description);
  GrowTo(*mainTransform, bigSizeHeight);
  // The field may be blank without having raised a change yet, so the button is brought in line
  // here.
  RefreshConfirmButton();
}

void UIRateUsPopup::ShowThanksLook() {
  // Serves both ways in. Coming from Rate, the field and its title are still inactive; coming from
  // Feedback, the description has already been faded out.
  for (Node* part : {&input->GetNode(), &*inputTitle, &*description, &*starsTransform}) FadeOut(*part);
  confirmButton->SetActive(false);
  GrowTo(*mainTransform, smallSizeHeight);
  FadeIn(*thanks);
}

}  // namespace velmora

/*
 * Runs the feedback form, which takes a message and a reply address. A change in either field
 * checks that field again, switches its outline and tints the confirm button. Confirming repeats
 * both checks, and only then is the text tidied, weighed and handed to the server as a mail.
 */
#include "ui/feedback/UIFeedbackPopup.h"

#include "core/util/ColorUtil.h"
#include "core/util/StringUtil.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "server/NewServerManager.h"
#include "ui/feedback/SupportMail.h"

namespace velmora {
namespace {

constexpr char SUBJECT[] = "Feedback";
constexpr char NORMAL_COLOR[] = "#FFFFFFFF";
constexpr char DISABLED_COLOR[] = "#C8C8C880";

}  // namespace

void UIFeedbackPopup::Describe(Fields& fields) {
  UIBasePopup::Describe(fields);
  fields.Required("input", input);
  fields.Required("emailInput", emailInput);
  fields.Required("inputOutline", inputOutline);
  fields.Required("emailOutline", emailOutline);
  fields.Required("confirmButton", confirmButton);
  fields.Required("closeButton", closeButton);
  fields.Required("shadowButton", shadowButton);
}

void UIFeedbackPopup::OnInit() {
  // Only the button is brought up to date at the start. The outlines stay as the template has them
  // until a field changes or confirm is pressed.
  TintConfirmButton();
  CancelOn(closeButton);
  CancelOn(shadowButton);
  confirmButton->OnClick.Add(this, &UIFeedbackPopup::OnConfirmClick);
  input->OnChanged.Add(this, &UIFeedbackPopup::CheckMessage);
  emailInput->OnChanged.Add(this, &UIFeedbackPopup::CheckAddress);
  emailInput->OnEndEdit.Add(this, &UIFeedbackPopup::CheckAddress);
}

void UIFeedbackPopup::OnConfirmClick() {
  // The tint does not disable the button, so a press can come with fields unfilled. Both checks
  // run before the return, so that each missing field gets its outline.
  CheckMessage();
  CheckAddress();
  if (!IsValidate()) return;

  // The tidied text goes back into the field because the lines below read it from there.
  input->SetText(SupportMail::Tidy(input->GetText()));
  if (SupportMail::IsWorthSending(input->GetText(), Locale::Current()))
    Server().SendEmail(SUBJECT, SupportMail::FeedbackBody(input->GetText(), emailInput->GetText()));
  // The popup closes whether or not the mail was sent, so a message that was held back brings no
  // notice.
  OnCancel();
}

bool UIFeedbackPopup::HasMessage() const { return !SupportMail::IsBlank(input->GetText()); }

bool UIFeedbackPopup::HasAddress() const { return StringUtil::IsEmail(emailInput->GetText()); }

void UIFeedbackPopup::CheckMessage() {
  inputOutline->SetActive(!HasMessage());
  TintConfirmButton();
}

void UIFeedbackPopup::CheckAddress() {
  emailOutline->SetActive(!HasAddress());
  TintConfirmButton();
}

void UIFeedbackPopup::TintConfirmButton() {
  // This is a reference into the button's image, so the assignment below recolours the button
  // itself.
  Color& color = confirmButton->GetNode().Get<Image>()->color;
  color = ColorUtil::FromHex(color, IsValidate() ? NORMAL_COLOR : DISABLED_COLOR);
}

}  // namespace velmora

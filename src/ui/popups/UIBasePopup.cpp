/*
 * Gives a popup its place among the drawing layers and carries out its end. Init comes first, as
 * it stores the argument and the callbacks that the later calls use. Confirm, cancel and the back
 * key all meet in End, which takes the popup off the queue and then tells the opener.
 */
#include "ui/popups/UIBasePopup.h"

#include "engine/draw/FigureMask.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Button.h"
#include "ui/popups/UIPopupManager.h"
#include "ui/screens/UIManager.h"

namespace velmora {
namespace {

// A popup's layers, above its own order.
constexpr int BACK_LAYER = 99;
constexpr int GIRL_LAYER = 150;
constexpr int FRONT_LAYER = 199;

}  // namespace

void UIBasePopup::Describe(Fields& fields) {
  fields.Optional("backCanvas", backCanvas);
  fields.Optional("frontCanvas", frontCanvas);
  fields.Optional("masks", Masks);
}

void UIBasePopup::Init(int weight, std::any argument, PopupCallback onConfirm, PopupCallback onCancel,
                       UIpopupType popupType, std::optional<int> layerOrder) {
  Weight = weight;
  PopupType = popupType;
  data = std::move(argument);
  order = layerOrder;
  confirmCallback = std::move(onConfirm);
  cancelCallback = std::move(onCancel);

  // With the default order of 200, the back layer lies at 299, a girl's figure at 350 and the
  // front layer at 399.
  const int own = order.value_or(DEFAULT_ORDER);
  GetNode().sortingOrder = own;
  if (backCanvas) backCanvas->sortingOrder = own + BACK_LAYER;
  if (frontCanvas) frontCanvas->sortingOrder = own + FRONT_LAYER;
  // A mask must not uncover a figure that stands in front of the popup, such as the tutorial's guide.
  for (const Ref<FigureMask>& mask : GetNode().GetAllBelow<FigureMask>(Hidden::Include)) {
    mask->frontOrder = own + FRONT_LAYER;
  }
  if (backCanvas && frontCanvas) {
    // These masks close in on the figure, 349 to 351 by default. This comes after the loop above,
    // whose frontOrder it replaces.
    for (const Ref<FigureMask>& mask : Masks) {
      mask->backOrder = GirlOrder() - 1;
      mask->frontOrder = GirlOrder() + 1;
    }
  }
  // Comes last, so that the data and layers are ready. An exception passes on to ShowPopup, which
  // destroys the popup.
  OnInit();
}

int UIBasePopup::GirlOrder() const { return order.value_or(DEFAULT_ORDER) + GIRL_LAYER; }

void UIBasePopup::Show() {
  // Pushing again moves the popup to the top, so the back key reaches the visible one first.
  UIManager::Instance().WindowsAndPopups.Push(*this);
  SetActive(true);
  if (order) GetNode().sortingOrder = order;
}

void UIBasePopup::Hide() { SetActive(false); }

void UIBasePopup::Remove() { GetNode().Destroy(); }

void UIBasePopup::OnConfirm() { End(confirmCallback); }

void UIBasePopup::OnCancel() { End(cancelCallback); }

void UIBasePopup::End(const PopupCallback& callback) {
  // RemovePopup dooms the node, so a second tap ends here and only one callback runs.
  if (GetNode().IsDoomed()) return;
  UIPopupManager::Instance().RemovePopup(*this);
  callback(*this);
}

void UIBasePopup::ConfirmOn(const Ref<Button>& button) {
  if (button) button->OnClick.Add(this, &UIBasePopup::OnConfirm);
}

void UIBasePopup::CancelOn(const Ref<Button>& button) {
  if (button) button->OnClick.Add(this, &UIBasePopup::OnCancel);
}

}  // namespace velmora

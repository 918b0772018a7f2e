#pragma once

#include <any>
#include <optional>

#include "engine/base/Callback.h"
#include "ui/popups/UIpopupType.h"
#include "ui/screens/BackStack.h"

namespace velmora {

class Button;
class FigureMask;
class UIBasePopup;

/// What a popup's opener is told of its end. The popup has left the queue by then, but can still be read.
using PopupCallback = Callback<UIBasePopup&>;

/// A modal panel on a drawing layer of its own. It ends by its confirm or its cancel, whichever comes first.
/// docs/architecture.md shows how to write one.
class UIBasePopup : public IClosable {
 public:
  static constexpr int DEFAULT_ORDER = 200;

  /// Keeps the arguments, sets up the layers and calls `OnInit`. Unless it answers the player's tap on a
  /// button, its buttons that spend hold off until it stands still and the player has seen it.
  void Init(int weight, std::any data, PopupCallback confirmCallback, PopupCallback cancelCallback,
            UIpopupType popupType, std::optional<int> order);

  /// Called on the first popup of the queue after every change of the queue, and `Hide` on the others. An
  /// override calls these.
  virtual void Show();
  virtual void Hide();
  virtual void Remove();
  /// The back key: it cancels.
  void Close() override { OnCancel(); }

  /// Binds the optional "BackCanvas" and "FrontCanvas", the layers behind and in front of a girl's figure,
  /// and the `masks` that cut it. An override calls this.
  void Describe(Fields& fields) override;

  /// The higher is shown first.
  int Weight = 0;
  UIpopupType PopupType{};

 protected:
  /// Reads `Data`, wires the buttons and fills the texts. The popup is active during this call.
  virtual void OnInit() = 0;
  virtual void OnConfirm();
  virtual void OnCancel();

  /// Makes these buttons confirm and cancel. An empty one is skipped.
  void ConfirmOn(const Ref<Button>& button);
  void CancelOn(const Ref<Button>& button);

  /// The opener's argument, which has to be exactly a T: otherwise this throws, and the popup does not open.
  template <class T>
  const T& Data() const {
    return std::any_cast<const T&>(data);
  }
  /// Null when it is not a T.
  template <class T>
  const T* DataIf() const {
    return std::any_cast<T>(&data);
  }

  /// The sorting order for a girl's figure.
  int GirlOrder() const;

  std::optional<int> order;
  Ref<Node> backCanvas;
  Ref<Node> frontCanvas;

 private:
  void End(const PopupCallback& callback);

  std::vector<Ref<FigureMask>> Masks;
  std::any data;
  PopupCallback confirmCallback;
  PopupCallback cancelCallback;
};

}  // namespace velmora

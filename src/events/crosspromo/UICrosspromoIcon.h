#pragma once

#include <memory>
#include <optional>

#include "events/hub/HubFeature.h"

namespace velmora {

class Button;
class Image;
struct CrosspromoData;

/// The hub's way into a cross-promotion's mini-game. It appears once that game has been downloaded.
class UICrosspromoIcon : public HubFeature {
 public:
  /// It stays hidden without an id, and for a promotion that is unknown or over.
  void Initialize(std::optional<int> crosspromoId);

  void Describe(Fields& fields) override;

 private:
  void Refresh() override;
  void Appear();
  void OnClick();
  void OnPromoComplete(const CrosspromoData& completed);

  Ref<Image> crosspromoImage;
  Ref<Button> button;

  /// The one that is running, if any.
  std::shared_ptr<CrosspromoData> crosspromo;
};

}  // namespace velmora

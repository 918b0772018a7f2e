/*
 * Registers the components of core/ with the shared `ComponentRegistry`, which makes them known to
 * templates. It then ties two attributes of a `text`, `key` and `case`, to `LocalizedText`, the
 * component that answers for both.
 */
#include "core/CoreComponents.h"

#include "core/localization/LocalizedText.h"
#include "core/log/DebugWidgets.h"
#include "core/resources/ImageRequesters.h"
#include "core/sound/AudioSourceWrapper.h"
#include "core/widgets/CameraScaler.h"
#include "core/widgets/RewardElement.h"
#include "core/widgets/WaitSceen.h"
#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterCoreComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<LocalizedText, AtlasHolder, ImageRequester, ResourceRequester, AudioSourceWrapper>();
  registry.Add<RewardElement, WaitSceen, Loading, CameraScaler, UILogger, TestConsole>();
  registry.AddAttribute<LocalizedText>("text", "key");
  registry.AddAttribute<LocalizedText>("text", "case");
}

}  // namespace velmora

#include "core/CoreComponents.h"

#include "core/localization/LocalizedText.h"
#include "core/resources/ImageRequesters.h"
#include "core/sound/AudioSourceWrapper.h"
#include "engine/templates/ComponentRegistry.h"

namespace velmora {

void RegisterCoreComponents() {
  ComponentRegistry& registry = Service<ComponentRegistry>();
  registry.Add<LocalizedText, AtlasHolder, ImageRequester, ResourceRequester, AudioSourceWrapper>();
  registry.AddAttribute<LocalizedText>("text", "key");
}

}  // namespace velmora

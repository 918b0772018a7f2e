/*
 * Parses the built-in configuration on first use and provides it as a service, where later calls
 * find it.
 */
#include "app/boot/MainConfigAsset.h"

#include "engine/base/Service.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace velmora {

const MainConfigAsset* MainConfigAsset::Data() {
  if (const auto* cached = FindService<MainConfigAsset>()) return cached;
  const auto file = Resources::Load<TextAsset>(FILE_NAME);
  // Nothing is provided here, so the next call asks for the file again.
  if (!file) return nullptr;
  return &Provide(std::make_shared<MainConfigAsset>(FromJson<MainConfig>(file->text)));
}

}  // namespace velmora

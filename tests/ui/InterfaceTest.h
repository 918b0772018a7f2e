#pragma once

#include "core/CoreComponents.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "support/EngineTest.h"
#include "ui/Interface.h"

namespace velmora {

/// The interface with the built-in resources alone: no server, no bundles and none of the game's screens.
class InterfaceTest : public EngineTest {
 protected:
  InterfaceTest() {
    RegisterCoreComponents();
    RegisterUi();
    LocalizationManager::Instance().Init();
    ResourceManager::Instance().Init();
    CreateInterface();
    AllowError("main");
  }
};

}  // namespace velmora

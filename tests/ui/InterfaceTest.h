#pragma once

#include "core/CoreComponents.h"
#include "core/localization/LocalizationManager.h"
#include "core/resources/ResourceManager.h"
#include "engine/base/Format.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/EngineTest.h"
#include "ui/Interface.h"

namespace velmora {

/// The interface with the built-in resources alone: no server, no bundles and none of the game's screens.
/// A test may add controllers of its own, which it registers before the manager's `Init`.
class InterfaceTest : public EngineTest {
 protected:
  explicit InterfaceTest(std::string_view moreControllers = {}) {
    RegisterCoreComponents();
    RegisterUi();
    LocalizationManager::Instance().Init();
    AllowError("main_resource_database");
    ResourceManager::Instance().Init();
    Service<TemplateLibrary>().Define("Prefabs/UI/Controllers", Format(R"(<node>
      <UISplashScreenController window="Prefabs/UI/Screens/SplashScreen"/>
      <UILoginController window="Prefabs/UI/Screens/LoginScreen"/>{0}
    </node>)",
                                                                       moreControllers));
    CreateInterface();
  }
};

}  // namespace velmora

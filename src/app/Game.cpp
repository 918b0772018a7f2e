/*
 * Prepares one run of the game and hands it to the start-up. The constructor loads what every run
 * needs and, when no host was named, starts a local server and takes its address as the host. Boot
 * then connects the areas and adds MainInterface to the scene. An engine must already be running,
 * because the asset folder and the scene are those of the current one.
 */
#include "app/Game.h"

#include "app/boot/MainInterface.h"
#include "app/wiring/Wiring.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Fonts.h"
#include "localserver/LocalServer.h"
#include "localserver/storage/SaveFile.h"
#include "server/platform/HendariSdk.h"

namespace velmora {
namespace {

localserver::ServerOptions WithShippedFolders(localserver::ServerOptions options) {
  const std::filesystem::path& assets = Engine::Current().options.assetFolder;
  if (options.ContentFolder.empty()) options.ContentFolder = assets / "content";
  if (options.BundleFolder.empty()) {
    options.BundleFolder = assets / "bundles";
    // Without them the game would wait at its loading screen for ever.
    std::error_code error;
    // With an error code, is_empty returns false for a folder that it cannot read, so `error`
    // catches the missing folder and the result catches the empty one.
    if (std::filesystem::is_empty(options.BundleFolder, error) || error)
      throw std::runtime_error("Cannot find the game's bundles in " + options.BundleFolder.string());
  }
  return options;
}

}  // namespace

Game::Game(GameOptions options) : configHost(std::move(options.configHost)) {
  // Missing assets are better told now than by the first screen that needs one.
  Resources::BuiltIn();
  Service<Fonts>();
  if (configHost.empty()) {
    // Has to be set before the options are moved into the server.
    options.server.SaveIsExpected = HendariSdk::HasAccount();
    try {
      server = std::make_unique<localserver::LocalServer>(WithShippedFolders(std::move(options.server)));
    } catch (const localserver::SaveError& error) {
      // Only a lost save gets the translated message. Localization is started here because
      // MainInterface, which otherwise does it, does not exist yet.
      if (!error.IsLost) throw;
      Console::Error(error.what());
      LocalizationManager::Instance().Init();
      throw std::runtime_error(Locale::Get("save_damaged", error.File.string()));
    }
    configHost = server->Address();
    isSaveRestored = !server->SaveRecovery().empty();
    if (isSaveRestored) Console::Warning(server->SaveRecovery());
  }
}

Game::~Game() = default;

void Game::Boot() {
  // The start-up calls through `Areas()`, so the areas are filled in before MainInterface is
  // added.
  WireFoundation();
  WireMatch3();
  WireMap();
  WireDialog();
  WireGirls();
  WireEvents();
  Scene::Current()
      .Root()
      .AddChild("MainInterface")
      .Add<MainInterface>(MainInterface::Hosts{configHost}, std::exchange(isSaveRestored, false));
}

}  // namespace velmora

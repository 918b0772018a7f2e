#include "app/boot/MainInterface.h"

#include "app/boot/ClientVersion.h"
#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/data/StaticConsts.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizationManager.h"
#include "core/log/MainLogger.h"
#include "core/resources/AssetBundleManager.h"
#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AsyncUtil.h"
#include "engine/scene/RetryPause.h"
#include "engine/templates/Template.h"
#include "server/NewServerManager.h"
#include "server/platform/HendariManager.h"
#include "server/platform/HendariSdk.h"
#include "server/platform/ZQRPushManager.h"
#include "ui/screens/UIManager.h"
#include "ui/splash/UISplashScreen.h"

namespace velmora {
namespace {

constexpr const char* CONFIG_PATH = "Configs/{0}/{1}/{2}/main_config.json";
constexpr const char* GAME_PAGE_PATH = "/games/velmora/play/";
/// A device that has just woken up gets this long to find its network before the player is bothered.
constexpr float NETWORK_GRACE_SECONDS = 2;
constexpr int OPENING_GIRL_ID = 3;
/// A configuration that does not come is asked for again without end, but ever less often, so that a broken
/// host is not flooded and the log keeps a line every few seconds rather than sixty.
constexpr float FIRST_CONFIG_RETRY_SECONDS = 0.5f;
constexpr float LAST_CONFIG_RETRY_SECONDS = 10;
/// Said on the splash from the first failure on, in plain words, since nothing can go on without it.
constexpr const char* CONFIG_STILL_TRYING_KEY = "server_still_trying";
/// The loading steps kept until a session can take them; beyond that the oldest go. Each failed attempt at
/// the configuration adds one, and a thousand of them posted at once would choke the server and the screen.
constexpr std::size_t MAX_CACHED_ANALYTIC_EVENTS = 16;

const std::string& ApplicationVersion() { return Service<Device>().applicationVersion; }

std::string ConfigUrl(const std::string& host) {
  return host + (host.ends_with('/') ? "" : "/") +
         Format(CONFIG_PATH, "Production", "VLHendari", ApplicationVersion());
}

std::optional<MainConfig> ReadConfig(const HttpRequest& request) {
  if (request.HasFailed()) return std::nullopt;
  try {
    return FromJson<std::optional<MainConfig>>(request.Body());
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// A version that cannot be compared passes: a slip on the server should not lock everybody out.
bool IsNewEnough(const std::string& required) {
  const std::optional<bool> isNewEnough = IsVersionAtLeast(ApplicationVersion(), required);
  if (!isNewEnough) {
    MainLogger::LogFormat(LogErrorType::CriticalError,
                          "Can't parse and check client version, client version = {0}, actual version = {1}",
                          ApplicationVersion(), required);
  }
  return isNewEnough.value_or(true);
}

void OpenFirstScreen() {
  if (StaticData::Data().Profile.IsFirstScenarioComplete) {
    Areas().MainMenu.Show(UIMainMenuButtonType::Map, std::nullopt);
  } else {
    MainData().SetSelectedGirl(FindById(StaticData::Data().Girls, OPENING_GIRL_ID));
    Areas().Dialog.Show(StaticConsts::FIRST_SCENARIO_DIALOG_ID);
  }
}

}  // namespace

Callback<> MainInterface::Step(void (MainInterface::*step)()) {
  return {attempt.get(), [this, step] { (this->*step)(); }};
}

template <class Record>
ServerAnalyticRequestItem MainInterface::LoadingStep() {
  const Device& device = Service<Device>();
  const double seconds = Time().now - std::exchange(currentTime, Time().now);
  return ToAnalyticItem(Record{{.totalSeconds = static_cast<int>(seconds),
                                .device = device.model,
                                .platform = device.platform,
                                .client_version = device.applicationVersion}});
}

void MainInterface::OnCreate() {
  currentTime = Time().now;
  Server().OnLoadingFailed.Add(this, &MainInterface::OnLoadingFailed);
  Init(false);
}

void MainInterface::ReInit() { Init(true); }

void MainInterface::Init(bool isRestart) {
  StopAllRoutines();
  attempt = std::make_unique<Object>();
  hasArrived = false;
  Session().PlayerData = std::make_shared<DynamicData>();

  UIManager& ui = UIManager::Instance();
  if (isRestart) ui.HideAllWindows();
  LocalizationManager::Instance().Init();
  ui.Init(isRestart);
  ui.ShowWindow<UISplashScreenController>(
      SplashScreenData{.type = SplashScreenType::Text, .textKey = "loading_profile"});
  // The splash waits on the network, and its frames have time to spare for what the screens will need.
  CompileAhead(Resources::BuiltIn().Paths<TemplateAsset>());
  StartLoadingConfig();
}

void MainInterface::StartLoadingConfig() { StartRoutine(LoadConfig()); }

Routine MainInterface::LoadConfig() {
  // A redirect waits as a new attempt would, so that a host that sends the request round in circles is asked
  // no more often than one that fails it.
  const auto pause = std::make_shared<RetryPause>(FIRST_CONFIG_RETRY_SECONDS, LAST_CONFIG_RETRY_SECONDS);
  bool hasFailed = false;
  for (;; hasFailed = true) {
    MainLogger::Log(LogErrorType::Info, "Start loading main config");
    CacheAnalyticEvent(LoadingStep<AnalyticLoadConfig>());
    co_await WaitForNetwork();

    const HttpRequest request =
        Service<Http>().Get(ConfigUrl(hosts.content), ReplySize::Small, {.redirectPause = pause});
    co_await request;
    Session().Config = ReadConfig(request);
    if (Session().Config) break;
    MainLogger::Log(LogErrorType::CriticalError, "Config wasn't loaded. Trying to redownload it");
    if (!hasFailed) ShowStillTrying(CONFIG_STILL_TRYING_KEY);
    co_await pause->Next();
  }
  MainLogger::Log(LogErrorType::Info, "Config Successfully loaded");
  if (hasFailed) ShowStillTrying("");
  CheckServerWorks();
}

void MainInterface::ShowStillTrying(const std::string& key) {
  UIManager::Instance().RefreshWindow<UISplashScreenController>(SplashScreenData{.stillTryingKey = key});
}

Routine MainInterface::WaitForNetwork() {
  for (float budget = NETWORK_GRACE_SECONDS; !Service<Http>().isReachable;) {
    Console::Info("Internet reachability: NotReachable");
    budget -= Time().delta;
    if (budget <= 0) break;
    co_await NextFrame();
  }
  const auto isOnline = std::make_shared<bool>(false);
  Server().CheckInternetConnection([isOnline] { *isOnline = true; });
  co_await Until([&] { return *isOnline; });
}

void MainInterface::CheckServerWorks() {
  MainLogger::Log(LogErrorType::Debug, "Check technical work on the server");
  if (Session().Config->isServerWorksInProgress) {
    MainLogger::Log(LogErrorType::CriticalError, "Technical work in progress");
    const Callback<> tryAgain = Step(&MainInterface::StartLoadingConfig);
    Areas().Ui.ShowNotice({.kind = Notice::Kind::TechWorks,
                           .titleKey = "Warning",
                           .descriptionKey = "server_works_in_progress",
                           .onConfirm = tryAgain,
                           .onCancel = tryAgain});
    return;
  }
  Server().CheckInternetConnection([this] {
    CacheAnalyticEvent(LoadingStep<AnalyticCheckVersion>());
    CheckClientVersion(Step(&MainInterface::SignIn));
  });
}

void MainInterface::CheckClientVersion(Callback<> success) {
  Server().Init();
  Server().OnConnected.Replace(attempt.get(), [this] { OnServerConnected(); });

  const auto compare = [this, success](const std::string& version, const std::string& countryCode) {
    Session().CountryCode = countryCode;
    AssetBundleManager::Instance().Init(countryCode);
    MainLogger::LogFormat(LogErrorType::Info,
                          "Client version: {0}, Actual client version: {1}. Country code: {2}",
                          ApplicationVersion(), version, countryCode);
    IsNewEnough(version) ? success() : AskForUpdate();
  };
  Server().GetClientVersionAndCountryCode({attempt.get(), compare});
}

void MainInterface::AskForUpdate() {
  Areas().Ui.ShowNotice(
      {.titleKey = "warning",
       .descriptionKey = "update_version",
       .onConfirm = {this, [this] { Service<Device>().OpenUrl(hosts.platform + GAME_PAGE_PATH); }},
       .onCancel = [] { Engine::Current().Quit(); }});
}

void MainInterface::SignIn() {
  CacheAnalyticEvent(LoadingStep<AnalyticConnect>());
  HendariHelper::Auth();
}

void MainInterface::CacheAnalyticEvent(ServerAnalyticRequestItem item) {
  if (cachedAnalyticEvents.size() >= MAX_CACHED_ANALYTIC_EVENTS)
    cachedAnalyticEvents.erase(cachedAnalyticEvents.begin());
  cachedAnalyticEvents.push_back(std::move(item));
}

void MainInterface::OnServerConnected() {
  CacheAnalyticEvent(LoadingStep<AnalyticGetProfile>());
  Areas().Match.InitVisualEffects();
  Areas().Tutorial.Init();
  Areas().Activity.Init();
  for (const auto& event : std::exchange(cachedAnalyticEvents, {})) Server().SendEvent(event);
  Server().OnCompleteLoadingProfile.Replace(attempt.get(), [this] { OnProfileLoaded(); });
}

void MainInterface::OnProfileLoaded() {
  AssetBundleManager::Instance().LoadInitialBundles(Step(&MainInterface::OnBundlesLoaded));
  Server().SendEvent(LoadingStep<AnalyticLoadingBundles>());
  MainLogger::Log(LogErrorType::Info, "Start loading bundles");
}

void MainInterface::OnBundlesLoaded() {
  MainLogger::Log(LogErrorType::Info, "Bundles successfully loaded");
  Areas().Activity.SetActivityItem(ActivityType::NewShopItems, 1);
  StartRoutine(CompleteLoading());
}

Routine MainInterface::CompleteLoading() {
  // The splash stays while the last initialisations take a frame or two, so that the first screen's frame has
  // only its own work.
  Server().SendEvent(LoadingStep<AnalyticLastInitializations>());
  ResourceManager::Instance().Init();
  SoundManager::Instance().Init();
  co_await NextFrame();
  StaticData::Data().ParsePlayerSettings();
  Areas().Quests.Init();
  Areas().Dialog.Init();
  ZQRPushManager::Instance().Init([](const std::string& token) { Server().UpdateOneSignalId(token); });
  AsyncUtil::Execute(LocalizationManager::Instance().UpdateLocalization());
  co_await NextFrame();

  UIManager::Instance().HideAllWindows();
  OpenFirstScreen();
  // Once a run, also when the game starts over.
  if (std::exchange(isSaveRestored, false))
    Areas().Ui.ShowNotice({.titleKey = "warning", .descriptionKey = "save_restored"});

  Server().StartServerSync();
  Server().SendEvent(LoadingStep<AnalyticLoadingComplete>());
  Session().IsLoadingComplete = true;
  hasArrived = true;
  MainLogger::Log(LogErrorType::Info, "Game was succesfully loaded");
}

void MainInterface::OnLoadingFailed() {
  const Callback<> restart = Step(&MainInterface::ReInit);
  Areas().Ui.ShowNotice({.titleKey = "warning",
                         .descriptionKey = "server_connection_problem",
                         .description = Service<HendariSdk>().Problem(),
                         .isUrgent = true,
                         .onConfirm = restart,
                         .onCancel = restart});
}

void MainInterface::OnFocus(bool hasFocus) {
  if (hasFocus && Session().IsLoadingComplete) Server().GetProfile();
}

void MainInterface::ExecuteInMainThread(std::function<void()> action) {
  if (!action) return;
  const std::lock_guard lock(mutex);
  actions.push_back(std::move(action));
}

std::function<void()> MainInterface::TakeAction() {
  const std::lock_guard lock(mutex);
  if (actions.empty()) return {};
  std::function<void()> oldest = std::move(actions.front());
  actions.pop_front();
  return oldest;
}

void MainInterface::OnFrame() {
  while (const auto action = TakeAction()) Guarded(action);
}

}  // namespace velmora

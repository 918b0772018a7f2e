#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/resources/AssetBundleManager.h"
#include "engine/tween/Tween.h"
#include "ui/screens/UIBaseController.h"

namespace velmora {

class AudioPlayer;
class Text;
class UIProgressBar;
class UISplashScreenController;

enum class SplashScreenType { FakeProgress, RealProgress, Text };

struct SplashScreenData {
  SplashScreenType type{};
  std::shared_ptr<const AssetBundleManager::LoadingProgress> progress;
  /// Already localized.
  std::string text;
  /// Or the key of the text, which then follows a change of language.
  std::string textKey;
  bool isAnimateText = true;
  /// Only sets the note that what the start waits for has failed and is being tried again, by the key of its
  /// text, or takes it away when the key is empty; the rest goes on as it was.
  std::optional<std::string> stillTryingKey;
};

/// The title picture with a progress bar, shown while the game loads.
class UISplashScreenWindow : public UIBaseWindow {
 public:
  void Refresh() override;
  void ShowPreviousWindow() override {}
  /// Stops the bar and the dots.
  void Kill();

  void Describe(Fields& fields) override;

  Ref<UISplashScreenController> controller;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override { Kill(); }
  /// What the code wrote is written again in the new language.
  void OnLanguageChanged();
  void ShowText(const std::string& text, bool isAnimated);
  Routine AnimateText(std::string text);
  void ShowPercent(float value);
  void ShowRealProgress(float value);
  void ShowStillTrying(const std::string& key);

  Ref<UIProgressBar> progressBar;
  Ref<Text> loadingText;
  Ref<Text> downloadingText;
  Ref<AudioPlayer> music;
  std::string musicId;
  float musicVolume = 1;

  Tween progressDelayedCall;
  RoutineHandle routine;
  float currentProgress = 0;
  /// The key of the text that is shown, when it came as a key.
  std::string textKey;
  /// The share that the bar's label shows, if it shows one.
  std::optional<float> shownPercent;
  bool loadStarted = false;
  bool textStarted = false;
  /// The music has not begun to fade yet.
  bool canStartTween = true;
};

class UISplashScreenController : public UIBaseController {
 public:
  void SendData(SplashScreenData newData) { data = std::move(newData); }
  const SplashScreenData& Data() const { return data; }
  SplashScreenType SplashType() const { return data.type; }

 private:
  void InitWindow(Node& windowNode) override;

  SplashScreenData data;
};

}  // namespace velmora

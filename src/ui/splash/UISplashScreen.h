#pragma once

#include <memory>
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
  bool isAnimateText = true;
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
  void OnEnable() override;
  void OnDestroy() override { Kill(); }
  Routine AnimateText(std::string text);
  void ShowPercent(float value);
  void ShowRealProgress(float value);

  Ref<UIProgressBar> progressBar;
  Ref<Text> loadingText;
  Ref<Text> downloadingText;
  Ref<AudioPlayer> music;
  std::string musicId;
  float musicVolume = 1;

  Tween progressDelayedCall;
  RoutineHandle routine;
  float currentProgress = 0;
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

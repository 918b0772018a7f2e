/*
 * Drives the loading screen: its bar, its text with moving dots and its music. The controller
 * holds the latest data, and each Refresh reads it and either changes the retry note or stops the
 * running animations and starts the one that the data calls for. Flags let the fake progress and
 * the text start only once, while real progress may be reported again and again. The last
 * percentage and text key are remembered so that a change of language can write them anew.
 */
#include "ui/splash/UISplashScreen.h"

#include "core/data/Session.h"
#include "core/data/StaticData.h"
#include "core/localization/Locale.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedText.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Fields.h"
#include "engine/text/Text.h"
#include "ui/widgets/UIProgressBar.h"

namespace velmora {
namespace {

constexpr float FAKE_PROGRESS_SECONDS = 1;
constexpr float REAL_PROGRESS_SECONDS = 2;
constexpr float DOT_SECONDS = 0.8f;
constexpr int MAX_DOTS = 3;
constexpr float MUSIC_FADES_AT_PERCENT = 95;
constexpr float MUSIC_FADE_SECONDS = 0.5f;

}  // namespace

void UISplashScreenController::InitWindow(Node& windowNode) {
  windowNode.Get<UISplashScreenWindow>()->controller = this;
}

void UISplashScreenWindow::Describe(Fields& fields) {
  fields.Required("progressBar", progressBar);
  fields.Required("loadingText", loadingText);
  fields.Required("downloadingText", downloadingText);
  fields.Required("music", music);
  fields.Required("musicId", musicId);
  fields.Optional("musicVolume", musicVolume);
}

void UISplashScreenWindow::OnCreate() {
  LocalizationManager::Instance().OnLocalizationLanguageChanged.Add(this,
                                                                    &UISplashScreenWindow::OnLanguageChanged);
}

void UISplashScreenWindow::OnLanguageChanged() {
  if (shownPercent) ShowPercent(*shownPercent);
  // Whether the dots are moving is read before ShowText stops them, so they go on in the new
  // language if they were running. Text that came without a key stays as it is.
  if (!textKey.empty()) ShowText(Locale::Get(textKey), routine.IsRunning());
}

void UISplashScreenWindow::OnEnable() {
  // During a restart the game's own music plays on.
  if (Session().IsLoadingComplete) return;
  // The sound manager does not play yet and the settings have not been read, so the splash sees to both.
  music->SetMuted(Service<Settings>().GetInt(SettingsData::SOUND_KEY, 1) != 1);
  music->SetClip(Resources::Find<AudioClip>(musicId));
  music->SetVolume(musicVolume);
  music->loops = true;
  music->Play();
}

void UISplashScreenWindow::Kill() {
  progressDelayedCall.Kill();
  routine.Stop();
}

void UISplashScreenWindow::Refresh() {
  const SplashScreenData& data = controller->Data();
  // Returns before Kill, so the bar and the dots keep moving while the note changes.
  if (data.stillTryingKey) return ShowStillTrying(*data.stillTryingKey);
  Kill();
  // The flag is raised only when the type matches. Real progress raises it too, so a fake run
  // cannot start after a real one and throw the bar back to 0.
  if (data.type == SplashScreenType::FakeProgress && !std::exchange(loadStarted, true)) {
    downloadingText->SetActive(true);
    progressDelayedCall =
        tween::Float(*this, 0, 1, FAKE_PROGRESS_SECONDS, [this](float value) { ShowPercent(value); });
  } else if (data.type == SplashScreenType::Text && !std::exchange(textStarted, true)) {
    progressBar->SetProgress(1);
    textKey = data.textKey;
    ShowText(textKey.empty() ? data.text : Locale::Get(textKey), data.isAnimateText);
  } else if (data.progress) {
    loadStarted = true;
    // The bar moves on from where it last stood: if it was stopped at 0.4 and 0.7 is reported, it
    // runs from 0.4 to 0.7.
    const float target = std::clamp(data.progress->Progress(), 0.f, 1.f);
    progressDelayedCall = tween::Float(*this, currentProgress, target, REAL_PROGRESS_SECONDS,
                                       [this](float value) { ShowRealProgress(value); });
  }
}

void UISplashScreenWindow::ShowStillTrying(const std::string& key) {
  // The note takes the line that says what a download does, and gives it back.
  downloadingText->GetNode().Get<LocalizedText>()->SetLocalizationKey(key.empty() ? "downloading" : key);
  downloadingText->SetActive(!key.empty());
}

void UISplashScreenWindow::ShowText(const std::string& text, bool isAnimated) {
  // The old loop would otherwise write its own text over the new one at its next step.
  routine.Stop();
  loadingText->SetText(text);
  if (isAnimated) routine = StartRoutine(AnimateText(text));
}

// The text is taken by value, so that the routine keeps its own copy across the waits, when the
// caller's string may be gone.
Routine UISplashScreenWindow::AnimateText(std::string text) {
  // The number of dots runs 1, 2, 3, 0 and then 1 again, since (3 + 1) % 4 is 0. The loop has no
  // end of its own and lasts until the routine is stopped.
  for (int dots = 1;; dots = (dots + 1) % (MAX_DOTS + 1)) {
    loadingText->SetText(text + std::string(dots, '.'));
    co_await Seconds(DOT_SECONDS);
  }
}

// Takes a share from 0 to 1, so 0.42 is labelled as 42%. The fake run calls this directly and thus
// neither moves currentProgress nor fades the music.
void UISplashScreenWindow::ShowPercent(float value) {
  shownPercent = value;
  progressBar->SetProgress(value);
  progressBar->SetText(Format("{0} {1:0}%", Locale::Get("loading"), value * 100));
}

void UISplashScreenWindow::ShowRealProgress(float value) {
  currentProgress = value;
  // The flag is touched only once the threshold is reached: 0.9 leaves it alone, 0.96 lowers it
  // and starts the single fade. That tween is not kept in progressDelayedCall, so Kill does not
  // stop it.
  if (value * 100 >= MUSIC_FADES_AT_PERCENT && std::exchange(canStartTween, false)) {
    tween::Float(*music, music->Volume(), 0, MUSIC_FADE_SECONDS,
                 [music = music](float volume) { music->SetVolume(volume); });
  }
  ShowPercent(value);
}

}  // namespace velmora

#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/testing/Driver.h"
#include "support/TempFolder.h"

namespace velmora {

/// A test with a running engine, a driver and a data folder of its own. A console error that it does not
/// expect fails it, and a failed test leaves a screenshot. It can own callbacks: `OnClick.Add(this, [&] {})`.
class EngineTest : public testing::Test, public Object {
 protected:
  /// The data and cache folders are filled in when they are empty.
  explicit EngineTest(EngineOptions options = {});
  ~EngineTest() override;
  /// Ends the engine, while the members of a derived fixture still live.
  void TearDown() override;

  /// Console errors that hold this part are fine, and there has to be one by the end of the test.
  void ExpectError(std::string part) { expectedErrors.push_back(std::move(part)); }
  /// They are fine, and need not occur.
  void AllowError(std::string part) { allowedErrors.push_back(std::move(part)); }
  /// Whether a console line of any level has held this part.
  bool WasLogged(std::string_view part) const;

  /// Ends the engine and starts another on the same folders, as when the player quits and comes back.
  void RestartEngine();
  /// Takes a screenshot, and fails the test for each of the driver's `Problems`.
  void CheckScreen(std::string_view name);

  static Node& Canvas() { return Scene::Current().Canvas(); }

  TempFolder folder;
  EngineOptions options;
  std::unique_ptr<Engine> engine;
  Driver driver;

 private:
  void WatchConsole();

  std::vector<std::string> lines;
  std::vector<std::string> errors;
  std::vector<std::string> expectedErrors;
  std::vector<std::string> allowedErrors;
};

}  // namespace velmora

#pragma once

#include "localserver/LocalServer.h"
#include "support/Crossings.h"
#include "support/EngineTest.h"

namespace velmora {

class Game;

/// How a play test's game begins: `Start({.sampleSave = "midgame"})`.
struct PlaySetup {
  /// A file of content/saves/. Without one the player is new.
  std::string sampleSave;
  /// With localserver/game/Player.h: `[](localserver::Player& player) { player.progress.energy = 0; }`.
  std::function<void(localserver::Player&)> editPlayer;
  /// With localserver/content/Content.h. It holds for restarts too, as does the next.
  std::function<void(localserver::Content&)> editContent;
  std::function<void(MainConfig&)> editConfig;
  /// Whether the hub opens its `AutomaticPopups`: the calendar and the announcements of events and
  /// promotions.
  bool hasAnnouncements = false;
};

/// The whole game, without a window, against the real local server over HTTP. Both run on the driver's clock.
///
/// Besides every console error, a missing text key and an action that the server refuses fail the test,
/// unless `ExpectError` names them ("Can't find localization for key x", "The server refused roll_gacha").
class PlayTest : public EngineTest {
 protected:
  PlayTest();
  ~PlayTest() override;
  void TearDown() override;

  /// Starts the game and waits until its first screen is open and its requests are answered.
  void Start(PlaySetup setup = {});
  /// Quits, and starts again with the same data folder and saved game.
  void Restart();

  // The same in steps, for a test of the start-up itself.

  /// Starts the server, but not the game.
  void Prepare(PlaySetup setup = {});
  /// Ends the game, and prepares for it to start again. In between, with the server closed too, the test may
  /// do what it likes to the data folder.
  void Quit(const std::function<void()>& whileAway = {});
  /// Shows the splash screen, and runs no frame.
  void Boot();
  /// Also after the game has restarted itself.
  void WaitUntilLoaded();

  /// Its test controls: `AdvanceTime`, `EditPlayer`, `AddFault`, `SavedProgress` and more.
  localserver::LocalServer& Backend() const;
  /// Steps until every request has been answered.
  void WaitForServer();
  /// Has the client fetch the profile now, as after an `EditPlayer`.
  void Sync();
  /// Syncs, and fails if that changes a balance, an item's count, the gallery's size or the time of day.
  void ExpectInSync();

  /// Whether a text toast that holds this part has been asked for and has not ended: shown, waiting for its
  /// turn, or waiting for room on a screen that is full of words.
  static bool IsToastAskedFor(std::string_view part);
  /// Steps until a text toast that holds this part is seen in full, and fails if it ends before, as one that
  /// would be dropped for want of room.
  void WaitForToastSeen(std::string_view part);

  /// The payloads, as JSON, of all the actions of this name that the game has sent: `Sent("use_item")`.
  std::vector<std::string> Sent(std::string_view action) const;
  /// The same for the analytics of a kind: `Reported("start_match")`.
  std::vector<std::string> Reported(std::string_view kind) const;

  /// Fails the test for each fly-out or toast that crosses words, a face or a popup opened after it.
  CrossingWatch crossingWatch{driver};

  /// Every request's address, and every link that the game has opened.
  std::vector<std::string> requestedUrls;
  std::vector<std::string> openedUrls;
  /// Where the server finds its bundles, when it is not to serve the built ones.
  std::filesystem::path bundleFolder;

 private:
  void Watch();
  void Record(const std::string& url, const std::string& body);
  void ReportRefusals();

  using Messages = std::multimap<std::string, std::string, std::less<>>;

  PlaySetup setup;
  std::unique_ptr<Game> game;
  Messages actions;
  Messages analytics;
};

}  // namespace velmora

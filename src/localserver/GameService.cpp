/*
 * Turns request bodies into changes of a player's saved progress, and the results into reply
 * bodies. `SignIn` ties a login to a player and gives out a session key; later calls find the
 * player by that key. Calls that touch a player go through `Update`, which loads the progress,
 * catches up with the clock, runs one step and stores the result inside a transaction. The public
 * methods that use the save or the last player take `mutex` themselves, and the private helpers
 * rely on their caller holding it.
 */
#include "localserver/GameService.h"

#include "localserver/content/Notation.h"
#include "localserver/game/Profile.h"
#include "localserver/http/Envelope.h"
#include "localserver/storage/Secrets.h"
#include "wire/Store.h"

namespace velmora::localserver {
namespace {

constexpr size_t MAX_SIGN_IN_TEXT_BYTES = 256;
constexpr size_t MAX_REQUEST_ID_BYTES = 64;
/// A client sends nothing else while it repeats a request, so the latest few would do; these are cheap.
constexpr size_t ANSWERS_KEPT = 32;

Moment SystemTime() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

void CheckSignIn(const ServerConnectRequestDataHendari& request) {
  for (const std::string* text : {&request.login, &request.oauth_token, &request.oauth_secret}) {
    Require(!text->empty() && text->size() <= MAX_SIGN_IN_TEXT_BYTES, "The sign-in is incomplete");
  }
  // The two lengths share one limit: a nickname of 200 bytes with a version of 57 makes 257 and is
  // refused. Unlike the fields above, both may be empty.
  Require(request.event_nickname.size() + request.event_client_version.size() <= MAX_SIGN_IN_TEXT_BYTES,
          "The sign-in is too long");
}

void NoteSignIn(Player& player, const ServerConnectRequestDataHendari& request) {
  Account& account = player.progress.account;
  ++account.launches;
  player.RestForTutorial();
  account.signed_in_at = player.now;
  // Only an empty nickname is filled in, so signing in later under another one does not rename the
  // player.
  if (account.nickname.empty()) account.nickname = request.event_nickname;
  if (account.client_version != request.event_client_version) {
    account.client_version = request.event_client_version;
    account.updated_at = player.now;
  }
}

std::string ActionReply(SRIProfile profile, RawJson response = {}) {
  SRIsVoid item;
  item.diff = std::move(profile);
  item.response = std::move(response);
  return ReplyWith(std::move(item));
}

/// Applies a request once: a repeat of its id gets the response that the first one got. The answer is kept in
/// the player's own row, so it is committed with what the request changed, or not at all.
RawJson Once(Player& player, const std::string& id, std::string_view body,
             const std::function<RawJson()>& apply) {
  // A request without an id is applied each time it arrives, and no answer is kept for it.
  if (id.empty()) return apply();
  Require(id.size() <= MAX_REQUEST_ID_BYTES, "The request id is too long");
  std::vector<AnsweredRequest>& answered = player.progress.account.answered;
  const std::string bodyHash = HashOf(body);
  if (const auto first = std::ranges::find(answered, id, &AnsweredRequest::id); first != answered.end()) {
    Require(first->body_hash == bodyHash, "That request id was given to another request");
    return first->response;
  }
  // When `apply` throws, nothing is noted under the id, so a repeat is tried afresh instead of
  // being given an answer.
  RawJson response = apply();
  answered.push_back({id, bodyHash, response});
  // New answers go to the end, so the 33rd pushes out the oldest; a repeat of that one would be
  // applied again.
  if (answered.size() > ANSWERS_KEPT) answered.erase(answered.begin());
  return response;
}

Content EditedContent(const ServerOptions& options) {
  Content content = LoadContent(options.ContentFolder);
  if (options.EditContent) options.EditContent(content);
  return content;
}

}  // namespace

SampleSave LoadSampleSave(const std::filesystem::path& contentFolder, const std::string& name) {
  std::vector<std::filesystem::path> layers;
  // Follows `extends` from the named save down to its base. Each file goes to the front, so when
  // "b" extends "a" the layers end up as a, b, and `layers.front()` is the file whose `extends` is
  // read next.
  for (std::string layer = name; !layer.empty(); layer = ReadNotation<SampleSave>({layers.front()}).extends) {
    const std::filesystem::path file = contentFolder / "saves" / (layer + ".json");
    // A name with a folder in it, such as "x/y", has the stem "y" and is turned away, so names
    // cannot lead out of the saves folder.
    if (file.stem() != layer || !exists(file))
      throw ContentError("There is no sample save \"" + layer + "\"");
    // Without this check, saves that extend each other in a circle would keep the loop going for
    // ever.
    if (std::ranges::count(layers, file) > 0)
      throw ContentError("The sample save \"" + layer + "\" extends itself");
    layers.insert(layers.begin(), file);
  }
  return ReadNotation<SampleSave>(layers);
}

// Members are initialised in the order of their declaration: `content` has to come before the
// reply built from it, and `clock` and `timeShift` before `save`, whose clock calls `Now`.
GameService::GameService(const ServerOptions& options)
    : content(EditedContent(options)),
      staticDataReply(ReplyWith(std::optional(content.Wire))),
      sample(options.SampleSaveName.empty()
                 ? std::nullopt
                 : std::optional(LoadSampleSave(options.ContentFolder, options.SampleSaveName))),
      clock(options.Clock ? options.Clock : SystemTime),
      save(options.SavePath, {.isExpected = options.SaveIsExpected, .clock = [this] { return Now(); }}),
      random(options.Seed ? *options.Seed : std::random_device()()) {}

/// The first sign-in of a login makes its token pair the one that it must show from then on.
std::string GameService::SignIn(std::string_view body) {
  const auto request = FromJson<ServerConnectRequest>(body).item;
  CheckSignIn(request);
  // Hashing the token first keeps the border between the two parts: joined as they are, "ab" with
  // "c" and "a" with "bc" would both give "abc".
  const std::string tokenHash = HashOf(HashOf(request.oauth_token) + request.oauth_secret);

  SRIsConnect session;
  session.key = NewSessionKey();
  const std::lock_guard lock(mutex);
  save.Transact([&] {
    const std::optional<SaveFile::Credentials> known = save.FindLogin(request.login);
    Require(!known || AreSameHash(known->TokenHash, tokenHash), "Wrong token");
    session.player_id = known ? known->Player : Register(request.login, tokenHash);
    // A login that starts from the sample save is not reported as new, even though it has just
    // been registered.
    session.is_new_user = !known && !sample;
    // The save receives only the hash of the session key, which is why `PlayerWith` hashes the key
    // it is given before looking it up.
    save.SetSession(session.player_id, HashOf(session.key));
    Update(session.player_id, [&](Player& player) {
      NoteSignIn(player, request);
      for (const auto& edit : std::exchange(waitingEdits, {})) edit(player);
    });
  });
  // Set after the transaction, so a sign-in that was refused does not become the target of
  // `EditPlayer`.
  lastPlayer = session.player_id;
  return ReplyWith(std::move(session));
}

int GameService::Register(const std::string& login, const std::string& tokenHash) {
  Progress progress;
  Player player(content, progress, Now(), random);
  if (sample) {
    player.StartFrom(*sample);
  } else {
    player.StartOver();
  }
  progress.account.installed_at = player.now;
  return save.AddPlayer(login, tokenHash, progress);
}

void GameService::CheckKey(const std::string& key) {
  const std::lock_guard lock(mutex);
  PlayerWith(key);
}

const std::string& GameService::StaticData(const std::string& key) {
  CheckKey(key);
  return staticDataReply;
}

std::string GameService::Profile(const std::string& key) {
  // Even with an empty step this is more than a read: `Update` still catches the player up with
  // the clock and stores the outcome.
  return ReplyWith(std::optional(Serve(key, [](Player&) {})));
}

std::string GameService::Act(const std::string& key, std::string_view body, const std::string& requestId) {
  const auto request = FromJson<ServerActionRequest>(body).item;
  RawJson response;
  SRIProfile profile = Serve(key, [&](Player& player) {
    response = Once(player, requestId, body, [&] { return actions.Run(request.type, player, request.data); });
  });
  if (request.type == ServerUseItemRequestData::ACTION) {
    // The client has already taken the match's energy and moved the time on, but starts the match only next.
    profile.current_energy.reset();
    profile.time_of_day.reset();
    profile.days_from_start.reset();
  }
  return ActionReply(std::move(profile), std::move(response));
}

std::string GameService::Buy(const std::string& key, std::string_view body, const std::string& requestId) {
  const auto request = FromJson<ServerStoreRequest>(body).item;
  return ActionReply(Serve(key, [&](Player& player) {
    // A purchase has no response of its own, but `Once` still notes its id, so a repeated request
    // does not grant the pack twice.
    Once(player, requestId, body, [&] {
      BuyPack(player, request.product_id);
      return RawJson();
    });
  }));
}

void GameService::EditPlayer(std::function<void(Player&)> edit) {
  const std::lock_guard lock(mutex);
  if (lastPlayer) {
    save.Transact([&] { Update(*lastPlayer, edit); });
  } else {
    waitingEdits.push_back(std::move(edit));
  }
}

Progress GameService::LastPlayersProgress() {
  const std::lock_guard lock(mutex);
  if (!lastPlayer) throw std::logic_error("Nobody has signed in yet");
  return save.Load(*lastPlayer);
}

// Takes no lock itself: the callers already hold `mutex`, and locking a `std::mutex` twice on one
// thread is not allowed.
int GameService::PlayerWith(const std::string& key) {
  const std::optional<int> player = save.FindSession(HashOf(key));
  Require(player.has_value(), "Not signed in");
  return *player;
}

SRIProfile GameService::Update(int playerId, const std::function<void(Player&)>& step) {
  Progress progress = save.Load(playerId);
  Player player(content, progress, Now(), random);
  // Time passes before the step, so the step works on the player as of now and not as of the last
  // save. If the step throws, `Store` is not reached.
  player.CatchUp();
  step(player);
  save.Store(playerId, progress);
  return ProfileOf(player, playerId);
}

SRIProfile GameService::Serve(const std::string& key, const std::function<void(Player&)>& step) {
  const std::lock_guard lock(mutex);
  SRIProfile profile;
  save.Transact([&] { profile = Update(PlayerWith(key), step); });
  return profile;
}

}  // namespace velmora::localserver

#pragma once

#include "core/data/Match3Data.h"
#include "engine/scene/RetryPause.h"
#include "engine/scene/Singleton.h"
#include "server/PendingAction.h"
#include "server/analytics/Analytics.h"
#include "wire/MainConfig.h"
#include "wire/Replies.h"

namespace velmora {

class HttpRequest;
class QueueResolver;
struct GirlStaticData;
struct ItemToUnlock;
struct ProcessQueueData;
struct ServerData;
template <class Reply>
struct GameAction;

enum class ServerManagerStatus {
  Idle = 0,
  Inited = 1,
  Connecting = 2,
  Connected = 3,
  Disconnected = 4,
  LoadingStaticData = 5,
  LoadingDynamicData = 6,
  UpdateProfile = 7,
  DataLoaded = 8
};

/// The game's only client of its server, reached as `Server()`. It opens the session, loads content and
/// profile, keeps the profile fresh, and has one method for each game action.
///
/// An action waits for the network and then for its turn in the queue. When the server accepts it, the
/// reply's profile difference is applied, the action's own effects follow, and the callback runs last.
/// Otherwise the callback never runs (see `PendingAction`), and the whole profile is fetched, which takes
/// back what the caller showed ahead of the reply.
class NewServerManager : public Singleton<NewServerManager> {
 public:
  /// Who the platform says the player is.
  struct AuthData {
    std::string ID;
    std::string NickName;
    std::string Token;
    std::string Secret;
    std::string ClientType;
  };

  Event<const SRIsConnect&> OnConnected;
  Event<> OnCompleteLoadingProfile;
  /// The version, the sign-in, the content or the profile could not be had, so the start-up cannot go on.
  Event<> OnLoadingFailed;
  /// Raised when a queued request keeps the player waiting, and when none does any more.
  Event<> OnServerRequest;
  Event<> OnServerResponse;
  Event<ServerManagerStatus> OnStatusChanged;

  ServerManagerStatus Status = ServerManagerStatus::Idle;
  ServerURL ServerType = ServerURL::Production;
  std::string URL;

  // The transport (transport/Exchange.cpp) and its guards (transport/Guards.cpp).

  /// Takes the server's address from the main configuration and starts a new queue.
  void Init();
  /// Runs `callback` now when the device is online, else once the player has got past the offline popup. It
  /// may wait for good, so it must refer only to what lasts the whole run.
  void CheckInternetConnection(std::function<void()> callback);
  /// Whether the finished request has failed. Tells the log, and the player unless nobody can say whether it
  /// was carried out: that is told otherwise, since an invitation to try again would have it paid twice.
  bool IsError(const HttpRequest& request, const ProcessQueueData& exchange, bool isOutcomeUnknown = false);

  // Session, loading and sync (Loading.cpp).

  /// The callback gets the oldest client version that the server accepts, and the player's country.
  void GetClientVersionAndCountryCode(Callback<const std::string&, const std::string&> callback);
  /// Opens a session and goes on to `LoadContent`. The callback runs on a refusal too.
  void ConnectWithHendari(AuthData auth, Callback<> callback = {});
  void LoadContent();
  PendingAction GetStaticData(Callback<> callback = {});
  PendingAction GetProfile(Callback<> callback = {});
  /// Raises `OnLoadingFailed`, unless technical works are the cause: their popup offers the restart already.
  void FailLoading();
  /// From now on the profile is fetched whenever half a minute has passed without news of it.
  void StartServerSync();
  void ResetLastUpdateTime() { _lastUpdateTime = 0; }

  /// The newest profile difference among a reply's items. Asking puts the next sync off.
  template <class Item>
  std::optional<SRIProfile> GetProfileDiff(const std::optional<std::vector<Item>>& items) {
    ResetLastUpdateTime();
    if (!items) return std::nullopt;
    const Item* newest = nullptr;
    for (const Item& item : *items) {
      if (item.diff && (!newest || item.id > newest->id)) newest = &item;
    }
    return newest ? newest->diff : std::nullopt;
  }

  // Analytics (analytics/SendEvent.cpp).

  /// Posts it at once, past the queue: `Server().SendEvent(AnalyticSendRateMeData{.stars = 5})`.
  template <std::derived_from<BaseAnalyticEvent> Record>
  void SendEvent(const Record& record) {
    SendEvent(ToAnalyticItem(record));
  }
  void SendEvent(const ServerAnalyticRequestItem& item);

  // The account (actions/AccountActions.cpp).

  PendingAction UpdateOneSignalId(std::string userId, Callback<> callback = {});
  /// Never calls back: the main data's change event tells of the new name.
  PendingAction UpdateNickname(std::string nickname, Callback<> callback = {});
  PendingAction LinkGP(int rewrite, std::string googleId, Callback<> callback = {});
  /// Calls back after the content has been loaded anew.
  PendingAction ResetProgress(Callback<> callback = {});
  PendingAction SendEmail(std::string subject, std::string body, Callback<> callback = {});
  PendingAction ChangeShowRateUs(bool successfullyShown, Callback<> callback = {});
  PendingAction OpenFacebook(Callback<> callback = {});
  /// The stand-in store's route, for `HendariShopManager`.
  PendingAction PurchaseProduct(std::string productId, Callback<> callback = {});

  // Matches, dialogs and zones (actions/MatchActions.cpp).

  PendingAction StartGame(std::string matchId, MatchGameMode mode, Callback<> callback = {});
  /// The callback gets what was won, `isWin` and `isSuperDating`.
  PendingAction CompleteGame(std::string matchId, int girlId, int zoneId, bool isWin, bool isSuperDating,
                             int puzzleScore, Callback<const SRICompleteGame&, bool, bool> callback = {});
  /// `power` is the number of earlier purchases in this match.
  PendingAction BuyExtraTurns(std::string matchId, int power, int girlId, Callback<> callback = {});
  PendingAction UseItem(std::string matchId, int itemId, int count, int girlId, Callback<> callback = {});
  PendingAction PurchaseItem(int itemId, int count, Callback<> callback = {});
  PendingAction StartDialog(int girlId, Callback<> callback = {});
  /// Fails without a question.
  PendingAction CompleteDialog(std::shared_ptr<GirlStaticData> girl, bool isCorrect, bool isFact,
                               int softCurrencyReward, std::optional<int> questionId,
                               Callback<> callback = {});
  PendingAction OpenGirlFact(int girlId, int factId, Callback<> callback = {});
  PendingAction CompleteGirlStartDialog(int girlId, Callback<> callback = {});
  PendingAction GetZoneRevenue(int zoneId, Callback<> callback = {});
  PendingAction UnlockZone(int zoneId, Callback<> callback = {});
  PendingAction CompleteTutorialStep(int stepId, Callback<> callback = {});
  /// Ignores the reply's difference: the caller changes the profile itself.
  PendingAction RefillEnergy(Callback<> callback = {});
  PendingAction AddAdditionalCurrencyForWinAndAds(int softWalue, Callback<> callback = {});
  /// The zone is not sent.
  PendingAction UpdateGirlZone(int girlId, int zoneId, Callback<> callback = {});
  PendingAction AddEnergy(int value, Callback<> callback = {});

  // Girls, items and quests (actions/GirlActions.cpp). `isForce` means paid with crystals.

  PendingAction RefillGirlEnergy(int girlId, bool isAds, Callback<> callback = {});
  PendingAction OpenGirlSuperGame(int girlId, std::shared_ptr<ItemToUnlock> itemToUnlock, bool isForce,
                                  Callback<> callback = {});
  /// `outfitId` is the id of the outfit's item.
  PendingAction SaveOutfit(int girlId, int outfitId, Callback<> callback = {});
  PendingAction UnlockGirl(int girlId, Callback<> callback = {});

  // These ignore the reply's difference: their callers change the profile themselves.

  PendingAction SetFavoritePhoto(int photoId, Callback<> callback = {});
  /// `size` is that of the gallery pack. The interface is locked until the action has ended, either way.
  PendingAction UpdateGallerySize(int size, Callback<> callback = {});
  PendingAction UpgradeUserSkill(int skillId, Callback<> callback = {});
  PendingAction UpgradeGirlSkill(int girlId, int gemId, bool isForce, Callback<> callback = {});
  PendingAction UnlockGirlGift(int girlId, int giftId, Callback<> callback = {});
  PendingAction TakeAffectionReward(int affectionId, Callback<> callback = {});
  /// `goalProgress` is what the goal has just gained, never its total. Under a `QuestGoalsHold`, what it
  /// gives ends with the report, sent after the action or dropped with it.
  PendingAction UpdateQuestGoal(int goalId, int goalProgress, Callback<> callback = {});

  /// While it lives, the progress that the quests report is sent only once the action is accepted, and not
  /// at all if it fails: a purchase that the server refuses has counted towards no quest. The quests show it
  /// at once all the same, until the profile that follows a failure takes it back.
  ///
  ///     const auto hold = Server().HoldQuestGoalsUntil(Server().UnlockGirlGift(girl, gift));
  /// A report that waits for the action of a hold, and what its caller was given for it.
  struct HeldQuestGoal {
    int goalId = 0;
    int gain = 0;
    Callback<> callback;
    PendingAction pending;
  };
  struct HeldQuestGoals {
    std::vector<HeldQuestGoal> waiting;
    /// The action is over: they have been sent, or dropped.
    bool isSent = false;
    bool isDropped = false;
  };
  class QuestGoalsHold {
   public:
    QuestGoalsHold(NewServerManager& server, const PendingAction& action);
    ~QuestGoalsHold();
    QuestGoalsHold(const QuestGoalsHold&) = delete;
    QuestGoalsHold& operator=(const QuestGoalsHold&) = delete;

   private:
    NewServerManager& server;
    std::shared_ptr<HeldQuestGoals> outer;
  };
  [[nodiscard]] QuestGoalsHold HoldQuestGoalsUntil(const PendingAction& action) { return {*this, action}; }
  /// Succeeds once every action under such a hold is over, its progress sent or dropped, and at once when
  /// none is under way. A claim waits for it, since the purchase may be what completes the quest.
  PendingAction QuestGoalsSettled() const { return questGoalsSettled; }
  /// The callback gets the id of the quest that follows, if one does. A forced claim is charged by the server
  /// alone, so the profile that carries the charge is fetched after its reply, and the client is not idle
  /// before that profile has come.
  PendingAction TakeQuestReward(int questId, bool isForce, Callback<std::optional<int>> callback = {});

  // Events, promotions and rewards (actions/EventActions.cpp).

  PendingAction StartPuzzleEvent(Callback<> callback = {});
  PendingAction TakeReward(int id, Callback<> callback = {});
  PendingAction UpdatePromo(int promoId, bool hide, Callback<> callback = {});
  PendingAction HidePromoPopup(int promoId);
  PendingAction HideCurrentEventPopup();
  PendingAction TakeDailyReward(DailyRewardType rewardType, int count, int rewardId, int day, bool isDoubled,
                                Callback<> callback = {});
  PendingAction RollGatcha(int rollCount, bool isForce,
                           Callback<const std::vector<SRIRollGatchaReward>&> callback = {});
  PendingAction CompleteCrosspromo(ProjectType projectType, Callback<> callback = {});
  PendingAction StartDungeonEvent(int eventId, Callback<> callback = {});
  PendingAction StartDungeonEventGame(int eventId, int level, std::string matchId, Callback<> callback = {});
  PendingAction CompleteDungeonEventGame(int eventId, int level, std::string matchId, bool isWin, int score,
                                         int scoreGoal, int nExtraTurns, int turnsLeft, int extraTurnsCost,
                                         Callback<> callback = {});
  PendingAction UnlockDungeonEventLevelPart(int eventId, int levelId, int partId, bool isForce,
                                            Callback<> callback = {});
  /// Fails unless a dungeon match is running.
  PendingAction BuyDungeonEventExtraTurns(std::string matchId, int power, int sCrystals,
                                          Callback<> callback = {});
  PendingAction GetVideoReward(VideoRewardGroup group,
                               Callback<const ServerGetVideoRewardResponse&> callback = {});

  /// Whether no request is queued, under way or waiting for the network.
  bool IsIdle() const;
  /// Whether the server has not answered the latest look at the profile that the client has to have: after
  /// an action that failed or whose outcome is unknown, or a charge of the server's own. The client is not
  /// idle meanwhile; it asks again with a growing pause, and is idle again once the server answers.
  bool IsOutOfReach() const { return isOutOfReach; }
  /// Whether such a look at the profile is still to come: until it has, the balance shown may be short of
  /// the server's as well as above it.
  bool IsCatchingUp() const { return isCatchingUp || chargesToFetch > 0; }
  /// From technical works to the start afresh: the queue has been dropped, and nothing more is to be sent.
  bool IsUnderTechnicalWorks() const { return isUnderTechnicalWorks; }

  /// The pause before each new sending of a request whose reply was lost, and before each new look at the
  /// profile when the outcome stayed unknown.
  static constexpr RetryPause ResendPause() { return {0.5f, 10}; }
  /// A request whose reply is lost is sent again at most this often, and only while its first sending is
  /// no longer ago than `RESEND_SECONDS`. After that the player is told that its outcome is unknown.
  static constexpr int MAX_RESENDS = 4;
  static constexpr double RESEND_SECONDS = 30;

 private:
  friend class QueueResolver;

  /// The one way of every action, in actions/GameAction.h.
  template <class Reply = ServerVoidResponse>
  PendingAction Perform(GameAction<Reply> action);
  void ApplyDiff(std::optional<SRIProfile> diff);

  /// The session key, or the empty text before there is a session.
  std::string Token() const;
  void AddToQueue(ProcessQueueData exchange);
  /// Carries the exchange out now, whatever the queue is doing.
  void Fire(ProcessQueueData exchange);
  Routine Exchange(ProcessQueueData exchange);
  /// Unique to this request among all that any run of the game sends.
  std::string NewRequestId();
  /// Tells the player that a request may or may not have been carried out, and fetches the profile as soon
  /// as the server answers again, so that the screen shows which.
  void ReportUnknownOutcome();
  /// After an action that was refused or failed, whose caller may have shown its charge, and what it buys,
  /// ahead of the reply: the profile is fetched, so that the player is left with what the server holds. Not
  /// while the game loads, whose own profile is on its way, nor under technical works, which start afresh.
  void CatchUpAfterFailure();
  void CatchUpWithServer();
  /// Once every request that has left is answered or has failed, so that the profile knows what they did.
  Routine CatchUp();
  /// Fetches the profile again and again until it comes, to take in what the server alone has charged.
  void FetchCharge();
  Routine AwaitCharge();
  Routine FetchProfileUntilAnswered();
  Routine AnnounceLongWait(HttpRequest request);

  /// As `CheckInternetConnection`; `pending` fails when `send` throws.
  void WhenOnline(PendingAction pending, std::function<void()> send);
  void RetryWaitingRequests();
  void StopForTechnicalWorks();
  void OnFrame() override;

  /// `onReply` is told whether the reply held anything to parse.
  PendingAction FetchContent(Callback<bool> onReply);
  PendingAction FetchProfile(Callback<bool> onReply);
  void ConnectEventHandler(const SRIsConnect& item, const std::string& userId);
  void LoadProfile();
  Routine ServerSync();
  /// Once the queue has sent every action and heard back, so that the profile knows what they changed.
  Routine FetchProfileWhenIdle(Callback<bool> onReply, PendingAction pending);

  struct WaitingRequest {
    PendingAction pending;
    std::function<void()> send;
  };

  std::shared_ptr<QueueResolver> queueResolver;
  std::shared_ptr<ServerData> serverData;
  int exchangesUnderWay = 0;
  int longWaits = 0;

  std::vector<WaitingRequest> waitingForNetwork;
  Ref<Object> offlinePopup;
  Ref<Object> techWorksPopup;
  /// While it is open, a later failure only goes to the log: a burst of them must not stack up popups.
  Ref<Object> errorPopup;
  bool isUnderTechnicalWorks = false;
  bool isCatchingUp = false;
  bool isOutOfReach = false;
  /// Charges made by the server alone whose profile has not come yet.
  int chargesToFetch = 0;
  /// The reports that wait for the action of the `QuestGoalsHold` that lives now.
  std::shared_ptr<HeldQuestGoals> heldQuestGoals;
  int actionsHoldingQuestGoals = 0;
  PendingAction questGoalsSettled = [] {
    const PendingAction none;
    none.Succeed();
    return none;
  }();
  std::string requestIdPrefix;
  int requestsNamed = 0;

  bool _isSyncStarted = false;
  float _lastUpdateTime = 0;
};

inline NewServerManager& Server() { return NewServerManager::Instance(); }

}  // namespace velmora

// The server client's two guards: the connectivity check before a request, and the error test after it.

#include "core/Areas.h"
#include "core/data/Session.h"
#include "core/localization/Locale.h"
#include "core/log/MainLogger.h"
#include "engine/platform/Http.h"
#include "server/NewServerManager.h"
#include "server/transport/QueueResolver.h"

namespace velmora {
namespace {

constexpr int TECHNICAL_WORKS_STATUS = 503;
constexpr int CONNECTION_POPUP_ORDER = 1000;
constexpr int TECH_WORKS_POPUP_ORDER = 405;

void ReportUnsent(const std::exception& error) {
  Areas().Ui.ShowNotice({.titleKey = "warning",
                         .descriptionKey = "server_connection_problem",
                         .order = CONNECTION_POPUP_ORDER});
  MainLogger::LogFormat(LogErrorType::CriticalError,
                        "NewServerManager.CheckInternetConnection - Internet reachability problems: {0}",
                        error.what());
}

}  // namespace

void NewServerManager::CheckInternetConnection(std::function<void()> callback) {
  WhenOnline({}, std::move(callback));
}

void NewServerManager::WhenOnline(PendingAction pending, std::function<void()> send) {
  if (Service<Http>().isReachable) {
    try {
      if (send) send();
    } catch (const std::exception& error) {
      ReportUnsent(error);
      pending.Fail();
    }
    return;
  }

  Console::Info("No internet connection");
  CurrentMatch().SetInteractable(false);
  // All requests wait behind one popup, so that one press sends them, in their order.
  waitingForNetwork.push_back({std::move(pending), std::move(send)});
  if (offlinePopup) return;
  const Callback<> retry{this, &NewServerManager::RetryWaitingRequests};
  offlinePopup = Areas().Ui.ShowNotice({.titleKey = "warning",
                                        .descriptionKey = "check_internet_connection",
                                        .order = CONNECTION_POPUP_ORDER,
                                        .isUrgent = true,
                                        .onConfirm = retry,
                                        .onCancel = retry});
}

void NewServerManager::RetryWaitingRequests() {
  offlinePopup = {};
  CurrentMatch().SetInteractable(true);
  for (WaitingRequest& request : std::exchange(waitingForNetwork, {})) {
    WhenOnline(std::move(request.pending), std::move(request.send));
  }
}

void NewServerManager::OnFrame() {
  // A screen that closes all popups takes the offline one along, and nobody could press it any more.
  if (!waitingForNetwork.empty() && !offlinePopup) RetryWaitingRequests();
}

bool NewServerManager::IsError(const HttpRequest& request, const ProcessQueueData& exchange,
                               bool isOutcomeUnknown) {
  if (request.Status() == TECHNICAL_WORKS_STATUS) {
    StopForTechnicalWorks();
    return true;
  }
  if (!request.HasFailed()) return false;

  const std::string description =
      Locale::Get(request.IsHttpError() ? "error_http_description" : "error_network_description");
  MainLogger::LogFormat(LogErrorType::BaseServerError, description,
                        request.Error() + " Response = " + exchange.ForLog(request.Body()));
  // While the server stays out of reach the profile is asked for again and again, and the player has heard
  // of it already: each tap that waits for the server says so.
  const bool isLookingAgain = isOutOfReach && exchange.Type() == RequestType::get;
  if (Session().Config && Session().Config->EnableErrorPopups && !errorPopup && !isOutcomeUnknown &&
      !isLookingAgain) {
    // The text is finished here, so it is no key to look up.
    errorPopup = Areas().Ui.ShowNotice(
        {.titleKey = "error_title", .description = Format(description, request.Error())});
  }
  return true;
}

void NewServerManager::StopForTechnicalWorks() {
  isUnderTechnicalWorks = true;
  if (queueResolver) queueResolver->Reset();
  Areas().Match.TechnicalWorkCheck();
  if (techWorksPopup) return;

  const Callback<> restart = [] {
    CurrentMatch().SetInteractable(true);
    Areas().App.ReInit();
  };
  techWorksPopup = Areas().Ui.ShowNotice({.kind = Notice::Kind::TechWorks,
                                          .titleKey = "Warning",
                                          .descriptionKey = "server_works_in_progress",
                                          .order = TECH_WORKS_POPUP_ORDER,
                                          .isUrgent = true,
                                          .onConfirm = restart,
                                          .onCancel = restart});
}

}  // namespace velmora

/*
 * Keeps the crash report's "isInternetAvailable" entry in step with the connection, by subscribing
 * to the online watcher when constructed.
 */
#include "game/app/AppOnlineStatusHelper.h"

#include "game/data/common/InternetChecker.h"
#include "platform/device/CrashReport.h"
#include "platform/net/OnlineWatcher.h"

namespace tallowby::game {
namespace {

void SetStatus(bool isInternetAvailable) {
    CrashReport::Instance().SetUserMetadata("isInternetAvailable", isInternetAvailable ? "True" : "False");
}

} // namespace

// The handler ignores the event's own flag and asks `InternetChecker` instead. Until the first
// change arrives, the entry reads "False".
AppOnlineStatusHelper::AppOnlineStatusHelper()
    : _statusChanges(OnlineWatcher::Instance().statusChanged.Subscribe(
          [](bool) { SetStatus(InternetChecker::IsConnectionAvailable()); })) {
    SetStatus(false);
}

} // namespace tallowby::game

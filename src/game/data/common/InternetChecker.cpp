#include "game/data/common/InternetChecker.h"

#include "platform/net/OnlineWatcher.h"

namespace tallowby::game {

// Without a watcher the answer is no, as it is while the developer's switch is off.
bool InternetChecker::IsConnectionAvailable() {
    const OnlineWatcher* watcher = OnlineWatcher::TryInstance();
    return watcher && watcher->IsOnline() && _debugInternetIsOn;
}

} // namespace tallowby::game

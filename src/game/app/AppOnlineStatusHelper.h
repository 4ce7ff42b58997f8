#pragma once

#include "platform/core/Event.h"

namespace tallowby::game {

/// Mirrors whether the game is online into the crash report.
class AppOnlineStatusHelper {
public:
    AppOnlineStatusHelper();

private:
    Subscription _statusChanges;
};

} // namespace tallowby::game

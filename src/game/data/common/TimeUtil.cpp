/*
 * Gives the game's clock and the server's, both with the player's time shift, and writes durations
 * with the unit labels of the loaded locale. The server's clock is kept as an offset from the
 * game's, so one successful ping serves later calls until it is reset.
 */
#include "game/data/common/TimeUtil.h"

#include <fmt/format.h>

#include "game/data/common/InternetChecker.h"
#include "game/data/common/Saturating.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/server/GameRequestController.h"
#include "services/utils/TimeUtil.h"

namespace tallowby::game {
namespace {

constexpr std::int64_t NO_TIME = -1;

int TimeHack() {
    // There may be no player yet; the clock then runs unshifted.
    Player* player = Player::TryInstance();
    return player ? player->GetData().timeHack : 0;
}

} // namespace

std::int64_t TimeUtil::GetTimestamp() {
    return SaturatingAdd64(utils::TimeUtil::GetTimestamp(), TimeHack());
}

Task<std::int64_t> TimeUtil::GetCachedServerTime() {
    if (_serverTimeDifference)
        co_return SaturatingAdd64(GetTimestamp(), *_serverTimeDifference);
    if (!InternetChecker::IsConnectionAvailable())
        co_return NO_TIME;
    const auto result = co_await GameRequestController::Instance().SendAsync(server::PingRequest());
    const auto seconds = static_cast<std::int64_t>(result.systemData.time / 1000);
    // A failed ping stores no offset, so the next call tries again.
    if (!result.IsSuccess() || seconds == NO_TIME)
        co_return NO_TIME;
    const std::int64_t serverTime = SaturatingAdd64(seconds, TimeHack());
    // Both sides contain the shift, so it cancels out. With device time 1000, server time 1030 and
    // shift 60, this is 1090 - 1060 = 30; later, at device time 1100 and shift 0, the answer is
    // 1130.
    _serverTimeDifference = serverTime - GetTimestamp();
    co_return serverTime;
}

std::string TimeUtil::GetShortTimeInHoursAndMin(int timeInSeconds, bool showZeros, int maxPartToShow) {
    if (!LocaleLibrary::IsLoaded())
        return "";
    const auto& units = LocaleLibrary::Locale().shared.time;
    return utils::TimeUtil::GetShortTimeInHoursAndMin({units.seconds, units.minutes, units.hours, units.days},
                                                      timeInSeconds, showZeros, maxPartToShow);
}

std::string TimeUtil::SecondsToTimeString(int timeInSeconds) {
    const auto& units = LocaleLibrary::Locale().shared.time;
    using Seconds = utils::TimeUtil;
    // Each unit is what remains below the next larger one: 3725 seconds are 1 hour, 2 minutes and
    // 5 seconds, and the seconds are then dropped. The second unit is written even when it is
    // zero.
    const int days = timeInSeconds / Seconds::DAY;
    const int hours = timeInSeconds % Seconds::DAY / Seconds::HOUR;
    const int minutes = timeInSeconds % Seconds::HOUR / Seconds::MINUTE;
    const int seconds = timeInSeconds % Seconds::MINUTE;
    if (days > 0)
        return fmt::format("{}{} {}{}", days, units.days, hours, units.hours);
    if (hours > 0)
        return fmt::format("{}{} {}{}", hours, units.hours, minutes, units.minutes);
    if (minutes > 0)
        return fmt::format("{}{} {}{}", minutes, units.minutes, seconds, units.seconds);
    return fmt::format("{}{}", seconds, units.seconds);
}

} // namespace tallowby::game

/*
 * Tests the player against targeting records. Each free checker below judges one criterion from
 * the device, the clock or the player, and RunCachedCheckers joins them so that the first failure
 * settles the verdict. CheckWithCache keeps that verdict under the record's pointer, while
 * CheckTargeting compares the level outside the cache because it rises during play. A criterion
 * left empty in the record does not restrict the player.
 */
#include "game/data/player/PlayerTargetingHelper.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "game/data/common/Text.h"
#include "game/data/player/Player.h"
#include "platform/async/FrameLoop.h"
#include "platform/device/Device.h"
#include "platform/files/Dates.h"
#include "services/device/OperatingSystem.h"
#include "services/logging/Debug.h"

namespace tallowby::game {
namespace {

using TargetingData = ResponseTargeting::TargetingData;

// One unset bound lifts the whole range, not just its own side: with min 5 and max unset, 3
// passes. With both set the bounds are inclusive.
bool IsInRange(int value, const ResponseTargeting::Range<int>& range) {
    constexpr int UNSET = ResponseTargeting::DEFAULT_MINMAX_VALUE;
    return range.min == UNSET || range.max == UNSET || (range.min <= value && value <= range.max);
}

bool IsEmptyOrAny(const auto& entries, auto matches) {
    return entries.empty() || std::ranges::any_of(entries, matches);
}

std::vector<int> RequireVersion(const std::string& text) {
    auto version = ParseVersion(text);
    if (!version)
        throw std::invalid_argument(fmt::format("\"{}\" is not a version", text));
    // The move is spelled out because returning the content of a local optional would otherwise
    // copy the vector.
    return std::move(*version);
}

/// Compares over the common length only, so 1.2 is neither below nor above 1.2.3.
std::strong_ordering CompareGameVersionWith(const std::string& bound) {
    const std::vector<int> own = RequireVersion(device::OperatingSystem::GameVersion());
    const std::vector<int> other = RequireVersion(bound);
    // Stops at the first differing part: 1.3.0 against 1.2.9 differs at 3 and 2, so it is greater.
    // Running out of parts on either side counts as equal, so a maximum of 1.2 still admits 1.2.9.
    const auto [a, b] = std::ranges::mismatch(own, other);
    return a == own.end() || b == other.end() ? std::strong_ordering::equal : *a <=> *b;
}

bool CheckAppVersion(const TargetingData& data, Player&) {
    const auto& [min, max] = data.appVersion;
    return (min.empty() || CompareGameVersionWith(min) >= 0) && (max.empty() || CompareGameVersionWith(max) <= 0);
}

bool CheckDates(const TargetingData& data, Player&) {
    using namespace std::chrono;
    if (data.date.start.empty() || data.date.end.empty())
        return true;
    // Today is cut to midnight UTC, so an end date of midnight on the 10th still admits the whole
    // of the 10th.
    const auto today = floor<days>(DateTime(milliseconds(Time::UtcMilliseconds())));
    return floor<seconds>(ParseIsoDate(data.date.start)) <= today && today <= ParseIsoDate(data.date.end);
}

bool CheckRegisterDate(const TargetingData& data, Player& player) {
    const auto& [min, max] = data.registerDateInterval;
    // A zero stamp means that the registration time is not known, and then the interval does not
    // exclude the player.
    if (min.empty() || max.empty() || player.registerStampForTargeting == 0)
        return true;
    const DateTime registered{std::chrono::milliseconds(player.registerStampForTargeting)};
    return ParseIsoDate(min) <= registered && registered <= ParseIsoDate(max);
}

bool CheckLocale(const TargetingData& data, Player& player) {
    return IsEmptyOrAny(data.localeList, [&](const auto& entry) { return entry.locale == player.Settings().Locale(); });
}

bool CheckPlatform(const TargetingData& data, Player&) {
    return IsEmptyOrAny(data.platform, [](const auto& entry) {
        return entry.platform == device::OperatingSystem::ExternalPlatformName();
    });
}

bool CheckSystemLanguage(const TargetingData& data, Player&) {
    return IsEmptyOrAny(data.systemLanguage, [](const auto& entry) {
        return EqualsIgnoringCase(entry.systemLanguage, Device::Instance().Facts().language);
    });
}

bool CheckCountry(const TargetingData& data, Player& player) {
    return IsEmptyOrAny(
        data.country, [&](const auto& entry) { return EqualsIgnoringCase(entry.country, player.countryForTargeting); });
}

bool CheckRegisterDateMask(const TargetingData& data, Player& player) {
    // Matches the last decimal digits of the stamp: 1700000000123 passes the masks 3, 23 and 123,
    // but not 12. This is the stamp in the player's record, not registerStampForTargeting.
    const std::string stamp = std::to_string(player.GetData().registerStamp);
    return IsEmptyOrAny(data.registerMask,
                        [&](const auto& entry) { return stamp.ends_with(std::to_string(entry.registerMask)); });
}

bool CheckDeviceRam(const TargetingData& data, Player&) {
    const int memory = Device::Instance().Facts().memoryMb;
    // The record can also hold a plain minimum, which applies even when the range is unset.
    return IsInRange(memory, data.deviceRam) && memory >= data.systemMemorySize;
}

bool CheckAndroidSdkVersion(const TargetingData& data, Player&) {
    const int version = device::OperatingSystem::SdkVersion();
    return version >= data.androidSdkVersion &&
           std::ranges::none_of(data.excludeAndroidSdkVersions,
                                [&](const auto& entry) { return entry.version == version; });
}

// The checkers share one signature so that they fit in one array; a new criterion takes effect
// once it is listed here.
constexpr std::array CACHED_CHECKERS{
    CheckAppVersion,     CheckDates,   CheckRegisterDate,     CheckLocale,    CheckPlatform,
    CheckSystemLanguage, CheckCountry, CheckRegisterDateMask, CheckDeviceRam, CheckAndroidSdkVersion};

bool RunCachedCheckers(const TargetingData& data, Player& player) {
    try {
        return std::ranges::all_of(CACHED_CHECKERS, [&](const auto check) { return check(data, player); });
    } catch (const std::invalid_argument& error) {
        // A malformed version shuts the player out instead of stopping the caller. Other exception
        // types pass through, and then no verdict is stored.
        Debug::LogError("invalid targeting: {}", error.what());
        return false;
    }
}

} // namespace

bool PlayerTargetingHelper::CheckTargeting(const std::vector<ResponseTargeting>& targeting) {
    const auto isForAll = [](const ResponseTargeting& record) { return record.data->all; };
    const auto passes = [&](const ResponseTargeting& record) {
        return CheckWithCache(record.data) && IsInRange(_player.GetData().level.currentLevelOrder, record.data->level);
    };
    // A record for all players skips the level test too. An empty list passes, since all_of holds
    // for no elements.
    return std::ranges::any_of(targeting, isForAll) || std::ranges::all_of(targeting, passes);
}

// The key compares by address, so two records with equal content are judged separately. A later
// change of locale or date does not alter a stored verdict.
bool PlayerTargetingHelper::CheckWithCache(const DataPtr& data) {
    auto verdict = _verdicts.find(data);
    if (verdict == _verdicts.end())
        verdict = _verdicts.emplace(data, RunCachedCheckers(*data, _player)).first;
    return verdict->second;
}

} // namespace tallowby::game

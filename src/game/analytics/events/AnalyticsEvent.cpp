/*
 * Takes a snapshot of the device and the player when an event is constructed, and turns it into
 * JSON on request. The fields sit in one flat list: the base constructor adds the device's, the
 * player's if there is one, and the table name, then a derived constructor appends its own.
 * Because values are copied into the list at construction, Context gives the state of that moment
 * however late it is called. The statistics sink looks up "table" in the result, so that key must
 * be there.
 */
#include "game/analytics/events/AnalyticsEvent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/analytics/Readings.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "services/device/OperatingSystem.h"
#include "services/utils/JsonMapper.h"
#include "services/utils/TimeUtil.h"

namespace tallowby::game {
namespace {

// The pointer only tells whether a screen exists, and is tested first so that the sizes are not
// asked without one. No screen counts as landscape, a square one as portrait.
const char* FormatOrientation(const Screen* screen) {
    return screen && Screen::Height() >= Screen::Width() ? "portrait" : "landscape";
}

// There is no default case; a value outside the three falls through to the empty text.
const char* FormatConnection(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable: return "no";
    case NetworkReachability::CarrierDataNetwork: return "cellular";
    case NetworkReachability::LocalAreaNetwork: return "local";
    }
    return "";
}

const char* FormatOnlineStatus(bool isOnline) {
    return isOnline ? "online" : "offline";
}

EventFields DeviceFields() {
    using device::OperatingSystem;
    const DeviceFacts& facts = Device::Instance().Facts();
    const GraphicsFacts graphics = readings::Graphics();
    // One reading serves both keys, so "date" and "stamp" cannot differ.
    const std::int64_t now = utils::TimeUtil::GetTimestampInMilliseconds();
    // The variant takes an int such as 0 as std::int64_t, since int to float or double would be
    // narrowing, and a literal as std::string. The type written here is thus the type in the JSON.
    return {
        {"date", now},
        {"stamp", now},
        {"device_name", facts.name},
        {"device_type", facts.type},
        {"device_model", facts.model},
        {"server_date", 0},
        {"server_stamp", 0},
        {"ad_id", 0},
        {"platform", OperatingSystem::ExternalPlatformName()},
        {"country", 0},
        {"city", 0},
        {"sex", ""},
        {"age", 0},
        {"lang", facts.language},
        {"os_type", facts.operatingSystemFamily},
        {"os_name", facts.operatingSystem},
        {"system_memory_size", facts.memoryMb},
        {"graphics_memory_size", graphics.memoryMb},
        {"resolution", OperatingSystem::Resolution()},
        {"orient", FormatOrientation(Screen::TryInstance())},
        {"connection", FormatConnection(Device::Instance().Reachability())},
        {"online_status", FormatOnlineStatus(InternetChecker::IsConnectionAvailable())},
        {"volume", OperatingSystem::SystemVolume()},
        {"client_version", OperatingSystem::GameVersion()},
        {"used_memory", readings::UsedMemory()},
        {"gpu_name", graphics.deviceName},
        {"gpu_api", graphics.apiName},
        {"cpu_type", facts.processorType},
        {"cpu_count", facts.processorCount},
        {"max_texture_size", graphics.maxTextureSize},
        {"shader_level", graphics.shaderLevel},
        {"attribution", 0},
        {"campaign", 0},
        {"adset", 0},
        {"cheater", 0},
    };
}

// A currency that has no entry counts as 0.
int CountOf(const MoneyData& money, CurrencyType currency) {
    const auto entry = std::ranges::find(money.currencyCounts, currency, &MoneyData::CurrencyCounts::currencyId);
    return entry == money.currencyCounts.end() ? 0 : entry->count;
}

EventFields PlayerFields(Player& player) {
    const PlayerData& record = player.GetData();
    const SettingsController& settings = player.Settings();
    const std::vector<int>& quests = record.quests.completedQuests;
    const BaseLevelLibItem* level = readings::CurrentLevel();
    // A dynamic_cast of null gives null, so "level_name" is empty both without a level and for a
    // level of another kind.
    const auto* boardLevel = dynamic_cast<const IM3LevelLibItem*>(level);
    // Controllers may be used only after loading, whereas the record and the settings are read
    // from any player. Until then each boost is reported as 0.
    const auto boosts = [&](BoostType type) { return player.IsLoaded() ? player.Boosts().GetCount(type) : 0; };
    // With completed quests 3 and 7, "quest_id" is 7 and "quest" is 2; with none, both are 0.
    // std::ssize gives a signed count, because the variant would refuse an unsigned 64-bit one as
    // narrowing.
    return {
        {"asset_variant", ""},
        {"library", player.GetCurrentLibver()},
        {"ref", ""},
        {"platform_id", settings.PlayerId()},
        {"social_id", settings.SocialId()},
        {"mobile_id", settings.MobileId()},
        {"level", record.level.currentLevelOrder},
        {"session_id", record.sessionId},
        {"register_date", record.registerStamp},
        {"register_stamp", record.registerStamp},
        {"payments_amount", record.billing.paid},
        {"payments_count", record.billing.count},
        {"level_id", level ? level->id : 0},
        {"level_name", boardLevel ? boardLevel->file : ""},
        {"quest_id", quests.empty() ? 0 : quests.back()},
        {"quest", std::ssize(quests)},
        {"lives", record.lives.count},
        {"soft", CountOf(record.money, CurrencyType::Coin)},
        {"hard", CountOf(record.money, CurrencyType::Crystal)},
        {"boost_spinner", boosts(BoostType::ColorBomb)},
        {"boost_bomb", boosts(BoostType::Bomb)},
        {"boost_rocket", boosts(BoostType::Line)},
        {"boost_shovel", boosts(BoostType::Shovel)},
        {"boost_saber", boosts(BoostType::Saber)},
        {"boost_anchor", boosts(BoostType::Anchor)},
        {"boost_mortar", boosts(BoostType::Mortar)},
        {"battlepass_level", 0},
        {"battlepass_id", 0},
        {"bpw_level", 0},
        {"bpw_id", 0},
    };
}

// Visits a field's value. Integers, doubles and strings take the generic overload; a float prefers
// its own, because widening 0.1f to double directly would print 0.10000000149011612. The vector
// overload sends each element through the float one for the same reason.
struct ToJson {
    Json operator()(const auto& value) const { return value; }
    Json operator()(float value) const { return ShortestDouble(value); }
    Json operator()(const std::vector<float>& values) const {
        Json array = Json::array();
        for (const float value : values)
            array.push_back((*this)(value));
        return array;
    }
};

} // namespace

// The base constructor runs before the derived one, so the common fields and the table are in
// place before an event adds its own.
AnalyticsEvent::AnalyticsEvent(const char* table) : _fields(DeviceFields()) {
    if (Player* player = Player::TryInstance())
        Add(PlayerFields(*player));
    Add({{"table", table}});
}

// Values are assigned by key, so if a key was added twice the later value wins: an event's own
// field would replace a common one of the same name.
Json AnalyticsEvent::Context() const {
    Json context = Json::object();
    for (const auto& [key, value] : _fields)
        context[std::string(key)] = std::visit(ToJson{}, value);
    return context;
}

} // namespace tallowby::game

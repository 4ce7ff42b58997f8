/*
 * Reads the settings from local storage at construction, or makes defaults, and keeps them in
 * memory from then on. Setters compare before they write, and a real change goes through
 * RaiseChanged, which schedules the deferred save and then tells the listeners.
 */
#include "game/data/player/SettingsController.h"

#include <fmt/format.h>

#include "game/data/common/GameStorageController.h"
#include "game/data/common/LocaleUtil.h"
#include "game/data/hosts/Observers.h"
#include "platform/async/FrameLoop.h"
#include "platform/device/CrashReport.h"
#include "platform/device/Device.h"
#include "platform/files/Codecs.h"
#include "services/logging/Debug.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

void SetCrashMetadata(const std::string& key, const std::string& value) {
    if (auto* report = CrashReport::TryInstance())
        report->SetUserMetadata(key, value);
}

PlayerSettingsData MakeDefaults() {
    const std::string& deviceName = Device::Instance().Facts().name;
    PlayerSettingsData data;
    // Joins the device name and the time in whole seconds, so 1700000000123 ms contributes
    // 1700000000.
    data.hash = fmt::format("{}-{}", deviceName, Time::UtcMilliseconds() / 1000);
    std::erase(data.hash, '+');
    data.iid = fmt::format("_iid_{}_{}", ToHex(Md5(deviceName)), NewGuid());
    data.locale = LocaleUtil::GetSystemLocaleCode();
    return data;
}

std::optional<PlayerSettingsData> ReadStored() {
    const auto text = GameStorageController::LocalStorage().Load(SettingsController::STORAGE_FIELD).data;
    // Absent and empty text both count as nothing stored, without an error in the log.
    if (!text || text->empty())
        return std::nullopt;
    try {
        return JsonMapper::Parse<PlayerSettingsData>(*text);
    } catch (const std::exception&) {
        Debug::LogError("player settings parsing failed!");
        return std::nullopt;
    }
}

} // namespace

void PlayerSettingsData::Map(JsonMapper& json) {
    // These names are the keys in the stored text; renaming one loses the value that existing
    // installations hold under it.
    json("isSoundsEnabled", isSoundsEnabled)("isMusicEnabled", isMusicEnabled)("isDirty", isDirty);
    json("hash", hash)("iid", iid)("id", id)("sid", sid)("pid", pid);
    json("libVersionCode", libVersionCode)("locale", locale);
}

SettingsController::SettingsController() {
    if (auto stored = ReadStored()) {
        _data = std::move(*stored);
    } else {
        _data = MakeDefaults();
        // Saves the defaults too, so that the generated hash and iid stay the same at the next
        // start.
        _save.Schedule();
    }
}

void SettingsController::SetMobileId(const std::string& id) {
    if (!id.empty() && Change(_data.pid, id))
        SetCrashMetadata("data.pid", id);
}

void SettingsController::SetId(std::uint32_t id) {
    if (Change(_data.id, id))
        SetCrashMetadata("data.id", std::to_string(id));
}

void SettingsController::SetLocale(const std::string& locale) {
    if (_data.locale == locale)
        return;
    _data.locale = locale;
    // Language listeners run ahead of onChanged and already read the new locale.
    onLanguageChanged.Invoke();
    RaiseChanged();
}

void SettingsController::SaveToStorage() const {
    GameStorageController::LocalStorage().Save(STORAGE_FIELD, JsonMapper::ToText(_data));
}

void SettingsController::ChangeSwitch(bool& field, bool enabled, Event<bool>& event) {
    if (field == enabled)
        return;
    field = enabled;
    // The field refers into _data, so it has to be written first for the audio side to receive the
    // new pair of switches.
    if (auto* audio = ISoundSwitchObserver::TryInstance())
        audio->OnSoundStateChanged(_data.isSoundsEnabled, _data.isMusicEnabled);
    RaiseChanged();
    event.Invoke(enabled);
}

void SettingsController::RaiseChanged() {
    _save.Schedule();
    onChanged.Invoke();
}

} // namespace tallowby::game

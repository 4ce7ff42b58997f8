#pragma once

#include <cstdint>
#include <string>

#include "game/data/player/DeferredSave.h"
#include "platform/core/Event.h"

namespace tallowby {
class JsonMapper;
}

namespace tallowby::game {

/// What belongs to this installation and never goes to the server.
struct PlayerSettingsData {
    bool isSoundsEnabled = true;
    bool isMusicEnabled = true;
    bool isDirty = true;
    std::string hash;
    std::string iid;
    std::uint32_t id = 0;
    std::string sid;
    std::string pid;
    int libVersionCode = 0;
    std::string locale;

    void Map(JsonMapper& json);
};

/// The player's settings. A setter that changes nothing raises nothing; a change is saved a little later.
class SettingsController {
public:
    static constexpr const char* STORAGE_FIELD = "PlayerSettings";
    static constexpr int SAVE_TO_STORAGE_FRAME_SKIP = 30;

    /// Reads the stored settings; missing or damaged ones are replaced by the defaults.
    SettingsController();

    /// The social id, else the mobile id; empty until the server has registered the player.
    const std::string& PlayerId() const { return _data.sid.empty() ? _data.pid : _data.sid; }

    const std::string& MobileId() const { return _data.pid; }
    /// Ignores an empty id.
    void SetMobileId(const std::string& id);

    const std::string& SocialId() const { return _data.sid; }
    void SetSocialId(const std::string& id) { Change(_data.sid, id); }

    /// The server's number for the player.
    std::uint32_t Id() const { return _data.id; }
    void SetId(std::uint32_t id);

    const std::string& InternalId() const { return _data.iid; }

    /// Names this installation to the server.
    const std::string& Hash() const { return _data.hash; }

    /// The application's version code when the library cache was last restored.
    int LibVersionCode() const { return _data.libVersionCode; }
    void SetLibVersionCode(int code) { Change(_data.libVersionCode, code); }

    const std::string& Locale() const { return _data.locale; }
    void SetLocale(const std::string& locale);

    bool IsSoundsEnabled() const { return _data.isSoundsEnabled; }
    void SetSoundsEnabled(bool enabled) { ChangeSwitch(_data.isSoundsEnabled, enabled, onSoundsChanged); }

    bool IsMusicEnabled() const { return _data.isMusicEnabled; }
    void SetMusicEnabled(bool enabled) { ChangeSwitch(_data.isMusicEnabled, enabled, onMusicChanged); }

    /// Whether the player record has changes that the server has not accepted.
    bool IsDirty() const { return _data.isDirty; }
    void SetDirty(bool isDirty) { Change(_data.isDirty, isDirty); }

    void SaveToStorage() const;

    Event<> onLanguageChanged;
    Event<bool> onMusicChanged;
    Event<bool> onSoundsChanged;
    Event<> onChanged;

private:
    template <class T>
    bool Change(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        RaiseChanged();
        return true;
    }

    void ChangeSwitch(bool& field, bool enabled, Event<bool>& event);
    void RaiseChanged();

    PlayerSettingsData _data;
    DeferredSave _save{SAVE_TO_STORAGE_FRAME_SKIP, [this] { SaveToStorage(); }};
};

} // namespace tallowby::game

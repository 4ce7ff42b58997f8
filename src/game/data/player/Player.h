#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/player/DeferredSave.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SettingsController.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class BoostsController;
class DecorController;
class DropController;
class LevelController;
class LivesController;
class MoneyController;
class PlayerTargetingHelper;
class QuestController;
class SpecialOffersController;
struct ResponseTargeting;

namespace controllers {
class TutorialController;
}

/// The player: the stored record, the settings, and the controllers through which the game changes the record.
class Player : public Singleton<Player> {
public:
    enum class LibraryMode { Undefined, Main, Ab, Hack };

    static constexpr const char* PLAYER_DATA_FIELD = "PlayerData";
    /// Where a stored record that does not decipher or parse is kept.
    static constexpr const char* BAD_PLAYER_DATA_FIELD = "PlayerData.bad";
    /// Present while the record in use replaces a lost one (unreadable, or missing though the player is registered,
    /// with no sound previous copy) and the server has not been asked for its copy.
    static constexpr const char* RECORD_LOST_KEY = "PlayerData.lost";
    static constexpr const char* HACKED_LIBVER_PLAYER_PREFS_KEY = "hackedLibver";
    static constexpr int SAVE_TO_STORAGE_FRAME_SKIP = 28;

    /// Reads the record, or starts a new one, and counts the session. Needs the storage and the loaded nicknames.
    /// A stored record that does not decipher or parse is kept aside, and the game plays on from the previous copy of
    /// the preferences when that copy holds a sound one, as it does when the record is missing but that copy has it.
    /// Only without one does a new record begin.
    Player();
    ~Player();

    /// Sets up the controllers on the record in use, and gives a new player the first gifts.
    /// Needs the game library and the `PingController`.
    Task<> FinalizeLoading();
    /// Whether `FinalizeLoading` has ended. Before that, asking for a controller may throw.
    bool IsLoaded() const { return _isLoaded; }

    LivesController& Lives() const;
    LevelController& Level() const;
    BoostsController& Boosts() const;
    MoneyController& Money() const;
    DecorController& Decor() const;
    DropController& Drop() const;
    QuestController& Quest() const;
    controllers::TutorialController& Tutorial() const;
    SpecialOffersController& SpecialOffers() const;
    SettingsController& Settings() { return _settings; }

    /// The record keeps its address for the player's whole life. Call `OnDataChanged` after writing to it.
    PlayerData& GetData() { return _data; }
    /// `record` may be the record in use.
    void SetData(const PlayerData& record);
    /// Stamps the record, marks it as not uploaded and schedules its save.
    void OnDataChanged();
    void SaveDataToStorage() const;
    /// Saves record and settings without delay. The player does so itself when the engine pauses or quits.
    void SaveNow() const;
    /// Whether the record in use was begun blank because the stored one was lost, and no authorisation has taken
    /// place since. That holds across starts, so that an offline start cannot upload the blank record later.
    bool WasRecordLost() const { return _wasRecordLost; }
    /// Ends the state above, once the server's copy has replaced the record or the server has none. Saves the record
    /// at once, in the same write.
    void SettleRecordLoss();

    bool IsAdmin() const { return _data.type == PlayerData::TYPE_ADMIN; }
    /// Empty until the server has registered the player.
    const std::string& PlayerId() const { return _settings.PlayerId(); }
    bool CheckTargeting(const std::vector<ResponseTargeting>& targeting) const;
    void AddTimeHack(int seconds);

    LibraryMode GetCurrentLibraryMode() const;
    std::string GetCurrentLibver() const;
    static std::string GetLibraryModeLabel(LibraryMode mode);
    void SetLibraryMode(LibraryMode mode, const std::string& libver, int abId, const std::string& abTrack,
                        const std::string& abName);
    void SetMainLibraryMode();
    void SetAbLibraryMode(int abId, const std::string& abLibver, const std::string& abTrack, const std::string& abName);
    void SetHackLibraryMode(const std::string& hackLibver);

    static inline Event<> libraryModeChangedEvent;
    /// Raised at the end of `FinalizeLoading`.
    Event<> onLoaded;

    /// Both come from the authorisation answer.
    std::string countryForTargeting;
    std::int64_t registerStampForTargeting = 0;

private:
    void InitLocalData();
    void GrantInitialDrops();
    void SetAbTestData(const AbTestData& abTestData);

    template <class TController>
    void SetUp(std::unique_ptr<TController>& controller);

    SettingsController _settings;
    PlayerData _data;
    bool _wasRecordLost = false;
    bool _isLoaded = false;
    DeferredSave _save{SAVE_TO_STORAGE_FRAME_SKIP, [this] { SaveDataToStorage(); }};
    std::unique_ptr<PlayerTargetingHelper> _targeting;

    std::unique_ptr<LivesController> _lives;
    std::unique_ptr<LevelController> _level;
    std::unique_ptr<BoostsController> _boosts;
    std::unique_ptr<MoneyController> _money;
    std::unique_ptr<DecorController> _decor;
    std::unique_ptr<DropController> _drop;
    std::unique_ptr<QuestController> _quest;
    std::unique_ptr<controllers::TutorialController> _tutorial;
    std::unique_ptr<SpecialOffersController> _specialOffers;
    std::vector<Subscription> _subscriptions;
};

} // namespace tallowby::game

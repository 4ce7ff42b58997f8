/*
 * Loads the player's record from storage, lets the controllers work on it in place and saves it
 * after changes. The constructor reads or replaces the record; FinalizeLoading then builds the
 * controllers, whose change events all lead to OnDataChanged, which stamps the record and
 * schedules the write. Pausing or quitting writes at once. A lost record leaves a mark in the
 * preferences until SettleRecordLoss clears it. The choice of library is split between a
 * preferences key and the test data in the record.
 */
#include "game/data/player/Player.h"

#include <optional>
#include <stdexcept>

#include "game/data/common/GameStorageController.h"
#include "game/data/common/Saturating.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/Drop.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/DecorController.h"
#include "game/data/player/DropController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/PlayerTargetingHelper.h"
#include "game/data/player/QuestController.h"
#include "game/data/player/TutorialController.h"
#include "platform/Engine.h"
#include "platform/async/FrameLoop.h"
#include "platform/files/Preferences.h"
#include "services/configuration/ConfigurationData.h"
#include "services/logging/Debug.h"
#include "services/storage/StoredRecord.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

template <class TController>
TController& Require(const std::unique_ptr<TController>& controller) {
    if (!controller)
        throw std::logic_error("the player has not finished loading");
    return *controller;
}

// The session starts at 0 because InitLocalData increments it right afterwards, which makes the
// first session number 1.
PlayerData MakeNewRecord() {
    const auto persona = AvatarNicknameManager::Instance().GetInitialData();
    return {.sessionId = 0, .avatarId = persona.avatarId, .nickName = persona.nickname};
}

} // namespace

// InitLocalData can run here because the settings, the record and the deferred save are members
// and thus already built; it needs the settings for the player id.
Player::Player() : _targeting(std::make_unique<PlayerTargetingHelper>(*this)) {
    InitLocalData();
    if (Engine* engine = Engine::TryInstance()) {
        _subscriptions.push_back(engine->quitting.Subscribe([this] { SaveNow(); }));
        _subscriptions.push_back(engine->pauseChanged.Subscribe([this](bool isPaused) {
            if (isPaused)
                SaveNow();
        }));
    }
}

// Defined here because destroying the controllers needs their full types, which the header only
// declares. The subscriptions are the last member and so are destroyed before the controllers they
// listen to.
Player::~Player() = default;

void Player::InitLocalData() {
    storage::IStorage& storage = GameStorageController::LocalStorage();
    Preferences& preferences = Preferences::Instance();
    std::optional<PlayerData> record;
    const auto parse = [&record](const std::string& text) -> std::optional<std::string> {
        try {
            record = JsonMapper::Parse<PlayerData>(text);
            return std::nullopt;
        } catch (const std::exception& error) {
            return fmt::format("it does not parse: {}", error.what());
        }
    };
    // A registered player has saved a record before, so a missing one was lost.
    const bool isRegistered = !PlayerId().empty();
    // The parse callback answers nothing on success and the reason on failure; the parsed result
    // reaches this method through the captured record.
    const storage::StoredRecord stored = storage::ReadStoredRecord(storage, PLAYER_DATA_FIELD, parse, isRegistered);
    const bool wasSound = stored.text && !stored.isRecovered;
    // With nothing stored, no damage and no player id, this is simply a first start: nothing is
    // logged or marked, and a new record begins.
    const bool isLost = !wasSound && (!stored.damage.empty() || isRegistered);
    // Only a registered player has a copy on the server to come back from.
    if (isLost && !stored.isRecovered && isRegistered)
        preferences.SetString(RECORD_LOST_KEY, "1");
    // A record that neither copy could give is kept where it is, as the preferences tell: nothing is saved.
    if ((isLost || stored.isRecovered) && !stored.isUnreadable) {
        // Each damage keeps its own copy: one set aside before is never replaced.
        std::string badField = BAD_PLAYER_DATA_FIELD;
        // The first damaged text goes to "PlayerData.bad", the next to "PlayerData.bad.2", then
        // "PlayerData.bad.3".
        for (int count = 2; preferences.HasKey(badField); ++count)
            badField = fmt::format("{}.{}", BAD_PLAYER_DATA_FIELD, count);
        Debug::LogError("player data is {}; {}",
                        stored.damage.empty()
                            ? "missing"
                            : fmt::format("unreadable ({}) and was copied to \"{}\"", stored.damage, badField),
                        stored.isRecovered ? "playing on from the previous copy" : "there is no sound previous copy");
        // A record that is merely missing has no text to set aside.
        if (!stored.damage.empty())
            storage.Save(badField, stored.damagedText);
    }
    // Asks the preferences and not isLost, since the mark may come from an earlier start whose
    // blank record now reads as sound.
    _wasRecordLost = preferences.HasKey(RECORD_LOST_KEY);
    _data = stored.text && record ? std::move(*record) : MakeNewRecord();
    Increment(_data.sessionId);
    OnDataChanged();
}

// The subscription comes before Init because Init may already change the record, as that of
// LivesController does, and the change must be stamped and saved. Init is given the member itself,
// so controllers keep pointers into it.
template <class TController>
void Player::SetUp(std::unique_ptr<TController>& controller) {
    controller = std::make_unique<TController>(*this);
    _subscriptions.push_back(controller->onInternalDataChanged.Subscribe([this] { OnDataChanged(); }));
    controller->Init(_data);
}

Task<> Player::FinalizeLoading() {
    SetUp(_lives);
    SetUp(_level);
    SetUp(_boosts);
    SetUp(_money);
    SetUp(_decor);
    // Takes references to the money and boosts controllers, so both must exist by now. It has no
    // SetUp of its own: what it changes is reported by those two.
    _drop = std::make_unique<DropController>(*_money, *_boosts);
    SetUp(_quest);
    SetUp(_tutorial);
    SetUp(_specialOffers);
    co_await _specialOffers->StartProcessing();

    // The gifts come before the loaded flag and the event, so that listeners find a new player's
    // record already filled.
    GrantInitialDrops();
    _isLoaded = true;
    onLoaded.Invoke();
}

void Player::GrantInitialDrops() {
    if (_data.gotInitialData)
        return;
    // The namespace is spelled out because inside this class the plain name means the accessor.
    // The flag is set only after the gifts, so a throw here leaves them to be granted at the next
    // load.
    _drop->ApplyDrop(game::Drop(ControlLibrary::Client().initialDrops));
    _data.gotInitialData = true;
    OnDataChanged();
}

LivesController& Player::Lives() const {
    return Require(_lives);
}

LevelController& Player::Level() const {
    return Require(_level);
}

BoostsController& Player::Boosts() const {
    return Require(_boosts);
}

MoneyController& Player::Money() const {
    return Require(_money);
}

DecorController& Player::Decor() const {
    return Require(_decor);
}

DropController& Player::Drop() const {
    return Require(_drop);
}

QuestController& Player::Quest() const {
    return Require(_quest);
}

controllers::TutorialController& Player::Tutorial() const {
    return Require(_tutorial);
}

SpecialOffersController& Player::SpecialOffers() const {
    return Require(_specialOffers);
}

// Assigns into the existing object instead of replacing it, which keeps the controllers' pointers
// to its parts valid.
void Player::SetData(const PlayerData& record) {
    _data = record;
    OnDataChanged();
}

void Player::OnDataChanged() {
    _data.stamp = Time::UtcMilliseconds();
    _settings.SetDirty(true);
    _save.Schedule();
}

void Player::SaveDataToStorage() const {
    GameStorageController::LocalStorage().SaveSecure(PLAYER_DATA_FIELD, JsonMapper::ToText(_data));
}

void Player::SettleRecordLoss() {
    // The exchange clears the flag as it reads it, so a second call does nothing.
    if (!std::exchange(_wasRecordLost, false))
        return;
    // Deleted before the save, so that the write which stores the record also carries the removal
    // of the mark.
    Preferences::Instance().DeleteKey(RECORD_LOST_KEY);
    SaveDataToStorage();
}

void Player::SaveNow() const {
    SaveDataToStorage();
    _settings.SaveToStorage();
}

bool Player::CheckTargeting(const std::vector<ResponseTargeting>& targeting) const {
    return _targeting->CheckTargeting(targeting);
}

void Player::AddTimeHack(int seconds) {
    // Calls add up: 60 and then -60 leave the clocks where they were.
    _data.timeHack = SaturatingAdd(_data.timeHack, seconds);
    OnDataChanged();
}

// The preferences key wins by its mere presence, whatever the record says. Without it, any test id
// other than 0 means Ab.
Player::LibraryMode Player::GetCurrentLibraryMode() const {
    if (Preferences::Instance().HasKey(HACKED_LIBVER_PLAYER_PREFS_KEY))
        return LibraryMode::Hack;
    return _data.abTestData.id != 0 ? LibraryMode::Ab : LibraryMode::Main;
}

std::string Player::GetCurrentLibver() const {
    switch (GetCurrentLibraryMode()) {
    case LibraryMode::Hack: return Preferences::Instance().GetString(HACKED_LIBVER_PLAYER_PREFS_KEY);
    case LibraryMode::Ab: return _data.abTestData.libver;
    default: return configuration::ConfigurationData::Instance().library.mainLibver;
    }
}

std::string Player::GetLibraryModeLabel(LibraryMode mode) {
    switch (mode) {
    case LibraryMode::Undefined: return "undef";
    case LibraryMode::Main: return "main";
    case LibraryMode::Ab: return "ab";
    case LibraryMode::Hack: return "hack";
    }
    return "";
}

void Player::SetLibraryMode(LibraryMode mode, const std::string& libver, int abId, const std::string& abTrack,
                            const std::string& abName) {
    switch (mode) {
    case LibraryMode::Main: return SetMainLibraryMode();
    case LibraryMode::Ab: return SetAbLibraryMode(abId, libver, abTrack, abName);
    case LibraryMode::Hack: return SetHackLibraryMode(libver);
    // Undefined ends here, before the key or the test data has been touched.
    default: throw std::invalid_argument("invalid library mode");
    }
}

void Player::SetMainLibraryMode() {
    // The key has to go, or GetCurrentLibraryMode would go on answering Hack.
    Preferences::Instance().DeleteKey(HACKED_LIBVER_PLAYER_PREFS_KEY);
    SetAbTestData({});
}

// An abId of 0 would be read back as Main, so a test needs another id.
void Player::SetAbLibraryMode(int abId, const std::string& abLibver, const std::string& abTrack,
                              const std::string& abName) {
    Preferences::Instance().DeleteKey(HACKED_LIBVER_PLAYER_PREFS_KEY);
    SetAbTestData({abId, abLibver, abTrack, abName});
}

// The test data is cleared as well, so leaving this mode by removing the key leads to the main
// library and not to an earlier test.
void Player::SetHackLibraryMode(const std::string& hackLibver) {
    Preferences::Instance().SetString(HACKED_LIBVER_PLAYER_PREFS_KEY, hackLibver);
    SetAbTestData({});
}

void Player::SetAbTestData(const AbTestData& abTestData) {
    // The exchange stores the new data and yields the old for the comparison, so the record is
    // stamped and saved only on a real change. The event is raised regardless, because the mode
    // may have changed through the preferences key alone.
    if (std::exchange(_data.abTestData, abTestData) != abTestData)
        OnDataChanged();
    libraryModeChangedEvent.Invoke();
}

} // namespace tallowby::game

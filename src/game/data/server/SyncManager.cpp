/*
 * Decides whether the local or the server's player record is used at start-up, and uploads local
 * changes. MergeWithServer settles the clear cases at once and parks a real conflict in
 * _conflictingRecord, which CheckMergeConflict later puts to the player. The settings' dirty flag
 * ties the steps together: it marks local changes that the server has not accepted.
 */
#include "game/data/server/SyncManager.h"

#include <algorithm>

#include "game/data/common/InternetChecker.h"
#include "game/data/hosts/IWindowHost.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/Requests.h"

namespace tallowby::game {
namespace {

/// All that the losing record leaves behind.
void MergePlayerData(const PlayerData& anotherData) {
    PlayerData& record = Player::Instance().GetData();
    // The larger id wins, so 7 against 9 gives 9 whichever record was kept.
    record.sessionId = std::max(record.sessionId, anotherData.sessionId);
    record.type = anotherData.type;
}

void AdoptServerRecord(const PlayerData& serverRecord) {
    Player& player = Player::Instance();
    // A copy taken before SetData, as the merge still needs the old session id afterwards.
    const PlayerData previous = player.GetData();
    player.SetData(serverRecord);
    MergePlayerData(previous);
}

InitControlData::WindowTexts::VersionControl ConflictTexts() {
    if (const InitControlData* control = GameRequestController::Instance().InitResponseControl())
        return control->window.versionControl;
    return {Localize("windows.syncConflict.title"), Localize("windows.syncConflict.description")};
}

} // namespace

Task<bool> SyncManager::SyncToServerAsync() {
    // Leaves before the dirty flag is touched, so pending changes still count as pending.
    if (!InternetChecker::IsConnectionAvailable())
        co_return false;
    const auto result = co_await GameRequestController::Instance().SendAsync(SyncSetDataRequest());
    SettingsController& settings = Player::Instance().Settings();
    if (!result.IsSuccess())
        settings.SetDirty(true);
    else if (!settings.MobileId().empty())
        settings.SetDirty(false);
    co_return result.IsSuccess();
}

void SyncManager::MergeWithServer(const ResponseGame& serverData) {
    Player& player = Player::Instance();
    const SettingsController& settings = player.Settings();
    if (const auto& serverRecord = serverData.syncData) {
        const bool isFromThisDevice = serverData.lastSyncDevice.empty() || serverData.lastSyncDevice == settings.Hash();
        // A lost local record has nothing to merge, so this test comes before the device is
        // considered.
        if (player.WasRecordLost()) {
            player.SetData(*serverRecord);
        } else if (isFromThisDevice) {
            MergePlayerData(*serverRecord);
        } else if (settings.IsDirty()) {
            // Neither the upload nor SettleRecordLoss runs now; an upload would replace the other
            // device's record before the player has chosen.
            _conflictingRecord = serverRecord;
            return;
        } else {
            AdoptServerRecord(*serverRecord);
        }
    }
    player.SettleRecordLoss();
    if (settings.IsDirty())
        SyncToServerAsync().Forget();
}

Task<> SyncManager::CheckMergeConflict() {
    // Emptied before the dialog is awaited, so a second call meanwhile finds no conflict and ends.
    const std::optional<PlayerData> serverRecord = std::exchange(_conflictingRecord, std::nullopt);
    if (!serverRecord)
        co_return;
    const auto texts = ConflictTexts();
    if (co_await IWindowHost::Instance().ShowTwoButtonDialog(texts.title, texts.description,
                                                             Localize("windows.syncConflict.localButton"),
                                                             Localize("windows.syncConflict.remoteButton"))) {
        MergePlayerData(*serverRecord);
    } else {
        AdoptServerRecord(*serverRecord);
        // The local changes have been given up. The upload below still runs, and a failed request
        // sets the flag again.
        Player::Instance().Settings().SetDirty(false);
    }
    SyncToServerAsync().Forget();
}

} // namespace tallowby::game

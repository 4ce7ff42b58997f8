#pragma once

#include <optional>

#include "game/data/server/Responses.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Keeps the server's copy of the player record in step with the local one, at start-up only.
class SyncManager : public Singleton<SyncManager> {
public:
    /// Whether the server accepted the record. Offline it sends nothing.
    static Task<bool> SyncToServerAsync();

    /// Settles which record is used and uploads it. When another device wrote the server's copy and the local record
    /// has changed too, it leaves that to `CheckMergeConflict`.
    void MergeWithServer(const ResponseGame& serverData);
    /// Lets the player choose between the two records, if the merge could not.
    Task<> CheckMergeConflict();

private:
    std::optional<PlayerData> _conflictingRecord;
};

} // namespace tallowby::game

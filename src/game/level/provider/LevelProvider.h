#pragma once

#include <map>

#include "game/data/library/LibraryFwd.h"
#include "game/level/provider/LevelImporterFactory.h"
#include "platform/core/Singleton.h"

namespace tallowby::match3 {
class Level;
}

namespace tallowby::game {

struct IM3LevelLibItem;

/// Hands out the imported level of a library item. Callers that ask for the same item share one load and one `Level`,
/// and the level that loaded last is kept for the next.
class LevelProvider final : public Object, public Singleton<LevelProvider> {
public:
    using LevelPtr = std::shared_ptr<match3::Level>;

    /// A load that nobody waits for any more is cancelled. One that fails throws to all its callers.
    Task<LevelPtr> GetLevel(LibPtr<IM3LevelLibItem> libItem, CancellationToken token = {});
    /// Opens the bundles that a time or opponent level needs, or queues their download if any is missing.
    static Task<> PreloadContent(LibPtr<IM3LevelLibItem> libItem, CancellationToken token = {});
    /// Closes those of the level that loaded last.
    Task<> UnloadContent(CancellationToken token = {});
    /// Cancels every load and forgets the kept level.
    void Dispose();

private:
    struct LevelLoadingJob {
        CancellationSource cancellation;
        Task<> loading;
        LevelPtr loadedLevel;
        int useCount = 0;
    };
    using JobPtr = std::shared_ptr<LevelLoadingJob>;

    Task<> LoadLevelAsync(LibPtr<IM3LevelLibItem> libItem, JobPtr job);
    void LeaveJob(const LibPtr<IM3LevelLibItem>& libItem, const JobPtr& job);

    LevelImporterFactory _importerFactory;
    std::map<LibPtr<IM3LevelLibItem>, JobPtr> _loadingJobsByLibItem;
    LibPtr<IM3LevelLibItem> _cachedLevelLibItem;
    LevelPtr _cachedLevel;
};

} // namespace tallowby::game

/*
 * Shares one load among all who ask for the same library item and keeps the last loaded level.
 * GetLevel joins or creates a job, counts itself in, waits for the load and counts itself out
 * through a guard. The load runs on the job's own cancellation source, not on a caller's token, so
 * one caller can give up without stopping the others.
 */
#include "game/level/provider/LevelProvider.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/data/library/LevelLibItems.h"
#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"

namespace tallowby::game {
namespace {

// A null item matches neither cast and gives no bundles, so unloading before anything has loaded
// does nothing.
PreloadingBundlesHelper::Bundles BundlesOf(const IM3LevelLibItem* libItem) {
    if (const auto* timeLevel = dynamic_cast<const LevelTimeLibItem*>(libItem))
        return PreloadingBundlesHelper::GetBundlesForTimeLevel(*timeLevel);
    if (const auto* level = dynamic_cast<const LevelLibItem*>(libItem); level && level->IsPvp())
        return PreloadingBundlesHelper::GetBundlesForPvpLevel();
    return {};
}

} // namespace

Task<LevelProvider::LevelPtr> LevelProvider::GetLevel(LibPtr<IM3LevelLibItem> libItem, CancellationToken token) {
    if (!libItem)
        throw std::invalid_argument("libItem is null!");
    // Null was refused above, so the empty cache, whose item is null, can never match here.
    if (libItem == _cachedLevelLibItem)
        co_return _cachedLevel;

    // Has to be read before try_emplace, which adds the entry.
    const bool isFirstCaller = !_loadingJobsByLibItem.contains(libItem);
    const JobPtr job = _loadingJobsByLibItem.try_emplace(libItem, std::make_shared<LevelLoadingJob>()).first->second;
    ++job->useCount;
    // Leaves the job on every way out: a result, a failure or a cancellation.
    const ScopeGuard leave([&] { LeaveJob(libItem, job); });
    if (isFirstCaller) {
        // Started before the bundles are awaited, so the level file and the bundles load side by
        // side.
        job->loading = LoadLevelAsync(libItem, job);
        co_await PreloadContent(libItem, token);
    }
    // Watches the shared load instead of awaiting it, so that this caller's token ends only this
    // wait. Result then rethrows a failure of the load.
    co_await WaitUntil([job] { return job->loading.IsDone(); }, token);
    job->loading.Result();
    co_return job->loadedLevel;
}

Task<> LevelProvider::PreloadContent(LibPtr<IM3LevelLibItem> libItem, CancellationToken token) {
    const auto bundles = BundlesOf(libItem.get());
    if (!PreloadingBundlesHelper::HasBundles(bundles)) {
        PreloadingBundlesHelper::Preload(bundles, true);
        co_return;
    }
    for (const auto& bundle : bundles)
        co_await GameAssetsController::Instance().GetAssetFactoryAsync(bundle, false, token);
}

Task<> LevelProvider::UnloadContent(CancellationToken token) {
    for (const auto& bundle : BundlesOf(_cachedLevelLibItem.get())) {
        GameAssetsController& assets = GameAssetsController::Instance();
        // Bundles that were never requested are skipped, since fetching the factory would open
        // them just to close them.
        if (assets.HasBundleRequested(bundle))
            assets.DestroyAssetFactory(co_await assets.GetAssetFactoryAsync(bundle, false, token));
    }
}

void LevelProvider::Dispose() {
    for (const auto& [libItem, job] : std::exchange(_loadingJobsByLibItem, {}))
        job->cancellation.Cancel();
    _cachedLevelLibItem = nullptr;
    _cachedLevel = nullptr;
}

Task<> LevelProvider::LoadLevelAsync(LibPtr<IM3LevelLibItem> libItem, JobPtr job) {
    const auto* mainLevel = dynamic_cast<const LevelLibItem*>(libItem.get());
    const int order = mainLevel ? mainLevel->order : LevelImporterFactory::NO_ORDER;
    try {
        job->loadedLevel = co_await _importerFactory.LoadLevelAsync(libItem->file, order, job->cancellation.Token());
    } catch (const LevelFileError& error) {
        throw std::runtime_error(fmt::format("failed to get level id={}, errorMsg: {}", libItem->id, error.what()));
    }
    _cachedLevelLibItem = libItem;
    _cachedLevel = job->loadedLevel;
}

void LevelProvider::LeaveJob(const LibPtr<IM3LevelLibItem>& libItem, const JobPtr& job) {
    // A job that has ended goes at once, so that the next request after a failure loads again.
    if (--job->useCount > 0 && !job->loading.IsDone())
        return;
    // After Dispose a newer job may stand under the same item, and only this job's own entry may
    // be removed. With two callers, the first to leave a running load takes the count from 2 to 1
    // and stops above; the second reaches this point and cancels.
    if (const auto found = _loadingJobsByLibItem.find(libItem);
        found != _loadingJobsByLibItem.end() && found->second == job)
        _loadingJobsByLibItem.erase(found);
    job->cancellation.Cancel();
}

} // namespace tallowby::game

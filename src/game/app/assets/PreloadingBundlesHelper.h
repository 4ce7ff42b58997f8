#pragma once

#include <string>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "platform/core/Singleton.h"
#include "services/assets/WebAssetBundleLoadingGroup.h"

namespace tallowby::game {

/// Knows which bundles each kind of content needs, and downloads the missing ones in the background.
class PreloadingBundlesHelper final : public Singleton<PreloadingBundlesHelper> {
public:
    using Bundles = std::vector<assets::BundleItemPtr>;

    /// How often a display of the download is refreshed.
    static constexpr int PROGRESS_REFRESH_MS = 250;

    /// The game's asset controller must outlive it.
    PreloadingBundlesHelper();
    ~PreloadingBundlesHelper();

    /// The one group in which all content is downloaded.
    static assets::WebAssetBundleLoadingGroup& ContentGroup() { return *Instance()._contentGroup; }
    /// The group's progress, as in "6.2mb / 12.3mb".
    static std::string ProgressText();
    static std::string GetMbText(float sizeInMb);

    static Bundles GetBundlesForLocation(const LocationLibItem& location);
    static Bundles GetBundlesForPvpLevel();
    static Bundles GetBundlesForTimeLevel(const LevelTimeLibItem& level);
    static Bundles GetBundlesForMetaLevel();

    /// Whether all are on the device, and none is being downloaded.
    static bool HasBundles(const Bundles& bundles);
    static bool HasBundlesForLocation(const LocationLibItem& location) {
        return HasBundles(GetBundlesForLocation(location));
    }
    static bool HasBundlesForPvpLevel() { return HasBundles(GetBundlesForPvpLevel()); }
    static bool HasBundlesForTimeLevel(const LevelTimeLibItem& level) {
        return HasBundles(GetBundlesForTimeLevel(level));
    }
    static bool HasBundlesForMetaLevel() { return HasBundles(GetBundlesForMetaLevel()); }

    // Each queues what is missing and tells whether anything was. A level's bundles are also opened on arrival.
    static bool Preload(const Bundles& bundles, bool autoLoad);
    static bool PreloadIsland(const LocationLibItem& location) {
        return Preload(GetBundlesForLocation(location), false);
    }
    static bool PreloadPvpLevel() { return Preload(GetBundlesForPvpLevel(), true); }
    static bool PreloadTimeLevel(const LevelTimeLibItem& level) { return Preload(GetBundlesForTimeLevel(level), true); }
    static bool PreloadMetaLevel() { return Preload(GetBundlesForMetaLevel(), true); }
    /// The islands of the current chapter and the next few.
    static bool PreloadNextChapters();

private:
    std::shared_ptr<assets::WebAssetBundleLoadingGroup> _contentGroup;
};

} // namespace tallowby::game

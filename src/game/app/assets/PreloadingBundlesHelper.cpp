/*
 * Maps levels and islands to lists of bundles, and checks or queues those lists. Everything is
 * downloaded through one content group, so any screen can show the same progress. `Preload` puts
 * what the device lacks into that group, and `HasBundles` accepts a bundle only once it has left
 * the group again.
 */
#include "game/app/assets/PreloadingBundlesHelper.h"

#include <cmath>

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/MoviesLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"

namespace tallowby::game {
namespace {

assets::BundleItemPtr Named(std::string_view name) {
    return assets::BundleLibrary::Instance().GetBundleByName(name);
}

/// The bundles of a missing row are missing too, which the asset controller reports when they are used.
PreloadingBundlesHelper::Bundles BundlesOfChapter(const QuestChapterLibItem& chapter) {
    // `Bundles(1)` is a list with one null entry, not an empty list. An empty one would pass as
    // complete, because nothing in it is missing.
    const auto location = chapter.Location();
    return location ? PreloadingBundlesHelper::GetBundlesForLocation(*location) : PreloadingBundlesHelper::Bundles(1);
}

} // namespace

PreloadingBundlesHelper::PreloadingBundlesHelper()
    : _contentGroup(std::make_shared<assets::WebAssetBundleLoadingGroup>(GameAssetsController::Instance())) {}

PreloadingBundlesHelper::~PreloadingBundlesHelper() {
    // The group is shared, so it is disposed explicitly instead of relying on this being the last
    // reference.
    _contentGroup->Dispose();
}

std::string PreloadingBundlesHelper::ProgressText() {
    const auto& group = ContentGroup();
    return GetMbText(group.Progress() * group.TotalSize()) + " / " + GetMbText(group.TotalSize());
}

std::string PreloadingBundlesHelper::GetMbText(float sizeInMb) {
    // Rounds to whole tenths first, so the rest is integer work: 6.24 becomes 62 and "6.2mb",
    // while 12.04 becomes 120 and "12mb", without a trailing zero.
    const long tenths = std::lround(sizeInMb * 10);
    return tenths % 10 == 0 ? fmt::format("{}mb", tenths / 10) : fmt::format("{}.{}mb", tenths / 10, tenths % 10);
}

PreloadingBundlesHelper::Bundles PreloadingBundlesHelper::GetBundlesForLocation(const LocationLibItem& location) {
    return {location.SceneBundle(), location.DecorsBundle(), location.PetBundle()};
}

PreloadingBundlesHelper::Bundles PreloadingBundlesHelper::GetBundlesForPvpLevel() {
    return {Named("audio/pvp_m3")};
}

PreloadingBundlesHelper::Bundles PreloadingBundlesHelper::GetBundlesForTimeLevel(const LevelTimeLibItem& level) {
    // Without a movie the first two entries are null, and the list still has four.
    const auto movie = level.Movie();
    return {movie ? movie->SceneBundle() : nullptr, movie ? movie->MovieBundle() : nullptr, Named("audio/movies"),
            Named("audio/time_m3")};
}

PreloadingBundlesHelper::Bundles PreloadingBundlesHelper::GetBundlesForMetaLevel() {
    return {Named("audio/attack_island"), Named("audio/treasure_search")};
}

bool PreloadingBundlesHelper::HasBundles(const Bundles& bundles) {
    return std::ranges::all_of(bundles, [](const assets::BundleItemPtr& bundle) {
        return GameAssetsController::Instance().HasBundle(bundle) && !ContentGroup().Contains(bundle);
    });
}

bool PreloadingBundlesHelper::Preload(const Bundles& bundles, bool autoLoad) {
    bool anyMissing = false;
    for (const assets::BundleItemPtr& bundle : bundles) {
        if (!GameAssetsController::Instance().HasBundle(bundle)) {
            ContentGroup().Add(bundle, autoLoad);
            anyMissing = true;
        }
    }
    return anyMissing;
}

bool PreloadingBundlesHelper::PreloadNextChapters() {
    const ControlClient& control = ControlLibrary::Client();
    const int first = Player::Instance().Quest().CurrentChapter()->priority;
    bool anyMissing = false;
    // Both limits apply. With a current chapter of 4, a count of 3 and a last chapter of 5, the
    // loop takes 4 and 5 and stops at 6. A gap in the order ends it too.
    for (int order = first; order - first < control.chaptersCountForReloading && order <= control.lastChapter;
         ++order) {
        const auto chapter = QuestChapterLibrary::Instance().GetItemByOrder(order);
        if (!chapter)
            break;
        // `|=` evaluates `Preload` every time. A short-circuiting `||` would stop queueing after
        // the first chapter with something missing.
        anyMissing |= Preload(BundlesOfChapter(*chapter), false);
    }
    return anyMissing;
}

} // namespace tallowby::game

/*
 * Chooses bundles by marking them and then collecting the marked ones. The marks live on the
 * bundle items themselves, which the record holds by pointer, so even a const record is changed
 * and the marks outlast the call. A selection therefore clears the old marks first, then marks the
 * built-in bundles and those of a run of chapters. Comparing two records needs no marks and goes
 * by id and checksum.
 */
#include "game/data/library/LibrariesDataUtil.h"

#include <algorithm>

#include "game/data/common/Text.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "services/assets/BundleLibrary.h"

namespace tallowby::game {
namespace {

LibrariesDataUtil::Bundles SelectBundles(const LibrariesData& data, auto matches) {
    LibrariesDataUtil::Bundles selected;
    std::ranges::copy_if(data.bundle, std::back_inserter(selected), matches);
    return selected;
}

LibrariesDataUtil::Bundles GetBundlesForChapters(const LibrariesData& data, int fromChapter, int chapterCount) {
    // Marks from an earlier selection would otherwise leak into this one.
    LibrariesDataUtil::ClearBundleMarks(data);
    LibrariesDataUtil::MarkBundles(data, fromChapter, chapterCount);
    return SelectBundles(data, [](const auto& bundle) { return bundle->isMarked; });
}

void MarkLocationBundles(const LibrariesData& data, const LocationLibItem& location) {
    LibrariesDataUtil::TryMarkBundle(data, location.sceneBundle);
    LibrariesDataUtil::TryMarkBundle(data, location.decorsBundle);
    // Pets are matched by title, not by id, and only the first match is marked.
    const auto pets = std::ranges::find_if(
        data.bundle, [&](const auto& bundle) { return EqualsIgnoringCase(bundle->title, location.PetBundleName()); });
    if (pets != data.bundle.end())
        (*pets)->isMarked = true;
}

} // namespace

LibrariesDataUtil::Bundles LibrariesDataUtil::GetBundlesForEmbedding(const LibrariesData& data, int chapterCount) {
    return GetBundlesForChapters(data, 1, chapterCount);
}

LibrariesDataUtil::Bundles LibrariesDataUtil::GetBundlesForStartOnly(const LibrariesData& data) {
    const auto chapter = FindById(data.questChapter, Player::Instance().GetData().quests.currentChapterId);
    // The priority serves as the chapter's position in the sorted list, which fits priorities that
    // run 1, 2, 3 without gaps. An unknown chapter falls back to the first.
    return GetBundlesForChapters(data, chapter ? chapter->priority : 1, 1);
}

// The comparison runs one way: a bundle that only `related` has is not reported.
LibrariesDataUtil::Bundles LibrariesDataUtil::GetDifferentBundles(const LibrariesData& from,
                                                                  const LibrariesData& related) {
    return SelectBundles(from, [&](const auto& bundle) {
        const auto other = GetBundleById(related, bundle->id);
        return !other || other->File().crc != bundle->File().crc;
    });
}

LibPtr<assets::BundleLibItem> LibrariesDataUtil::GetBundleById(const LibrariesData& data, int bundleId) {
    return FindById(data.bundle, bundleId);
}

void LibrariesDataUtil::ClearBundleMarks(const LibrariesData& data) {
    for (const auto& bundle : data.bundle)
        bundle->isMarked = false;
}

// An id that no bundle has is passed over.
void LibrariesDataUtil::TryMarkBundle(const LibrariesData& data, int bundleId) {
    if (const auto bundle = GetBundleById(data, bundleId))
        bundle->isMarked = true;
}

void LibrariesDataUtil::MarkIncludedBundles(const LibrariesData& data) {
    // The `|=` keeps a mark that was set before.
    for (const auto& bundle : data.bundle)
        bundle->isMarked |= bundle->inBuild;
}

void LibrariesDataUtil::MarkChaptersBundles(const LibrariesData& data, int fromChapter, int chapterCount) {
    // Sorts a copy, so the record keeps its own order. Chapters of equal priority stay in the
    // record's order.
    auto chapters = data.questChapter;
    std::ranges::stable_sort(chapters, {}, &QuestChapterLibItem::priority);
    // Bounded by the list's size as well, since the configured last chapter may exceed the
    // chapters present. The record's control data must not be null.
    const int lastChapter = std::min(data.control->client.lastChapter, static_cast<int>(chapters.size()));
    // From chapter 3 with a count of 2 and a last chapter of 3, only chapter 3 is marked. A start
    // below 1 marks nothing.
    for (int order = fromChapter; order >= 1 && order <= lastChapter && order - fromChapter < chapterCount; ++order)
        if (const auto location = FindById(data.location, chapters[order - 1]->location))
            MarkLocationBundles(data, *location);
}

void LibrariesDataUtil::MarkBundles(const LibrariesData& data, int fromChapter, int chapterCount) {
    MarkIncludedBundles(data);
    MarkChaptersBundles(data, fromChapter, chapterCount);
}

} // namespace tallowby::game

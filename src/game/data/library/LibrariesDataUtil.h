#pragma once

#include <vector>

#include "game/data/library/LibraryFwd.h"

namespace tallowby::game {

/// Picks the bundles that a library needs. It works on a record's own lists, so the record need not be loaded.
/// Results are in the record's order.
struct LibrariesDataUtil {
    using Bundles = std::vector<LibPtr<assets::BundleLibItem>>;

    /// Those to ship with the application: the built-in ones and those of the first chapters.
    static Bundles GetBundlesForEmbedding(const LibrariesData& data, int chapterCount);
    /// Those without which the game cannot start: the built-in ones and those of the player's chapter.
    static Bundles GetBundlesForStartOnly(const LibrariesData& data);
    /// Those of `from` that `related` lacks, or holds with another checksum.
    static Bundles GetDifferentBundles(const LibrariesData& from, const LibrariesData& related);

    static LibPtr<assets::BundleLibItem> GetBundleById(const LibrariesData& data, int bundleId);

    static void ClearBundleMarks(const LibrariesData& data);
    static void TryMarkBundle(const LibrariesData& data, int bundleId);
    static void MarkIncludedBundles(const LibrariesData& data);
    /// Chapters count from 1, and the marking ends at the last one that may be played.
    static void MarkChaptersBundles(const LibrariesData& data, int fromChapter, int chapterCount);
    static void MarkBundles(const LibrariesData& data, int fromChapter, int chapterCount);
};

} // namespace tallowby::game

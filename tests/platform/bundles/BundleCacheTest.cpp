/*
 * Checks the bundle cache against real files in a temporary folder. Tests write the files first,
 * then open the cache, which sorts out what it finds, and ask it for versions, clears and
 * downloads. As the address cannot answer, a successful download must have come from the folder,
 * and the kind of failure tells how far a request got.
 */
#include "platform/bundles/BundleCache.h"

#include <gmock/gmock.h>

#include "platform/files/Codecs.h"
#include "support/LoopTest.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

using testing::ElementsAre;

/// Nothing listens there, so a download that reaches for the network fails.
constexpr const char* NOWHERE = "https://127.0.0.1:1/ships.bundle";

class BundleCacheTest : public LoopTest {
protected:
    BundleCache& Open() {
        cache.emplace(folder.path / "cache");
        // The cache is not ready at once, so wait before asking it anything.
        while (!cache->IsReady())
            std::this_thread::yield();
        return *cache;
    }

    HttpResponse Download(const std::string& name, uint32_t crc) {
        const Task<HttpResponse> task =
            cache->DownloadAsync({.url = NOWHERE, .name = name, .version = 2, .crc = crc}, {});
        // Frames and network take turns until the task ends; the bound keeps a stuck download from
        // looping forever.
        for (int frame = 0; frame < 1000 && !task.IsDone(); ++frame) {
            RunFrames();
            http.WaitForNetwork(std::chrono::milliseconds(5));
        }
        return task.Result();
    }

    TempFolder folder;
    HttpClient http;
    // Declared last and so destroyed first, while its folder and the client still exist.
    std::optional<BundleCache> cache;
};

TEST_F(BundleCacheTest, ListsSoundVersionsInOrderAndSweepsAwayPartialFiles) {
    // Only 2 and 10 count, ordered as numbers. "010" is not how 10 is spelled, "old" is no number,
    // and the temporary is a partial file.
    for (const char* file : {"10.bundle", "2.bundle", "010.bundle", "old.bundle", "3.bundle.77.tmp"})
        folder.Write(std::filesystem::path("cache/ships") / file, "x");
    folder.Write("cache/boats/1.bundle", "x");
    BundleCache& opened = Open();

    EXPECT_THAT(opened.CachedVersions("ships"), ElementsAre(2, 10));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "cache/ships/3.bundle.77.tmp"));
    EXPECT_EQ(opened.FileOf("ships", 2), folder.path / "cache/ships/2.bundle");

    opened.ClearAllVersions("ships");
    EXPECT_THAT(opened.CachedVersions("ships"), ElementsAre());
    EXPECT_THAT(opened.CachedVersions("boats"), ElementsAre(1));
}

TEST_F(BundleCacheTest, NamesThatLeaveTheCacheAreRefused) {
    folder.Write("cache/boats/1.bundle", "x");
    Open();
    // A parent, a nested path and the cache's own folder. Clearing them must leave boats alone,
    // and downloading them fails as a data error before any connection is tried.
    for (const char* name : {"..", "a/b", ""}) {
        EXPECT_THAT(cache->CachedVersions(name), ElementsAre()) << name;
        cache->ClearAllVersions(name);
        EXPECT_EQ(Download(name, 0).result, HttpResult::DataProcessingError) << name;
    }
    EXPECT_THAT(cache->CachedVersions("boats"), ElementsAre(1)) << "a clear reached outside a bundle's folder";
}

TEST_F(BundleCacheTest, ASoundCopyNeedsNoTransferAndADamagedOneIsFetchedAgain) {
    const std::string bytes = "ships and their sails";
    folder.Write("cache/ships/2.bundle", bytes);
    Open();
    EXPECT_TRUE(Download("ships", Crc32(bytes)).IsSuccess());
    EXPECT_TRUE(Download("ships", 0).IsSuccess()) << "0 checks nothing";
    // One off the true checksum rejects the copy, and the attempt to fetch another shows as a
    // connection error.
    EXPECT_EQ(Download("ships", Crc32(bytes) + 1).result, HttpResult::ConnectionError);
}

} // namespace
} // namespace tallowby::test

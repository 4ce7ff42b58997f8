/*
 * Downloads files from the local server's hosted folder through StaticContentUtil, then checks how
 * the online watcher picks its host and how configuration and library names behave when values are
 * absent. Download failures come back as success = false with an entry in the log, so most cases
 * check both. The watcher answers asynchronously, so its tests wait for an answer before reading
 * the status.
 */
#include <gmock/gmock.h>

#include "platform/files/Files.h"
#include "services/ServerTest.h"
#include "services/server/ServerAccess.h"
#include "services/server/StaticContentUtil.h"

namespace tallowby::test {
namespace {

using configuration::ConfigurationData;
using configuration::LibraryData;
using server::StaticContentUtil;
using testing::ElementsAre;
using testing::StartsWith;

struct StaticContent : ServerTest {
    StaticContent() { folder.Write("hosted/levels/1.json", "level"); }

    // An empty file argument returns the content as text; otherwise it is written to that file.
    // With the default single attempt, one failure logs one error. The 60 is the time limit that
    // the stalled case below uses up.
    Task<server::DownloadResult> Download(const std::string& path, int attempts = 1,
                                          const std::filesystem::path& file = {}) {
        return StaticContentUtil::DownloadTextAsync(path, file, local->StaticUrl() + "/", 60, attempts);
    }
};

TEST_F(StaticContent, ArrivesAsTextOrInAFile) {
    // Three attempts are allowed, but the count of one shows that a success ends the retries.
    EXPECT_EQ(Await(Download("levels/1.json", 3)).text, "level");
    EXPECT_EQ(local->traffic.Count("levels/1.json"), 1);

    EXPECT_TRUE(Await(Download("/levels/1.json", 1, folder.path / "copy")).success);
    EXPECT_EQ(ReadFile(folder.path / "copy"), "level");

    EXPECT_FALSE(Await(Download("levels/1.json", 1, folder.path / "no/such/folder")).success);
    EXPECT_THAT(errors.Take(), ElementsAre(StartsWith("URL loading has failed: Can't write")));
}

TEST(StaticAddresses, HaveOneSlashBetweenTheBaseAndThePath) {
    // The four pairs have one, two, none or one slash at the join, and must all give the same
    // address.
    for (const std::string base : {"https://cdn/corvetta", "https://cdn/corvetta/"})
        for (const std::string path : {"locations/cove.bin", "/locations/cove.bin"})
            EXPECT_EQ(StaticContentUtil::GetFullUrl(base, path), "https://cdn/corvetta/locations/cove.bin")
                << base << " + " << path;
}

TEST_F(StaticContent, EveryFailedAttemptIsLoggedButATimeoutIsNoError) {
    // Two attempts at a missing file log two HTTP errors; the dead host and the empty path add one
    // each, which makes the four entries expected below.
    EXPECT_FALSE(Await(Download("missing", 2)).success);
    EXPECT_FALSE(
        Await(StaticContentUtil::DownloadTextAsync("a", {}, std::string("https://") + DEAD_HOST, 60, 1)).success);
    EXPECT_FALSE(Await(Download("")).success);
    const auto httpError = StartsWith("URL loading has failed due to HTTP error: ");
    EXPECT_THAT(errors.Take(), ElementsAre(httpError, httpError, StartsWith("URL loading has failed due to connection"),
                                           "invalid sub url: "));

    local->traffic.SetFault("levels/1.json", {.stallAfter = 2});
    const auto stalled = Download("levels/1.json");
    // The clock may jump only once the server has the request, so that the limit runs out during
    // the transfer and not before it.
    ASSERT_TRUE(RunUntilAsked("levels/1.json"));
    clock.Advance(60);
    EXPECT_FALSE(Await(stalled).success);
}

TEST_F(StaticContent, HostNeverLeavesItsFolder) {
    // Lies beside hosted and begins with the same letters, so comparing paths as plain text
    // prefixes would wrongly place it inside.
    const auto secret = folder.Write("hosted-secret", "secret");
    std::filesystem::create_symlink(secret, folder.path / "hosted/link");
    // In turn: a parent step, the same step percent-encoded, a link inside the folder that points
    // out of it, the file's full location, and a directory instead of a file.
    const std::vector<std::string> paths{"../hosted-secret", "%2e%2e%2fhosted-secret", "link", secret, "levels"};

    for (const std::string& path : paths)
        EXPECT_FALSE(Await(Download(path)).success) << path;
    EXPECT_EQ(errors.Take().size(), paths.size());
}

using ServerAccess = ServerTest;

TEST_F(ServerAccess, WatcherFollowsTheConfiguredServer) {
    // The watcher must come online without the certificate the fixture had set.
    system.http.trustedCertificate.clear();
    std::vector<bool> changes;
    const Subscription listening =
        system.onlineWatcher.statusChanged.Subscribe([&](bool on) { changes.push_back(on); });

    server::OpenServerAccess();
    Await(system.onlineWatcher.WaitForAnswer());
    EXPECT_TRUE(system.onlineWatcher.IsOnline());

    // Destroys the server. The watcher has to notice this by itself, hence the wait, and the list
    // then proves one event per change with no repeats.
    local.reset();
    EXPECT_TRUE(RunUntil([&] { return !system.onlineWatcher.IsOnline(); }));
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(ServerAccess, DevelopersHostWinsAndNoHostMeansOffline) {
    // The local server is still running, so an offline answer shows that this preference was used
    // instead of the configured host.
    system.preferences.SetString("DEBUG_HOST", DEAD_HOST);
    server::OpenServerAccess();
    Await(system.onlineWatcher.WaitForAnswer());
    EXPECT_FALSE(system.onlineWatcher.IsOnline());

    system.preferences.DeleteKey("DEBUG_HOST");
    EXPECT_EQ(ConfigurationData::Instance().server.GetHostUrl(), local->Host());

    // An empty address is answered at once, as offline, with no frames run in between.
    system.onlineWatcher.Watch("");
    EXPECT_TRUE(system.onlineWatcher.WaitForAnswer().IsDone());
    EXPECT_FALSE(system.onlineWatcher.IsOnline());
}

using Configuration = SystemTest;

TEST_F(Configuration, MissingResourceStopsWhoeverAsks) {
    ConfigurationData::Replace(std::nullopt);
    EXPECT_THAT(ConfigurationData::Instance,
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::StartsWith("Can't load game configuration asset: the shipped "),
                                   testing::HasSubstr("GameConfiguration.json is missing or unreadable"))));
}

TEST_F(Configuration, ProductionLibraryHasTwoNames) {
    // The empty string and "production" name the same library. An absent value is different: it is
    // shown as "null", and comparing it throws.
    EXPECT_TRUE(LibraryData::AreLibversEqual("production", ""));
    EXPECT_FALSE(LibraryData::IsProductionLibver("try"));
    EXPECT_EQ(LibraryData::GetLibverForShow(""), "production");
    EXPECT_EQ(LibraryData::GetLibverForShow(std::nullopt), "null");
    EXPECT_THROW(LibraryData::AreLibversEqual("", std::nullopt), std::invalid_argument);
}

} // namespace
} // namespace tallowby::test

/*
 * Checks which library the game ends up with after a start: the main one, a variant from an A/B
 * test, or a developer's own. A test hosts variants on the local server, edits the init answer and
 * restarts the game, then reads the library info, the bundles checked or deleted, the dialogs and
 * the errors. The init answer is kept between restarts, so later steps build on earlier ones.
 * Answers to dialogs have to be queued before the restart that asks for them.
 */
#include "game/data/GameDataTest.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/server/HackLibTask.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LibrarySwitchTest : public GameDataTest {
protected:
    LibrarySwitchTest() { StartServer(); }

    /// Hosts a library that differs from the main one in its version and in bundle 11.
    void Host(const std::string& version, const Json& patch = Json::object()) {
        Json variant = library;
        variant["version"] = version;
        variant["bundle"][1]["file"]["crc"] = "cd";
        // A merge patch joins objects key by key but replaces arrays whole, so a patch with a
        // "bank" array leaves none of the original entries.
        variant.merge_patch(patch);
        folder.Write("hosted/library/" + version, variant.dump());
        init["libraries"][version] = "library/" + version;
    }

    /// Test 2 fits nobody, 3 has no variant to give, and 7 gives `version` to players below level 3.
    void RunTests(const std::string& version) {
        // The condition is used as exitTargeting, so it names who leaves: levels 3 to 999 are out,
        // and a player at level 1 or 2 can be in the test.
        const Json stay = Json::parse(R"([{"data": {"level": {"min": 3, "max": 999}}}])");
        const Json variants = Json::array({{{"name", "B"}, {"version", version}}});
        init["abTesting"] = {{{"id", 2}, {"available", true}, {"library", variants}},
                             {{"id", 3}, {"available", true}, {"library", Json::array()}, {"exitTargeting", stay}},
                             {{"id", 7}, {"available", true}, {"library", variants}, {"exitTargeting", stay}}};
    }

    void Restart() {
        // The edited answer reaches the server folder here, so changes to init or calls to Host
        // have no effect on the game until the next restart. Clearing the shown dialogs lets a
        // test compare those of one start alone.
        server->dataFolder.Write("init.json", init.dump());
        hosts.shown.clear();
        Start();
    }

    Json init = Json::object();
};

TEST_F(LibrarySwitchTest, APlayerEntersFollowsAndLeavesATest) {
    Host("b1");
    RunTests("b1");
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "b1: ab | server ✓");
    EXPECT_EQ(Record().abTestData, (AbTestData{7, "b1", "B", "B"}));
    EXPECT_THAT(hosts.checkedBundles, ElementsAre(7, 11, 12, 13));
    EXPECT_THAT(hosts.deletedBundles, ElementsAre(11));

    // With nothing changed the variant comes from the cache, and the request counts stay at 1:
    // neither the download nor the entry into the test is repeated.
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "b1: ab | cache ✓");
    EXPECT_EQ(server->traffic.Count("library/b1"), 1);
    EXPECT_EQ(server->traffic.Count("ab.startV3"), 1);

    Host("b2");
    // The test keeps its id 7 and gets another version, so a player already in it moves on to b2.
    RunTests("b2");
    Restart();
    EXPECT_EQ(Record().abTestData.libver, "b2");

    // Level 3 meets the exit condition, which brings back the main library and resets the stored
    // test data to its defaults.
    Record().level.currentLevelOrder = 3;
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "production: main | server ✓");
    EXPECT_EQ(Record().abTestData, AbTestData());
}

TEST_F(LibrarySwitchTest, AFailedDownloadOffersRetryAndThenFallsBackToTheMainLibrary) {
    Host("b1");
    RunTests("b1");
    server->traffic.SetFault("library/b1", {.status = 500});
    // The first answer retries and the second gives up, hence two dialogs and two errors for one
    // start.
    hosts.answers = {true, false};
    Restart();
    EXPECT_THAT(hosts.shown, ElementsAre("Retry|Later", "Retry|Later"));
    EXPECT_EQ(errors.Take().size(), 2);
    EXPECT_EQ(hosts.libraryInfo, "production: main | embed ✓");
}

TEST_F(LibrarySwitchTest, ALibraryWhoseBundlesCannotBeFetchedIsCleanedUpAfter) {
    Host("b1");
    RunTests("b1");
    // One failed check and a refusal to retry are enough to abandon b1. Bundle 11 is the one whose
    // crc differs from the main library's, so it alone is cleaned up.
    hosts.failingBundleChecks = 1;
    hosts.answers = {false};
    Restart();
    EXPECT_THAT(hosts.deletedBundles, ElementsAre(11));
    EXPECT_EQ(GameLibraryController::Instance().CurrentUrl(), MAIN_URL);
}

TEST_F(LibrarySwitchTest, ABrokenLibraryIsPassedOverWithoutADialog) {
    // Each patch breaks the library in one way and is paired with a fragment of an error that must
    // be among those logged.
    const std::pair<const char*, const char*> faults[]{
        {R"({"bank": 5})", "failed to parse libraries data from text: bank"},
        {R"({"checksum": "c", "decor": []})", "downloaded lib data is not valid! version: b1, checksum: c."},
        {R"({"bank": [{"drop": [{"id": 2}]}]})", "unknown drop type: 2"},
        {R"({"bundle": [{"file": {"binary": "b", "crc": "xyz"}}]})", "downloaded lib data is not valid!"},
        {R"({"control": {"client": {"initialDrops": [{"id": 9}]}}})", "unknown drop type: 9"},
        {R"({"level": [{"id": 1, "order": -1, "file": "1.json"}]})", "invalid level order: -1"},
    };
    RunTests("b1");
    for (const auto& [patch, message] : faults) {
        // The same version is hosted again each time, so the new broken text replaces the previous
        // one on the server.
        Host("b1", Json::parse(patch));
        Restart();
        EXPECT_THAT(errors.Take(), Contains(HasSubstr(message)));
        EXPECT_EQ(GameLibraryController::Instance().CurrentUrl(), MAIN_URL);
    }
    EXPECT_THAT(hosts.deletedBundles, IsEmpty());
}

TEST_F(LibrarySwitchTest, ADevelopersLibraryWinsOverTestsUntilItIsRemoved) {
    Host("try");
    Host("b1");
    RunTests("b1");
    Restart();
    // The stored task is used up by the next start, which removes its key, yet the start after
    // that still runs the developer's library, now from the cache.
    HackLibTask{.hackLibver = "try"}.Store();
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "try: hack | server ✓");
    EXPECT_FALSE(preferences->HasKey("HACK_LIB_TASK"));
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "try: hack | cache ✓");

    // Test 7 would still suit this player, so it has to go from the answer for the removal to lead
    // back to the main library.
    init.erase("abTesting");
    HackLibTask{HackLibTask::ModeType::RemoveHack}.Store();
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "production: main | server ✓");
}

TEST_F(LibrarySwitchTest, AnOldApplicationKeepsItsLibrary) {
    Host("b1");
    RunTests("b1");
    // With the soft version present, no dialog appears even though the other setting names 9.9.
    // The next step drops the soft version, and the dialog comes.
    init["initControl"] = {{"softLibraryUpdateVersionV2", "1.10.0"}, {"libraryUpdateVersionV2", "9.9"}};
    Restart();
    EXPECT_THAT(hosts.shown, IsEmpty());

    init["initControl"] = {{"libraryUpdateVersionV2", "1.4.58"}};
    // The two answers serve two starts: "Later" in the restart below, "Update" in the boot after
    // it.
    hosts.answers = {false, true};
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "production: main | cache ?");

    // The boot is begun without waiting for its end, since it must still be unfinished once the
    // market has opened. The shown list isn't cleared in between, so it holds the dialogs of both
    // starts.
    const Task<> loading = BeginBoot();
    ASSERT_TRUE(RunUntil([&] { return hosts.shown.size() == 3; }));
    EXPECT_THAT(hosts.shown, ElementsAre("Update|Later", "Update|Later", "market"));
    EXPECT_FALSE(loading.IsDone());
}

TEST_F(LibrarySwitchTest, TheCurrentLibrarysBundlesAreNeverGivenUp) {
    hosts.failingBundleChecks = 2;
    // The first answer opens a support mail, after which the dialog returns; the second retries.
    // There is no choice to go on without the bundles.
    hosts.answers = {false, true};
    Restart();
    EXPECT_THAT(hosts.shown, ElementsAre("Retry|Support", "mail Help", "Retry|Support"));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("# current lib bundles check and update failed!")));

    InternetChecker::ToggleDebugInternetConnection();
    hosts.failingBundleChecks = 2;
    hosts.answers = {true, true};
    Restart();
    // The switch is flipped back as soon as the start is over, so that the lost connection applies
    // to that start alone.
    InternetChecker::ToggleDebugInternetConnection();
    EXPECT_THAT(hosts.shown, ElementsAre("no internet", "no internet"));
}

TEST_F(LibrarySwitchTest, AnAnswerThatListsNoLibrariesKeepsTheCurrentOne) {
    const Json game{{"apiUrl", server->Host()}, {"authvars", {{"platformId", "me"}}}};
    // The answer is well formed and names a player but has no libraries, so the game stays on the
    // embedded one and still checks its bundles.
    server->traffic.SetFault("initV3", {.body = Json{{"response", {{"game", game}}}}.dump()});
    server->traffic.SetFault("sync.setData", {.body = "{}"});
    Restart();
    EXPECT_EQ(hosts.libraryInfo, "production: main | embed ?");
    EXPECT_THAT(hosts.checkedBundles, ElementsAre(7, 11, 12, 13));
}

} // namespace

} // namespace tallowby::test

#include <gmock/gmock.h>

#include "game/level/provider/LevelProvider.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/Level.h"
#include "match3/rules/turn/TurnLevelMech.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using namespace std::string_literals;
using testing::HasSubstr;

constexpr const char* FILE_NAME = "level/a/b.json";

class LevelFiles : public LevelJourney {
protected:
    void SetUp() override {
        // The 77 turns mark this file, so a Load that gives "77" got the hosted level and not
        // another one.
        hosted.Write(FILE_NAME, match3::TestLevel::Plain(6, 6).Turns(77).Text());
        ASSERT_TRUE(LaunchIntoFirstLevel());
    }

    static LibPtr<LevelLibItem> Item(std::string file = FILE_NAME, int order = 7000) {
        const auto item = std::make_shared<LevelLibItem>();
        item->id = 5;
        item->order = order;
        item->file = std::move(file);
        return item;
    }

    /// The level's turn count, or what went wrong.
    std::string Load(const LibPtr<LevelLibItem>& item) {
        // Result() rethrows a failed load's error, so the catch below returns its message.
        const auto loading = LevelProvider::Instance().GetLevel(item);
        if (!RunUntil([&] { return loading.IsDone(); }))
            return "no end";
        try {
            return std::to_string(loading.Result()->GetMech<match3::TurnLevelMech>().turnCount);
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    // Declared before the server, whose initializer reads its path.
    TempFolder hosted;
    TestServer server{hosted.path};
    const std::filesystem::path cachedFile = dataFolder.path / "Levels" / FILE_NAME;
};

TEST_F(LevelFiles, CallersShareOneDownloadWhichThenServesWithoutTheHost) {
    CancellationSource impatient;
    const auto item = Item();
    // Asked for first, so that its cancellation would show if it ended the loading that the other
    // two wait for.
    const auto cancelled = LevelProvider::Instance().GetLevel(item, impatient.Token());
    const auto first = LevelProvider::Instance().GetLevel(item);
    const auto second = LevelProvider::Instance().GetLevel(item);
    impatient.Cancel();
    ASSERT_TRUE(RunUntil([&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_THROW(cancelled.Result(), CancelledError);
    EXPECT_EQ(first.Result(), second.Result());
    // No frame runs between the call and the check, so the answer must be ready at once.
    EXPECT_TRUE(LevelProvider::Instance().GetLevel(item).IsDone());
    EXPECT_TRUE(std::filesystem::exists(cachedFile));

    EXPECT_EQ(Load(Item()), "77");
    EXPECT_EQ(server.traffic.Count(FILE_NAME), 1);
}

TEST_F(LevelFiles, NoFailureIsFinal) {
    const auto item = Item();
    server.traffic.SetFault(FILE_NAME, {.silent = true});
    EXPECT_EQ(Load(item),
              "failed to get level id=5, errorMsg: Failed to load json for file=level/a/b.json, order=7000");

    server.traffic.ClearFaults();
    server.traffic.SetFault(FILE_NAME, {.body = "<html>Sign in</html>"});
    EXPECT_THAT(Load(item), HasSubstr("failed to get level id=5, errorMsg: level/a/b.json: "));
    EXPECT_FALSE(std::filesystem::exists(cachedFile));
    EXPECT_THAT(errors.Take(), testing::Contains(HasSubstr("FAULT JSON: <html>")));

    server.traffic.ClearFaults();
    // With the faults cleared, only this cut-off copy can make the next load fail; the load after
    // it gives 77, so the bad copy does not block a retry.
    dataFolder.Write(cachedFile, "{\"cut");
    EXPECT_THAT(Load(item), HasSubstr("failed to get level"));
    errors.Take();
    EXPECT_EQ(Load(item), "77");
}

TEST_F(LevelFiles, AShipWithoutLooksOnAnyPageRefusesTheLevelBeforeItIsKept) {
    const auto page = [](int shipType) {
        return nlohmann::json{{"s", nlohmann::json::array({{{"t", shipType}, {"p", 0}, {"h", 5}}})}};
    };
    // The bad ship is on the second page, so a check of the first alone would miss it; indexes 1
    // and 0 are reported as page 2, ship 1.
    const auto pages = nlohmann::json::array({page(1), page(100)});
    hosted.Write(FILE_NAME, match3::TestLevel::Plain(6, 6).Block("sea-battle", {{"pages", pages}}).Text());
    EXPECT_THAT(Load(Item()),
                HasSubstr("unsupported view ship type in seaBattle mech! Page 2, ship 1 has the type 100"));
    EXPECT_FALSE(std::filesystem::exists(cachedFile));
}

TEST_F(LevelFiles, TheIndexStandsInForAMissingFileButNotForAnUnsafeName) {
    EXPECT_EQ(Load(Item("level/gone/1.json", 1)), Load(Item("level/main/001.json")));
    // A valid level one folder above Levels, so the refusals below come from the name and not from
    // a missing or broken file.
    dataFolder.Write("secret.json", match3::TestLevel::Plain(6, 6).Text());
    for (const std::string& name : {"../secret.json"s, (dataFolder.path / "secret.json").string(), "a\\b"s, ""s})
        EXPECT_THAT(Load(Item(name, 1)), HasSubstr("Invalid level file name"));
}

} // namespace
} // namespace tallowby::test

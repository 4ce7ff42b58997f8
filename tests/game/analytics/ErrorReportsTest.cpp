/*
 * Runs a GameDebugLogger against the test server and reads what arrived from the server's
 * errors.jsonl. The reporter exists from the start of a test and takes errors before it is
 * activated, so most tests log first, then activate it and wait for the server's answers. The name
 * of the screen reaches a report through a callback that reads the fixture's string.
 */
#include <fmt/ranges.h>

#include "game/analytics/AnalyticsTest.h"
#include "game/analytics/errors/GameDebugLogger.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/QuestController.h"

namespace tallowby::game {
namespace {

using testing::ElementsAre;

// The server method that takes the reports; request counts and faults are kept under this name.
constexpr const char* SEND = "log";

class ErrorReports : public AnalyticsTest {
protected:
    ErrorReports() { GoOnline(); }
    // The tests log errors on purpose, so those still captured are taken out before the base class
    // is torn down.
    ~ErrorReports() override { errors.Take(); }

    // The second argument marks a debug build, in which nothing is sent.
    void ActivateAsInRelease(int seconds = 1) { reporter->Activate(seconds, false); }

    /// Of each error that the server has taken.
    std::vector<Json> Received(const std::string& key = "message") const {
        std::vector<Json> values;
        for (const Json& line : Recorded("errors.jsonl"))
            values.push_back(line.at("doc").at("mobile").at("error").at(key));
        return values;
    }

    std::string screen;
    // Declared after screen, so it is destroyed first and its callback cannot read a dead string.
    std::optional<GameDebugLogger> reporter{std::in_place, *requests, [this] { return screen; }};
};

TEST_F(ErrorReports, ARepeatedErrorIsSentOnceWithTheStateOfItsMoment) {
    LoadPlayer();
    player->GetData().registerStamp = 1'700'000'000'123;
    screen = "MainScreen";
    // A hundred equal errors, each in its own frame and all before activation, must still make one
    // report.
    for (int i = 0; i < 100; ++i) {
        Debug::LogError("the mast broke");
        RunFrames();
    }
    // The screen changes before activation, yet the report must name MainScreen, where the error
    // happened.
    screen = "Match3Screen";
    ActivateAsInRelease();
    AwaitAnswers(SEND);
    // At a period of one second, this leaves room for an unwanted repeat to show.
    RunSeconds(4);

    ASSERT_THAT(Received(), ElementsAre("the mast broke"));
    const Json report = Recorded("errors.jsonl")[0];
    EXPECT_EQ(report["index"], "corvetta");
    EXPECT_EQ(report["type"], "Error");
    const Json& mobile = report["doc"]["mobile"];
    const Json& error = mobile["error"];
    EXPECT_EQ(KeysOf(mobile), "iid build_type build_lib buildStamp build_asset_variant error syslog requestLog server");
    EXPECT_EQ(KeysOf(error), "build_version session_id register isOnline message elapsed_time log stack_trace "
                             "capabilities current_scene used_memory clientStamp level chapter");
    EXPECT_EQ(KeysOf(error["capabilities"]),
              "model os memory lang gpu_name gpu_api cpu_type cpu_count max_texture_size shader_level");
    EXPECT_EQ(KeysOf(mobile["server"]), "web pid method duration generation");
    EXPECT_EQ(report["doc"]["user"],
              Json({{"platform", "and"}, {"social_id", "none"}, {"uid", player->Settings().InternalId()}}));
    EXPECT_EQ(error["register"], 1'700'000'000'123);
    EXPECT_EQ(error["current_scene"], "MainScreen");
    EXPECT_EQ(error["level"], player->Level().CurrentLevelLibItem()->id);
    EXPECT_EQ(error["chapter"], player->Quest().CurrentChapter()->id);
}

TEST_F(ErrorReports, DistinctErrorsGoOutOneAPeriod) {
    for (const char* message : {"one", "two", "three"})
        Debug::LogError(message);
    ActivateAsInRelease(GameDebugLogger::DEFAULT_SYNC_TIME);
    // The first activation stands. If this one took over, the next report would come after about a
    // second and break the 39.5 quiet seconds checked below.
    ActivateAsInRelease();
    AwaitAnswers(SEND);
    for (int sent = 1; sent < 3; ++sent) {
        RunSeconds(39.5);
        EXPECT_EQ(server.traffic.Count(SEND), sent);
        AwaitAnswers(SEND, 1, 2);
    }
    EXPECT_THAT(Received(), ElementsAre("one", "two", "three"));
    EXPECT_EQ(Received("current_scene").at(0), "unknown");
}

TEST_F(ErrorReports, OnlyALeadingTagWithTextBehindItIsStripped) {
    player.reset();
    // A tag goes together with one blank behind it, so "[f]  g" leaves " g", while "[b] " has
    // nothing but a blank behind its tag and stays whole. The byte that is not UTF-8 arrives as
    // U+FFFD.
    for (const char* message : {"", "[a]", "[b] ", "[c", "[d]e", "[f]  g", "h [i] j", "bad \xff"})
        Log::Write(LogLevel::Exception, message);
    ActivateAsInRelease();
    AwaitAnswers(SEND, 7);

    EXPECT_THAT(Received(), ElementsAre("[a]", "[b] ", "[c", "e", " g", "h [i] j", "bad \uFFFD"));
    EXPECT_EQ(Recorded("errors.jsonl").at(0)["type"], "Exception");
}

TEST_F(ErrorReports, KeepOnlyTheLatestLinesAndErrors) {
    std::string expectedLog;
    for (int i = 0; i < 20; ++i) {
        Log::Info("{}", i);
        expectedLog += i > 0 ? fmt::format("{}\n", i) : "";
    }
    // The letter takes two bytes in UTF-8, so the cut to 255 shows that characters are counted,
    // not bytes.
    const auto repeated = [](int count) { return fmt::to_string(fmt::join(std::vector<std::string>(count, "ж"), "")); };
    Log::Write(LogLevel::Info, repeated(300));
    // Fifty of the 51 errors are kept, so error 0 is lost and error 1 goes first. Its log has no
    // line for error 0: errors take no place among the kept lines.
    for (int i = 0; i < 51; ++i)
        Log::Error("error {}", i);
    ActivateAsInRelease();
    AwaitAnswers(SEND);

    EXPECT_THAT(Received(), ElementsAre("error 1"));
    EXPECT_THAT(Received("log"), ElementsAre(expectedLog + repeated(255) + "\n"));
}

TEST_F(ErrorReports, ARefusedReportIsTriedAgain) {
    server.traffic.SetFault(SEND, {.status = 500, .body = ""});
    Debug::LogError("leak");
    ActivateAsInRelease();
    // Failures count as answers, so this wait ends with the refusal and the next one with the
    // retry.
    AwaitAnswers(SEND);
    server.traffic.ClearFaults();
    AwaitAnswers(SEND);
    EXPECT_THAT(Received(), ElementsAre("leak"));
}

TEST_F(ErrorReports, TheReporterMayGoWhileItsRequestIsUnderWay) {
    server.traffic.SetFault(SEND, {.silent = true});
    Log::Error("leak");
    ActivateAsInRelease();
    ASSERT_TRUE(RunUntil([&] { return server.traffic.Count(SEND) == 1; }));
    // The request is still unanswered here. Destroying the reporter cancels it, which shows as a
    // logged error, and it is not sent again.
    reporter.reset();
    server.traffic.ClearFaults();
    RunSeconds(3);

    EXPECT_EQ(server.traffic.Count(SEND), 1);
    EXPECT_THAT(errors.Take(), ElementsAre("leak", testing::HasSubstr("Request cancelled")));
}

TEST_F(ErrorReports, NeitherADebugBuildNorASecondReporterSends) {
    // Built while the fixture's reporter exists, so it stays mute although it is activated as in a
    // release.
    GameDebugLogger second(*requests, [] { return ""; });
    second.Activate(1, false);
    reporter->Activate(1, true);
    Debug::LogError("leak");
    RunSeconds(3);
    EXPECT_EQ(server.traffic.Count(SEND), 0);
}

} // namespace
} // namespace tallowby::game

/*
 * Follows events from AnalyticsService::LogEvent through the queue to the test server, and through
 * the file that keeps unsent events between runs. While online, the service sends up to five
 * events in a request and puts a refused batch back behind newer events; a save writes both the
 * queue and the batch in flight. Most tests tell events apart by their step number and compare the
 * order in which the server took them.
 */
#include "game/analytics/AnalyticsService.h"
#include "game/analytics/AnalyticsTest.h"
#include "game/analytics/PendingLogFile.h"
#include "game/analytics/events/AppEvents.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/QuestController.h"

namespace tallowby::game {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

constexpr const char* SEND = "stat.send";

class Statistics : public AnalyticsTest {
protected:
    // Both ends are included. LogEvent is static and reaches whatever service exists; with none,
    // the events are lost.
    static void LogSteps(int first, int last) {
        for (int step = first; step <= last; ++step)
            AnalyticsService::LogEvent(TutorialEvent(TutorialEvent::TutorialStatus::Start, step));
    }

    /// Of each event that the server has taken.
    std::vector<Json> Received(const std::string& key = "step") const {
        // An event without the key yields null, so there is still one entry for each event.
        std::vector<Json> values;
        for (const Json& line : Recorded("statistics.jsonl"))
            values.push_back(line.at("event").at("data").value(key, Json()));
        return values;
    }

    // Holds the first request open: the server counts it but does not answer, and the 500 arrives
    // once the faults are cleared. The test must not have sent anything before, as the wait is for
    // a count of exactly 1.
    void AwaitHeldBatch() {
        server.traffic.SetFault(SEND, {.silent = true, .status = 500, .body = ""});
        ASSERT_TRUE(RunUntil([&] { return server.traffic.Count(SEND) == 1; }));
    }

    // Belongs after AwaitHeldBatch. It returns once the refusal has been handled, so the batch is
    // back in the queue.
    void RefuseHeldBatch() {
        server.traffic.ClearFaults();
        AwaitIdle();
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("HTTP status 500")));
    }

    // Destroying the service saves nothing, so the new one starts from what the file last held.
    void Restart() {
        service.reset();
        service.emplace();
    }

    std::optional<AnalyticsService> service{std::in_place};
};

TEST_F(Statistics, GoOutInBatchesOfFiveOnceOnline) {
    LogSteps(1, 7);
    RunSeconds(5);
    EXPECT_EQ(server.traffic.Count(SEND), 0);

    GoOnline();
    AwaitAnswers(SEND);
    EXPECT_THAT(Received(), ElementsAre(1, 2, 3, 4, 5));
    // The second batch must stay back for these 1.8 seconds and then be answered within another
    // 1.5.
    RunSeconds(1.8);
    EXPECT_EQ(server.traffic.Count(SEND), 1);
    AwaitAnswers(SEND, 1, 1.5);
    EXPECT_THAT(Received(), ElementsAre(1, 2, 3, 4, 5, 6, 7));

    const Json record = Recorded("statistics.jsonl").at(0)["event"];
    EXPECT_EQ(KeysOf(record), "table data");
    EXPECT_EQ(record["table"], "tutorial");
    EXPECT_EQ(KeysOf(record["data"]), KeysOf(TutorialEvent({}, 1).Context()));
    // The 65 common keys are 35 of the device and 30 of the player; the event adds table, type,
    // status and step.
    EXPECT_EQ(record["data"].size(), 65 + 4);
}

TEST_F(Statistics, ARefusedBatchGoesBehindNewerEvents) {
    GoOnline();
    LogSteps(1, 5);
    AwaitHeldBatch();
    LogSteps(6, 8);
    RefuseHeldBatch();

    // The queue is now 6, 7, 8, 1, 2, 3, 4, 5 and takes two requests, one of five events and one
    // of three.
    AwaitAnswers(SEND, 2);
    EXPECT_THAT(Received(), ElementsAre(6, 7, 8, 1, 2, 3, 4, 5));
}

TEST_F(Statistics, OfflineEventsSurviveAQuitAndACrash) {
    // The name contains the file's record separator and a byte that is not UTF-8; neither may
    // damage the saved records.
    fakeDevice->facts.name = "odd {,} name \xff";
    LogSteps(1, 2);
    service->SavePendingEvents();
    // Each restart is as after a crash, with no chance to save.
    Restart();
    // Reading the file does not empty it, so a second crash in a row loses nothing.
    Restart();
    GoOnline();
    AwaitAnswers(SEND);
    EXPECT_THAT(Received(), ElementsAre(1, 2));
    EXPECT_EQ(Received("device_name").at(0), "odd {,} name \uFFFD");

    // Until a save says that they went, they go again after a crash: twice is better than never.
    Restart();
    AwaitAnswers(SEND);
    EXPECT_THAT(Received(), ElementsAre(1, 2, 1, 2));
    service->SavePendingEvents();
    Restart();
    RunSeconds(5);
    EXPECT_THAT(Received(), ElementsAre(1, 2, 1, 2));
}

TEST_F(Statistics, ASaveKeepsTheBatchInFlightWithoutDoublingIt) {
    GoOnline();
    LogSteps(1, 2);
    AwaitHeldBatch();
    LogSteps(3, 3);
    service->SavePendingEvents();

    std::vector<Json> saved;
    for (const std::string& record : PendingLogFile().Read())
        saved.push_back(Json::parse(record)["data"]["step"]);
    // The queue is written first and the batch in flight behind it, the same order that a refusal
    // leads to.
    EXPECT_THAT(saved, ElementsAre(3, 1, 2));

    RefuseHeldBatch();
    AwaitAnswers(SEND);
    // Gives a second copy of the events time to show up.
    RunSeconds(5);
    EXPECT_THAT(Received(), ElementsAre(3, 1, 2));
}

TEST_F(Statistics, TheFileKeepsItsRecordsUntilTheNextSave) {
    const auto fileText = [&] {
        std::ifstream file(dataFolder.path / PendingLogFile::FILE_NAME, std::ios::binary);
        return (std::ostringstream() << file.rdbuf()).str();
    };
    const PendingLogFile file;
    file.Save({R"({"step":1})", R"({"name":"a {,} b"})"});
    const std::string saved = fileText();
    EXPECT_EQ(saved, R"({"step":1}{,}{"name":"a {\u002c} b"})");

    for (int read = 0; read < 2; ++read) {
        EXPECT_THAT(file.Read(), ElementsAre(R"({"step":1})", R"({"name":"a {\u002c} b"})"));
        EXPECT_EQ(fileText(), saved);
    }
    file.Save({});
    EXPECT_EQ(fileText(), "");
    EXPECT_THAT(file.Read(), ElementsAre());
}

TEST_F(Statistics, DamagedSavedRecordsAreDropped) {
    using namespace std::string_literals;
    // Six records, of which the first and the fifth are whole. The other four are an empty one, an
    // array, an object followed by a null byte and a letter, and one cut short. The s suffix keeps
    // what follows the null byte in the string.
    dataFolder.Write(PendingLogFile::FILE_NAME,
                     R"({"data":{"step":1}}{,}{,}[1]{,})" + "{}\0x"s + R"({,}{"data":{"step":2}}{,}{"data":{"st)");
    Restart();
    EXPECT_THAT(errors.Take(), ElementsAre(EndsWith("SendPreviousPendingLogs empty logs exist. Count: 4")));

    GoOnline();
    AwaitAnswers(SEND);
    EXPECT_THAT(Received(), ElementsAre(1, 2));
}

TEST_F(Statistics, FailuresAreOnlyLogged) {
    // A directory in the file's place makes both reading and writing fail.
    std::filesystem::create_directory(dataFolder.path / PendingLogFile::FILE_NAME);
    Restart();
    service->SavePendingEvents();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("loading data exception"), HasSubstr("saving data exception")));

    GoOnline();
    requests->Dispose();
    LogSteps(1, 1);
    RunSeconds(7);
    EXPECT_THAT(errors.Take(), ElementsAre(EndsWith("on log sending: RequestController was disposed")));
}

TEST_F(Statistics, LivesAndQuestsReportThemselvesOnceThereIsAService) {
    service.reset();
    LoadPlayer();
    // There is no service at this point, so this step must be missing from what the server
    // receives.
    LogSteps(1, 1);
    service.emplace();

    player->Lives().ChangeData(-1);
    const auto quest = player->Quest().ActiveQuests().at(0);
    player->Quest().AddCompletedQuest(quest);
    GoOnline();
    AwaitAnswers(SEND);

    EXPECT_THAT(Received("place"), ElementsAre("lives_spent", "quest_complete"));
    EXPECT_EQ(Received("life_update").at(0), -1);
    EXPECT_EQ(Received("soft_update").at(1),
              quest->Drop().GetMoneyDropByCurrencyType(CurrencyType::Coin) - quest->Price().Currency().Count());
}

} // namespace
} // namespace tallowby::game

/*
 * Feeds good and damaged level files to the importers and checks how each fault is reported. Most
 * cases take a small plain level, change one value by JSON pointer and compare the resulting code
 * or text. Faults surface at three stages: the importer throws on a file it cannot read, importing
 * or loading the level throws on data that makes no sense, and Load returns a code for a level
 * that is sound but unplayable. The last test covers the painter, which fills the open cells by
 * seed.
 */
#include <set>

#include "match3/core/board/BoardLevelMech.h"
#include "match3/core/level/LevelImporterFactory.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;

class LevelImport : public RoundTest {
protected:
    /// A good file with one value replaced. Its blocks are board, generator, goal, simple-tile and turn.
    static std::string FileWith(const std::string& pointer, Json value) {
        Json file = Json::parse(TestLevel::Plain(4, 4).Text());
        file[Json::json_pointer(pointer)] = std::move(value);
        return file.dump();
    }

    // A path that does not exist yet is created by the JSON library, so a block the plain level
    // lacks can be added with a single field. Setting only /tiles/0/p in "boost-tile" gives one
    // tile without a type, which is read as type 0; setting only /tiles/0/t gives one without a
    // place, which falls on the occupied cell 0.
    static TestLevel LevelWith(const std::string& block, const std::string& pointer, Json value) {
        TestLevel source = TestLevel::Plain(4, 4);
        source.blocks[block][Json::json_pointer(pointer)] = std::move(value);
        return source;
    }
};

TEST_F(LevelImport, BrokenFilesGiveTheirCodeAndMessage) {
    // A block's data is JSON text inside a string, hence the raw strings. Leaving out colCount
    // makes it 0, which is reported as 4x0.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"", 1, "Source JSON is null or empty!"},
        {"[1", 2, "Source JSON is invalid!"},
        {"null", 2, "Source JSON is invalid!"},
        {FileWith("/blocks", 5), 2, "Source JSON is invalid!"},
        {"{}", 3, "Invalid buildVer!"},
        {FileWith("/blocks/0/reqVer", 4), 4, "CoreVersion 4+ required for mech: board!"},
        {FileWith("/blocks/2/reqVer", 2), 5, "Version 2+ required for mech: goal!"},
        {FileWith("/project", "x"), 7, "M3 Error! [JsonLevelImporter] Wrong project (got:x, need:corvetta)!"},
        {FileWith("/blocks/4/id", "MECH:turn"), 0, "Can't create importer for block: MECH:turn, for version: 1"},
        {FileWith("/blocks/4", nullptr), 0, "Can't create importer for block: , for version: 0"},
        {FileWith("/blocks/0/data", R"({"rowCount":4})"), 0, "invalid board size: 4x0!"},
        {FileWith("/blocks/0/data", R"({"rowCount":257,"colCount":4})"), 0, "invalid board size"},
    };
    for (const auto& [text, code, message] : cases) {
        // Clears what the case before left behind, so that each one reports its own error.
        M3Exception::ForgetFirstError();
        try {
            JsonLevelImporter importer(text);
            ADD_FAILURE() << "no error for: " << message;
        } catch (const M3Exception& error) {
            EXPECT_EQ(error.Code(), code) << message;
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
    // In turn: a null, the text null, text cut short, a wrong type, and a number too large for the
    // count.
    for (const Json& data : {Json(), Json("null"), Json("{"), Json(R"({"count":"x"})"), Json(R"({"count":1e12})")})
        EXPECT_THAT(ErrorOf([&] { JsonLevelImporter(FileWith("/blocks/4/data", data)); }), HasSubstr("Invalid JSON"));
    EXPECT_THAT(ErrorOf([] { JsonLevelImporter(FileWith("/blocks/4/id", "painter")); }),
                HasSubstr("missing block: turn"));
}

// The data says 4x4 each time. An area of 4x4 therefore means that the size was read from it, and
// 9x11 that the fixed size was used instead.
TEST_F(LevelImport, TheBoardsVersionDependsOnTheAgeOfTheFile) {
    const auto areaOf = [](int coreVersion, const char* id, int version) {
        Json file = Json::parse(FileWith("/buildCoreVer", coreVersion));
        file["blocks"][0].update({{"id", id}, {"reqVer", version}});
        return JsonLevelImporter(file.dump()).BoardArea().ToString();
    };
    EXPECT_EQ(areaOf(3, "board", 1), "(0,0;9x11)");
    EXPECT_EQ(areaOf(0, "board", 1), "(0,0;4x4)");
    EXPECT_EQ(areaOf(0, "board", 20), "(0,0;9x11)");
    EXPECT_EQ(areaOf(0, "board", 23), "(0,0;4x4)");
    EXPECT_EQ(areaOf(0, "mech:board", 1), "(0,0;9x11)");
}

TEST_F(LevelImport, BadLevelDataStopsTheLoad) {
    const Json redGoal = {{"smi", 40}, {"c", 1}, {"si", 1}};
    // Cells are numbered along the rows, so on a 4x4 board 15 is the last and 16 would be (4,0).
    // Mech ids 40 and 41 stand for simple and boost tiles. Json(5, redGoal) is an array of five
    // copies.
    const std::pair<TestLevel, std::string> cases[] = {
        {LevelWith("board", "/cells/0", 16), "cell (4,0) is outside the board!"},
        {LevelWith("simple-tile", "/tiles/0/p", -1), "outside the board!"},
        {LevelWith("simple-tile", "/tiles/0/p", 1), "it is occupied!"},
        {LevelWith("simple-tile", "/tiles/0/c", 6), "unknown tile color: 6"},
        {LevelWith("boost-tile", "/tiles/0/p", 0), "unknown boost tile type: 0"},
        {LevelWith("boost-tile", "/tiles/0/t", 1), "it is occupied!"},
        {LevelWith("generator", "/colors/0", 0), "unknown tile color: 0"},
        {LevelWith("generator", "/tiles/0/t", 9), "unknown tile color: 9"},
        {LevelWith("generator", "/tiles/0", {{"m", 41}, {"t", 5}}), "unknown boost tile type: 5"},
        {LevelWith("generator", "/tiles/0/m", 12), "Suitable mech is not found for id: 12"},
        {LevelWith("generator", "/usuals/poses/0", 99), "outside the board!"},
        {LevelWith("generator", "/usuals/props/d/i/0/t/m", 999), "drop item 999.0 is not among"},
        {LevelWith("generator", "/usuals/props/w", {1, 1}), "invalid data!"},
        {LevelWith("goal", "/goals/0/smi", 41), "Goal provider mech is not found!"},
        {LevelWith("goal", "/goals", Json(5, redGoal)), "Too many goals!"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT(ErrorOf([&] { Load(entry.first); }), HasSubstr(entry.second));
}

TEST_F(LevelImport, UnplayableLevelsGiveTheirLoadingCode) {
    // These levels import without an error, and Load answers with a code instead of throwing. The
    // last two differ only in size: with a time block, 10 rows by 9 are refused while 9 by 9 load.
    const std::pair<TestLevel, int> cases[] = {
        {LevelWith("goal", "/goals", nullptr), 100},
        {LevelWith("goal", "/goals/0/c", 0), 102},
        {LevelWith("generator", "/usuals/props/w", {0, 0, 0, 0, 0.000001}), 105},
        {LevelWith("generator", "/colors", Json::array()), 106},
        {TestLevel{"rrr"}, 107},
        {TestLevel::Plain(10, 9).Block("time", Json::object()), 109},
        {TestLevel::Plain(9, 9).Block("time", Json::object()), 0},
    };
    for (const auto& [source, code] : cases)
        EXPECT_EQ(Load(source), code);
    EXPECT_EQ(engine.GetLoadingResultMessageByCode(105), "error105");
    EXPECT_EQ(engine.GetLoadingResultMessageByCode(0), "OK");
}

TEST_F(LevelImport, ATurnLevelWithoutTurnsIsRefusedByName) {
    const std::tuple<int, bool, std::string> cases[] = {
        {1, false, "no error"},
        {0, false, "M3 Error! [m:turn] level '12.json' has 0 turns, and its round could never end!"},
        {-4, false, "level '12.json' has -4 turns"},
        // A time level's counter is off, whatever its count.
        {0, true, "no error"},
        {-1, true, "no error"},
    };
    for (const auto& [turns, isTimeLevel, error] : cases) {
        TestLevel source = TestLevel::Plain(4, 4).Turns(turns);
        if (isTimeLevel)
            source.Block("time", Json::object());
        // The check belongs to the import, before any load, and names the file if the importer was
        // given a name. The last expectation covers the text without one.
        EXPECT_THAT(ErrorOf([&] { Level().Import(JsonLevelImporter(source.Text(), "12.json")); }), HasSubstr(error))
            << turns << " turns";
        if (error == "no error")
            EXPECT_EQ(Load(source), 0) << turns << " turns";
    }
    EXPECT_EQ(ErrorOf([] { Level().Import(JsonLevelImporter(TestLevel::Plain(4, 4).Turns(0).Text())); }),
              "M3 Error! [m:turn] level has 0 turns, and its round could never end!");
}

TEST_F(LevelImport, TheOtherSourcesGiveAnImporterOrAnErrorText) {
    const auto fetched = [](std::optional<std::string> text) {
        std::string outcome;
        LevelImporterFactory::CreateImporterFromFileAsync(
            "7.json", [&](const std::string&, auto onDone) { onDone(text, text ? "" : "404"); },
            [&](auto importer, std::string error) { outcome = importer ? importer->GetFileName() + error : error; });
        return outcome;
    };
    EXPECT_EQ(fetched(TestLevel::Plain(4, 4).Text()), "7.json");
    EXPECT_EQ(fetched(std::nullopt), "error: 404");
    EXPECT_EQ(fetched("{}"), "error: M3 Error! [JsonLevelImporter] Invalid buildVer!");

    // Version 1 board data has the fixed 9x11 size, so cell 12 is 1 * 11 + 1, row 1 and column 1.
    // On a 4x4 board it would be (3,0).
    EXPECT_EQ(BackupLevelImporter({{{"board", std::make_shared<BoardMechBlockData>(1)}}}).CellAt(12), (GridCell{1, 1}));
    EXPECT_THAT(ErrorOf([] { BackupLevelImporter importer({}); }), HasSubstr("cant find mech block importer"));
}

using Painter = RoundTest;

TEST_F(Painter, PaintsEachSeedAlikeWithAMoveAndKeepsColorGroupsTogether) {
    TestLevel source{"r???r", "?????", "??g??", "b????"};
    // With 5 columns, marks 0, 4 and 12 are the two r tiles and the g, which are to share one
    // colour. Mark 1 is an open cell and 99 lies off the board; neither may upset the group. The b
    // is unmarked and keeps its colour.
    source.Block("painter", {{"colorGroupMarks", {0, 4, 12, 1, 99}}});
    std::set<Rows> boards;
    std::set<char> groupColors;
    for (int seed = 1; seed <= 20; ++seed) {
        ASSERT_EQ(Load(source, seed * 7919), 0);
        const Rows board = Board();
        Start(source, seed * 7919);
        // Load only paints the board; Start paints it again from the same seed and lets the round
        // begin. A match or a shuffle there would change it.
        EXPECT_EQ(Board(), board) << "nothing may match or shuffle at the start";
        EXPECT_EQ(board[0][0], board[0][4]);
        EXPECT_EQ(board[3][0], 'b');
        boards.insert(board);
        groupColors.insert(board[0][0]);
    }
    EXPECT_EQ(boards.size(), 20u);
    EXPECT_GT(groupColors.size(), 1u);
}

} // namespace
} // namespace tallowby::match3

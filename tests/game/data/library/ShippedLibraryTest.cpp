/*
 * Unzips the library file that the build made for a language, parses it into LibrariesData and
 * hands it to a controller before a test body runs. One test compares the file's JSON with the
 * JSON that the parsed data writes back. The other looks up levels, market items and quest
 * chapters through the library singletons, within the bounds that the control and market libraries
 * give.
 */
#include "game/data/GameDataTest.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/Libraries.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LibraryList.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"

namespace tallowby::test {
namespace {

using namespace game;

class ShippedLibraryTest : public LoopTest, public testing::WithParamInterface<std::string> {
protected:
    ShippedLibraryTest() { controller.SetData(data, false, "url", LibrarySource::Embed, false); }

    // Members are built in this order: data parses text, and the constructor body passes data on
    // once all three exist. A file that is missing or does not unzip throws here, before the test
    // body.
    const std::string text =
        Gunzip(ReadFile(CORVETTA_BUILD_DIR "/shipped/Library_" + GetParam() + ".bin").value()).value();
    const std::shared_ptr<LibrariesData> data = LibrariesData::FromJson(text);
    GameLibraryController controller;
};

TEST_P(ShippedLibraryTest, TheGameReadsEveryValueAndFindsEveryText) {
    const Json shipped = Json::parse(text).flatten();
    const Json read = Json::parse(data->ToJson()).flatten();
    const std::map<std::string, Json> readValues = read;
    for (const auto& [path, value] : shipped.items()) {
        const auto found = readValues.find(path);
        // Flattening turns empty arrays and objects into null, so a null needs no counterpart. Any
        // other value must come back under the same path.
        EXPECT_TRUE(value.is_null() || (found != readValues.end() && found->second == value)) << path << " is not read";
    }
    for (const auto& [path, value] : readValues)
        EXPECT_FALSE(path.starts_with("/locale/") && value == "") << path << " has no text";
}

TEST_P(ShippedLibraryTest, HoldsAllThatTheGameAsksFor) {
    EXPECT_TRUE(LibraryList::Instance().IsDataValid(*data));

    // Without this, a lastLevel of 0 would skip the loop and pass.
    ASSERT_GE(ControlLibrary::Client().lastLevel, 1);
    for (int order = 1; order <= ControlLibrary::Client().lastLevel; ++order) {
        const auto level = LevelLibrary::Instance().GetItemByOrder(order);
        ASSERT_TRUE(level) << order;
        EXPECT_TRUE(LevelHardnessLibrary::Instance().GetItem(static_cast<int>(level->hardness))) << order;
    }
    EXPECT_EQ(AllLevelLibrary::GetPreLinkedBonusLevelCount(1), 0);

    for (int id = 1; id <= MarketLibrary::ID_REFILL_LIVES; ++id) {
        const auto item = MarketLibrary::Instance().GetItem(id);
        ASSERT_TRUE(item) << id;
        EXPECT_EQ(item->Price().Currency().CurrencyId(), CurrencyType::Crystal) << id;
        for (const BoostItem& boost : item->Drop().Boosts())
            EXPECT_TRUE(boost.LibItem()) << id;
    }

    for (int order = 1; order <= ControlLibrary::Client().lastChapter; ++order) {
        const auto chapter = QuestChapterLibrary::Instance().GetItemByOrder(order);
        ASSERT_TRUE(chapter && chapter->priority == order) << order;
        std::set<int> done;
        for (const auto& quest : chapter->Quest()) {
            EXPECT_EQ(quest->Decor()->location, chapter->location) << quest->id;
            // A quest joins done only after its check, so a chapter has to list each quest behind
            // the ones it requires.
            EXPECT_THAT(quest->requirements, testing::IsSubsetOf(done)) << quest->id;
            done.insert(quest->id);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLibraryTest, testing::Values("en", "ru"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace tallowby::test

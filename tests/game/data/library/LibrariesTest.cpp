/*
 * Loads edited copies of the test library and checks the lookups, validation and comparison built
 * on it. `Parsed` turns the JSON into a fresh record, and `Load` hands such a record to the
 * controller, after which the library singletons answer from it. An edit of `library` therefore
 * has no effect until one of the two is called again. Some tests validate or compare records
 * without loading them.
 */
#include "game/data/library/Libraries.h"

#include "game/data/GameDataTest.h"
#include "game/data/common/TimeUtil.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LibrariesDataUtil.h"
#include "game/data/library/LibraryList.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::EndsWith;

// The controller is a member because it is a singleton: each test gets its own, and the old one
// must be gone before the next is built.
class LibrariesTest : public LoopTest {
protected:
    std::shared_ptr<LibrariesData> Parsed() const { return LibrariesData::FromJson(library.dump()); }
    void Load() { controller.SetData(Parsed(), false, "url", LibrarySource::Embed, false); }

    Json library = TestLibrary();
    GameLibraryController controller;
};

TEST_F(LibrariesTest, FindsItemsByTheirOwnKeys) {
    Load();
    const auto& market = MarketLibrary::Instance();
    // The results fit 7 + n with n held between 1 and 5: 0 gives 8, 2 gives 9 and 9 gives 12.
    EXPECT_THAT(
        IdsOf(std::array{market.GetExtraTurnsItem(0), market.GetExtraTurnsItem(2), market.GetExtraTurnsItem(9)}),
        ElementsAre(8, 9, 12));
    EXPECT_EQ(market.FindBoostBuyItem(BoostType::Mortar)->id, 4);
    EXPECT_FALSE(market.FindBoostBuyItem(BoostType::Painter));
    // The path is matched without regard to case.
    EXPECT_EQ(DecorLibrary::Instance().GetItemByScenePath("cOVE/hUT")->Location()->PetBundle()->id, 13);

    const auto& chapters = QuestChapterLibrary::Instance();
    // Orders count from 1 and follow the priority, not the position in the list. `IdsOf` shows a
    // null item as 0, so orders 0 and 3 find nothing; an unknown location id below throws instead.
    EXPECT_THAT(IdsOf(std::array{chapters.GetItemByOrder(0), chapters.GetItemByOrder(1), chapters.GetItemByOrder(3)}),
                ElementsAre(0, 10, 0));
    EXPECT_EQ(chapters.GetItemByQuest(*QuestLibrary::Instance().GetItem(7)), chapters.GetItemByLocationId(2));
    EXPECT_THAT([&] { chapters.GetItemByLocationId(9); }, ThrowsText("No chapter associated with location id 9"));

    // Level 12 has hardness 2, whose row says 3. Level 13 has hardness 4, which has no row, so the
    // multiplier falls back to 1.
    EXPECT_EQ(LevelLibrary::Instance().GetItem(12)->HardnessCurrencyMultiplier(), 3);
    EXPECT_EQ(LevelLibrary::Instance().GetItem(13)->HardnessCurrencyMultiplier(), 1);
    // 90061 is one day, one hour, one minute and one second, but just the two largest units are
    // shown.
    EXPECT_EQ(TimeUtil::SecondsToTimeString(90061), "1d 1h");
    EXPECT_EQ(TimeUtil::SecondsToTimeString(3599), "59m 59s");
}

TEST_F(LibrariesTest, AReloadReplacesEveryIndexAndLeavesOldItemsAlive) {
    Load();
    const auto oldDecor = DecorLibrary::Instance().GetItemByScenePath("Cove/Hut");
    // The list is indexed by order, and orders start at 1, so three levels need four slots with
    // slot 0 null. Moving level 13 to order 5 below stretches it to six, with nulls at 3 and 4.
    EXPECT_EQ(LevelLibrary::Instance().LevelsByOrder().size(), 4);

    library["decor"][0]["scenePath"] = "Cove/Tent";
    library["level"][2]["order"] = 5;
    library["questChapter"][1]["quest"] = {2, 1, 3};
    Load();
    EXPECT_FALSE(DecorLibrary::Instance().GetItemByScenePath("Cove/Hut"));
    // The shared pointer keeps the replaced item, with its old path, although the index no longer
    // finds it.
    EXPECT_EQ(oldDecor->scenePath, "Cove/Hut");
    EXPECT_THAT(IdsOf(LevelLibrary::Instance().LevelsByOrder()), ElementsAre(0, 11, 12, 0, 0, 13));
    EXPECT_THAT(IdsOf(QuestChapterLibrary::Instance().GetItem(10)->Quest()), ElementsAre(2));
}

TEST_F(LibrariesTest, AnAbsurdLevelOrderStopsTheLoad) {
    // The order decides the length of the list, so a huge value would mean a huge list and a
    // negative one has no slot.
    for (const int order : {-1, 100000}) {
        library["level"][0]["order"] = order;
        EXPECT_THAT([&] { Load(); }, ThrowsText(fmt::format("invalid level order: {}", order)));
    }
}

TEST_F(LibrariesTest, FollowsBonusChainsAndRefusesLoops) {
    Load();
    // Level 2 is followed by the time level, then the meta level, then level 3. Positions count
    // from 1, so the second bonus before level 3 is the meta level, and position 3 is past the end
    // and gives null.
    EXPECT_EQ(AllLevelLibrary::GetPreLinkedBonusLevelCount(2), 0);
    EXPECT_EQ(AllLevelLibrary::GetPreLinkedBonusLevelCount(3), 2);
    EXPECT_EQ(AllLevelLibrary::GetPreLinkedBonusLevel(3, 2), AllLevelLibrary::GetItem(ELevelLibType::LevelMeta, 1));
    EXPECT_FALSE(AllLevelLibrary::GetPreLinkedBonusLevel(3, 3));

    // This time level targets the meta level, which in turn targets time level 1, so walking back
    // from level 3 would not end.
    library["levelTime"].push_back({{"id", 1}, {"targeting", {{"type", 2}, {"levelId", 1}}}});
    Load();
    EXPECT_THAT([] { AllLevelLibrary::GetPreLinkedBonusLevelCount(3); }, ThrowsText("looped targeting detected!"));
}

TEST_F(LibrariesTest, WalksTutorialChainsBothWays) {
    // Type 1 names the step that comes before. Steps 1, 2 and 3 form a chain, 4 and 5 name each
    // other, 6 holds no number and 7 names a step that does not exist.
    const std::pair<int, const char*> triggers[]{{3, "1"}, {1, "1"}, {1, "2"}, {1, "5"}, {1, "4"}, {1, "x"}, {1, "99"}};
    for (int id = 1; const auto& [type, params] : triggers)
        library["tutorialStep"].push_back({{"id", id++}, {"trigger", {{"typeId", type}, {"params", params}}}});
    Load();

    const auto& steps = TutorialStepLibrary::Instance();
    EXPECT_THAT(IdsOf(steps.EnumerateChainedItems(steps.GetItem(1))), ElementsAre(1, 2, 3));
    EXPECT_EQ(steps.GetChainInitialStep(steps.GetItem(3))->id, 1);
    EXPECT_THAT([&] { steps.EnumerateChainedItems(steps.GetItem(4)); }, ThrowsText("cyclic step triggering detected!"));
    EXPECT_THAT([&] { steps.GetChainInitialStep(steps.GetItem(4)); }, ThrowsText("cyclic step triggering detected!"));
    for (const int id : {6, 7})
        EXPECT_THAT([&] { steps.GetChainInitialStep(steps.GetItem(id)); }, ThrowsText("unexpected error!"));
}

TEST_F(LibrariesTest, ValidatesARecordAgainstItselfNotAgainstTheLoadedOne) {
    Load();
    // The loaded library has no decor 9, so a check against it would refuse quest 1. Its grade of
    // 2 just fits the two grades of the new decor.
    library["decor"].push_back({{"id", 9}, {"grades", 2}});
    library["quest"][0]["decor"] = 9;
    EXPECT_TRUE(LibraryList::Instance().IsDataValid(*Parsed()));

    const std::tuple<const char*, Json, const char*> faults[]{
        {"/decor/1/id", 8, "Quest id 4 - decor is null"},
        {"/quest/0/grade", 0, "Quest id 1 - grade can't be null or negative"},
        {"/quest/0/grade", 5, "Quest id 1 - grade level overflows maximum level for decor id 1"},
        {"/questChapter/0/location", 0, "Quest chapter id 20 - location is null"},
        {"/questChapter/0/quest/1", 0, "Quest chapter id 20 - there is a null entry in quests collection"},
        {"/level/0/file", "", "Уровень id11 - нет файла!"},
    };
    // Each round starts from a fresh library, so the faults do not add up. One fault may log
    // several messages: without decor 2, both quest 2 and quest 4 lose theirs. That is why the
    // list need only contain the expected one.
    for (const auto& [path, value, message] : faults) {
        library = TestLibrary();
        library[Json::json_pointer(path)] = value;
        EXPECT_FALSE(LibraryList::Instance().IsDataValid(*Parsed())) << path;
        EXPECT_THAT(errors.Take(), testing::Contains(EndsWith(message)));
    }
}

TEST_F(LibrariesTest, ARecordSurvivesBeingWritten) {
    library["bank"][0]["targeting"] =
        Json::parse(R"([{"data": {"level": {"min": 5}, "country": [{"country": "NO"}]}}])");
    // Texts are looked up by dotted path, so "hint" inside "extra" becomes "extra.hint". The key
    // "shared.time" has a dot of its own and collides with the path of a real group.
    library["locale"].update({{"extra", {{"hint", "Ahoy"}}}, {"shared.time", "not a group"}});
    const std::string text = Parsed()->ToJson();
    const auto again = LibrariesData::FromJson(text);
    // Compares the second writing with the first and not with the source, since writing may add
    // defaults such as the -1 for a missing maximum.
    EXPECT_EQ(again->ToJson(), text);
    EXPECT_EQ(again->locale->textsByKey.at("extra.hint"), "Ahoy");

    const auto& criteria = *again->bank.at(0)->targeting.at(0).data;
    EXPECT_EQ(criteria.level.min, 5);
    EXPECT_EQ(criteria.level.max, -1);
    EXPECT_EQ(criteria.country.at(0).country, "NO");
    EXPECT_EQ(again->bank.at(0)->usdPrice, 0.99f);
}

TEST_F(LibrariesTest, PicksBundlesByChapterAndByDifference) {
    const auto data = Parsed();
    // Bundle 7 is marked as in the build; 11, 12 and 13 are the scene, decors and pets of the
    // first chapter's location.
    EXPECT_THAT(IdsOf(LibrariesDataUtil::GetBundlesForEmbedding(*data, 1)), ElementsAre(7, 11, 12, 13));

    library["control"]["client"]["lastChapter"] = 9;
    // Chapter 10 now points at a location that does not exist and adds no bundles. Asking for 9
    // chapters when there are two is allowed, so location 2 supplies 21, 22 and 23.
    library["questChapter"][1]["location"] = 99;
    library["bundle"][1]["file"]["crc"] = "AB";
    // 7 is a position here, not an id: it removes bundle 50, which then counts as different.
    // Bundle 11 differs because checksums are compared with regard to case.
    library["bundle"].erase(7);
    const auto changed = Parsed();
    EXPECT_THAT(IdsOf(LibrariesDataUtil::GetBundlesForEmbedding(*changed, 9)), ElementsAre(7, 21, 22, 23));
    EXPECT_THAT(IdsOf(LibrariesDataUtil::GetDifferentBundles(*data, *changed)), ElementsAre(11, 50));
}

TEST_F(LibrariesTest, NamesTheVersionInUse) {
    EXPECT_EQ(GameLibraryController::GetCurrentVersionForLog(), std::nullopt);
    Load();
    EXPECT_EQ(GameLibraryController::GetCurrentVersionForShow(), "production");
    library["overrideLibrary"] = "spring";
    Load();
    EXPECT_EQ(GameLibraryController::GetCurrentVersionForShow(), "prod(spring)");
    // The failed second controller must leave the first one registered, which the next line shows.
    EXPECT_THAT([] { GameLibraryController second; }, ThrowsText("singleton error!"));
    EXPECT_EQ(GameLibraryController::GetCurrentVersionForLog(), "spring");
}

} // namespace

} // namespace tallowby::test

/*
 * Works out the victory drop of a hard level from a library changed for the purpose. The data must
 * be set before the level is looked up, because the lookup goes through the library's static
 * instance.
 */
#include "game/data/TestLibrary.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/library/LibrariesData.h"
#include "game/level/screens/BaseTurnsScreen.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using namespace game;
using VictoryDrop = LoopTest;

TEST_F(VictoryDrop, TheHardnessMultipliesEveryCurrencyButNoBoosterAndMagicTimeComesOnTop) {
    Json library = TestLibrary();
    // Level 12 is hard.
    library["level"][1]["drop"] = Coins(100);
    library["level"][1]["drop"].push_back({{"id", 3}, {"data", {{"boosts", {{{"boostId", 1}, {"count", 2}}}}}}});
    library["levelHardness"] = {{{"id", 2}, {"currencyMultiplier", 2}, {"drop", Coins(50)}}};
    GameLibraryController controller;
    controller.SetData(LibrariesData::FromJson(library.dump()), false, "url", LibrarySource::Embed, false);

    const Drop drop = BaseTurnsScreen::GetVictoryDrop(*LevelLibrary::Instance().GetItem(12), 30);
    // The level's 100 and the hardness's 50 are doubled, then 30 is added: 150 * 2 + 30 = 330.
    // Doubling the 30 as well would give 360.
    EXPECT_EQ(drop.GetMoneyDropByCurrencyType(CurrencyType::Coin), 330);
    ASSERT_EQ(drop.Boosts().size(), 1u);
    EXPECT_EQ(drop.Boosts()[0].Count(), 2);
}

} // namespace
} // namespace tallowby::test

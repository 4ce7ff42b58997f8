#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::test {
namespace {

using namespace game;
using match3::FinishReason;
using match3::TestLevel;
using LevelScreen = LevelJourney;

TEST_F(LevelScreen, TheFirstStartLeadsIntoALevelThatThePointerWins) {
    ASSERT_TRUE(LaunchIntoFirstLevel());
    Screenshot("level");
    ASSERT_TRUE(PlayWithBot());
    ASSERT_TRUE(WaitForWindow("DropWindow", 60));
    EXPECT_EQ(Player::Instance().GetData().level.currentLevelOrder, 2);
}

} // namespace
} // namespace tallowby::test

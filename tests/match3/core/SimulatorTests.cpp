/*
 * Lets the bot play a full round in the simulator, then replays the record of that round in a
 * second simulation and compares both reports as JSON. The bot may read the round but must leave
 * its random generator alone, or the choice of a move would change the tiles that follow.
 */
#include <gtest/gtest.h>

#include "match3/M3.h"
#include "match3/rules/MechApi.h"
#include "match3/support/TestLevel.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace tallowby::match3 {
namespace {

TEST(Simulator, TheBotOnlyLooksAtTheRoundAndItsRoundsReplayAlike) {
    const M3 engine;
    sim::Simulation simulation(TestLevel::Plain(7, 7).Goal(MechId::SIMPLE_TILE, 30, 2).Turns(12).Text());
    simulation.level.levelId = 31;
    simulation.Start(5);
    sim::Bot bot(5);
    MechApi& api = simulation.round.Api();
    for (int move = 0; move < 40 && !api.finishMech->ReportedReason(); ++move) {
        const std::int64_t state = api.random.State();
        const InputActionPtr action = bot.ChooseAction(api);
        ASSERT_EQ(api.random.State(), state) << "the bot must not draw from the round's generator";
        ASSERT_TRUE(action && simulation.round.TryTriggerInputAction(action));
        simulation.Settle();
    }
    const sim::Outcome played = simulation.Report();
    EXPECT_TRUE(played.finish);
    // This simulation gets the level text alone, without a level id or a call of Start.
    EXPECT_EQ(sim::Simulation(TestLevel::Plain(7, 7).Goal(MechId::SIMPLE_TILE, 30, 2).Turns(12).Text())
                  .Replay(played.replay)
                  .ToJson(),
              played.ToJson());
}

} // namespace
} // namespace tallowby::match3

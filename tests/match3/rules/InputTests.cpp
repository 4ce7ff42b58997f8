/*
 * Checks which actions the round accepts and that refused ones stay out of the replay log, then
 * that the factory knows each action id. Two separate locks are tried: a count that stops all the
 * actions tested under it, and a flag that stops swipes.
 */
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {
namespace {

class Input : public RoundTest {
protected:
    /// Swiping (0, 2) down matches three reds; the right-hand side keeps a move in reserve.
    const TestLevel board{"gyr#ppg", "rrg#gyp"};

    std::size_t LoggedCount() const { return round.GetReplay()->inputActionLogItems.size(); }
};

TEST_F(Input, RefusesMovesWhileLockedAndLeavesNoTraceOfThem) {
    Start(board);
    InputMech& input = *api.inputMech;
    // Removing at 0 does nothing, so the single lock added next is enough to disable input.
    input.RemoveLockCount();
    input.AddLockCount();
    EXPECT_FALSE(input.IsInputEnabled()) << "the count never goes below 0";
    EXPECT_FALSE(Swipe({0, 2}, GridDir::DOWN));
    EXPECT_FALSE(Do<QuitAction>());
    EXPECT_FALSE(Do<AnyKeyAction>());
    EXPECT_FALSE(Do<DbgWinAction>());
    EXPECT_EQ(LoggedCount(), 0u);

    input.RemoveLockCount();
    EXPECT_FALSE(Do<DbgHitAction>(GridCell{5, 5})) << "outside the board";
    EXPECT_FALSE(Do<SkipTutorialAction>()) << "the level has no tutorial";
    EXPECT_TRUE(Do<AnyKeyAction>());
    // Of all the actions so far only the key was accepted, so refusal by a rule leaves no entry
    // either.
    EXPECT_EQ(LoggedCount(), 1u);

    input.nearbyPosActionLocked = true;
    EXPECT_FALSE(Swipe({0, 2}, GridDir::DOWN));
    input.nearbyPosActionLocked = false;
    EXPECT_TRUE(Swipe({0, 2}, GridDir::DOWN));
}

TEST_F(Input, TheFactoryMakesEachActionByItsId) {
    const InputActionFactory factory;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 64, 65, 66, 67, 68, 69, 70}) {
        const auto action = factory.CreateInputAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->id, id);
    }
    // These ids lie just outside the two known ranges, 1 to 9 and 64 to 70.
    for (int id : {0, 10, 63, 71})
        EXPECT_EQ(factory.CreateInputAction(id), nullptr) << id;
}

} // namespace
} // namespace tallowby::match3

/*
 * Runs a level through the engine for a test and turns the result back into text and numbers.
 * Import fills the level, Load starts a round on it, and Start also waits for the board to settle.
 * Board and Count both read the tiles through Draw, so they agree on the characters.
 */
#include "match3/support/RoundTest.h"

#include "match3/boosters/BoostTile.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

namespace {

char Draw(const BoardCell& cell) {
    // A tile on the move is fixed to no cell, so its cell reads '.', just as an empty one does.
    if (!cell.fixedTile)
        return cell.isEnabled ? '.' : '#';
    if (const auto* booster = dynamic_cast<const BoostTile*>(cell.fixedTile))
        return booster->orient == GridOrient::VER ? '|' : " -BJC"[static_cast<int>(booster->type)];
    return cell.fixedTile->BelongsTo(MechId::SIMPLE_TILE) ? "?rygbp"[cell.fixedTile->colorId] : '*';
}

} // namespace

std::string ErrorOf(const std::function<void()>& call) {
    // The first error outlives the call that raised it, so it is forgotten before the call and
    // again after a catch, to keep one check from affecting the next.
    M3Exception::ForgetFirstError();
    try {
        call();
    } catch (const std::exception& error) {
        M3Exception::ForgetFirstError();
        return error.what();
    }
    return "no error";
}

RoundTest::RoundTest(std::vector<std::unique_ptr<MechDescriptor>> extraMechs) : engine(std::move(extraMechs)) {
    M3Exception::ForgetFirstError();
}

void RoundTest::Import(const TestLevel& source, int seed) {
    round.Clear();
    level.Clear();
    level.Import(JsonLevelImporter(source.Text()));
    level.LoadRandomSeed(seed);
}

int RoundTest::Load() {
    round.Clear();
    finishes.clear();
    const int code = round.Load(level);
    api.finishMech->listener = this;
    return code;
}

int RoundTest::Load(const TestLevel& source, int seed) {
    Import(source, seed);
    return Load();
}

void RoundTest::Start(const TestLevel& source, int seed) {
    // Throwing ends the test itself, whereas an ASSERT in this helper would only return to it.
    if (const int code = Load(source, seed); code != 0)
        throw std::runtime_error("the level does not load: " + engine.GetLoadingResultMessageByCode(code));
    Settle();
}

// The condition is checked before each step of 1 ms, so one that already holds gives 0 and the
// times are exact to the millisecond. Running out of patience fails the test but does not stop it.
int RoundTest::WaitUntil(const std::function<bool()>& condition) {
    constexpr int PATIENCE = 60000;
    int waited = 0;
    for (; !condition() && waited < PATIENCE; ++waited)
        Wait(1);
    EXPECT_LT(waited, PATIENCE) << "waited in vain";
    return waited;
}

int RoundTest::Settle() {
    return WaitUntil([this] { return !api.timeLine->HasTasks(); });
}

Rows RoundTest::Board() const {
    Rows rows(api.BoardArea().rowCount);
    // Characters are appended, so the cells of a row must come from left to right.
    for (const BoardCell* cell : api.BoardCells())
        rows[cell->pos.row] += Draw(*cell);
    return rows;
}

int RoundTest::Count(std::string_view characters) const {
    const auto isCounted = [&](const BoardCell* cell) {
        return characters.find(Draw(*cell)) != std::string_view::npos;
    };
    return static_cast<int>(std::ranges::count_if(api.BoardCells(), isCounted));
}

int RoundTest::TurnsLeft() const {
    return api.turnMech->TurnsCountBalance().LeftCount();
}

int RoundTest::GoalCount(int goalIndex) const {
    return api.goalMech->roundGoals.at(goalIndex).progress.currentCount;
}

} // namespace tallowby::match3

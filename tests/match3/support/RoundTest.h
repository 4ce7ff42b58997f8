#pragma once

#include <gmock/gmock.h>

#include "match3/M3.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/Level.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/support/TestLevel.h"

namespace tallowby::match3 {

using Rows = std::vector<std::string>;

/// The message of what the call throws, or "no error". Each call may raise a first engine error.
std::string ErrorOf(const std::function<void()>& call);

/// Plays one round at a time on a `TestLevel`.
class RoundTest : public testing::Test, private IFinishMechListener {
protected:
    explicit RoundTest(std::vector<std::unique_ptr<MechDescriptor>> extraMechs = {});

    /// Clears the round and imports the level, so that `level` can be adjusted before `Load`.
    void Import(const TestLevel& source, int seed = 1);
    /// These give the loading result code.
    int Load();
    int Load(const TestLevel& source, int seed = 1);
    /// Loads the level and lets it settle. The painter insists on a move and no match, so a picture needs both.
    void Start(const TestLevel& source, int seed = 1);

    void Wait(int ms) { round.Update(ms); }
    /// Waits until the condition holds, for at most a minute of round time, and gives the ms that took.
    int WaitUntil(const std::function<bool()>& condition);
    /// The same, until the timeline is empty.
    int Settle();

    template <class Action, class... Params>
    bool Do(Params... params) {
        return round.TryTriggerInputAction(Action(params...));
    }
    bool Swipe(GridCell from, GridDir dir) { return Do<SwipeFromCellAction>(from, dir); }
    bool Tap(GridCell pos) { return Do<TapCellAction>(pos); }

    BoardCell& Cell(GridCell pos) const { return api.boardMech->GetCell(pos); }
    /// The tiles at rest, in `TestLevel`'s characters; '*' is an element's tile.
    Rows Board() const;
    /// How many cells `Board` shows with any of these characters.
    int Count(std::string_view characters) const;
    int TurnsLeft() const;
    int GoalCount(int goalIndex = 0) const;

    M3 engine;
    Level level;
    LevelRound round;
    MechApi& api = round.Api();
    /// What the finish listener has been told since the last load.
    std::vector<FinishReason> finishes;

private:
    void OnLevelRoundFinished(FinishReason reason) override { finishes.push_back(reason); }
};

} // namespace tallowby::match3

/*
 * Runs a level either by letting a `Bot` play it or by playing back a recorded replay, and reports
 * how it went. `Play` and `Replay` each clear the round and prepare `level.replay`, then share
 * `Load`, `Step` and `Report`. `Step` is the one place that updates the round; it jumps to the
 * next scheduled moment instead of ticking evenly, so a caller passes a limit when a certain time
 * must not be overrun. A refused level or an unreadable replay throws `std::runtime_error`.
 */
#include "sim/Simulation.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "match3/boosters/StartBoostMech.h"
#include "match3/core/BaseM3.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/Replay.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/input/InputActions.h"
#include "sim/Bot.h"
#include "sim/StateHash.h"

namespace tallowby::sim {

using namespace match3;

namespace {

/// A board that is still in motion after this long, such as one of a single colour, never comes to rest.
constexpr int ENDLESS_CASCADE_MS = 600'000;

const char* NameOf(FinishReason reason) {
    return reason == FinishReason::Victory ? "Victory" : reason == FinishReason::Fail ? "Fail" : "Quit";
}

std::string NameOfMech(int mechId) {
    const MechDescriptor* mech = BaseM3::Instance()->FindMechById(mechId);
    return mech ? mech->name : fmt::format("mech {}", mechId);
}

/// The model's message for a refused load, with the mechs or the cell that it blames.
std::string DescribeRefusal(int code) {
    std::vector<std::string> said{fmt::format("code {}", code)};
    for (const int mechId : LevelLoadingResultCode::params)
        said.push_back(NameOfMech(mechId));
    if (const int* mechId = std::get_if<int>(&LevelLoadingResultCode::param))
        said.push_back(NameOfMech(*mechId));
    if (const GridCell* cell = std::get_if<GridCell>(&LevelLoadingResultCode::param))
        said.push_back(fmt::format("row {}, column {}", cell->row, cell->col));
    return fmt::format("{} ({})", BaseM3::Instance()->GetLoadingResultMessageByCode(code), fmt::join(said, ", "));
}

bool IsMove(const BaseInputActionLogItem& item) {
    return item.action->id == InputActionId::SWIPE_FROM_CELL || item.action->id == InputActionId::TAP_CELL;
}

} // namespace

std::string Outcome::ToJson() const {
    using Json = nlohmann::ordered_json;
    // An unfinished round has a null `finish`. `ordered_json` keeps the keys in the order written
    // here.
    return Json{{"finish", finish ? Json(NameOf(*finish)) : Json()},
                {"timeMs", timeMs},
                {"moves", moves},
                {"turnsLeft", turnsLeft},
                {"goals", goals},
                {"board", board},
                {"stateHash", stateHash},
                {"replay", replay}}
        .dump();
}

Simulation::Simulation(std::string_view levelText, std::string levelName) {
    M3Exception::ForgetFirstError();
    level.Import(JsonLevelImporter(levelText, std::move(levelName)));
}

Outcome Simulation::Play(int seed, int paceMs) {
    Start(seed);
    Bot bot(seed);
    for (int lastMoveTime = 0;; lastMoveTime = round.PassedTime()) {
        const int moveTime = lastMoveTime + std::max(paceMs, 1);
        // After a move at 1730 with a pace of 500, the round runs on to 2230 before the bot looks
        // again, and longer if the board is still moving then.
        while (!IsFinished() && round.PassedTime() < moveTime)
            Step(moveTime);
        Settle();
        // Tasks left after `Settle` on an unfinished round mean that the cascade outlasted
        // `ENDLESS_CASCADE_MS`, and the bot can only judge a board at rest.
        if (IsFinished() || round.Api().timeLine->HasTasks())
            break;
        const InputActionPtr action = bot.ChooseAction(round.Api());
        // Without an action, or with one that the round refuses, time moves on to the next event
        // and the bot is asked again. The loop ends here only when nothing is scheduled either.
        if (!(action && round.TryTriggerInputAction(action)) && !Step())
            break;
    }
    return Report();
}

Outcome Simulation::Replay(std::string_view replayText, std::optional<int> untilMs) {
    round.Clear();
    if (DecodeErrorType error{}; !level.replay.TryLoadForPlayback(replayText, error))
        throw std::runtime_error(BaseReplayDecoder::ErrorToDebugString(error));
    // As on the level screen, which plays a replay on the level that it names.
    level.levelId = dynamic_cast<const match3::Replay&>(*level.replay.ReplayForPlayback()).levelId;
    Load();

    // One less than `NO_TIME_STAMP`, because `Step` would take that value as a limit for having
    // nothing to do.
    const int endTime = untilMs.value_or(NO_TIME_STAMP - 1);
    for (const BaseInputActionLogItem& item : level.replay.ReplayForPlayback()->inputActionLogItems) {
        // An action of time 0 is played by the first update.
        const int actionTime = std::min(std::max(item.time, 1), endTime);
        // With `untilMs` at 5000, an action logged at 7200 brings the round only to 5000, and
        // later ones add no steps.
        while (!IsFinished() && round.PassedTime() < actionTime)
            Step(actionTime);
    }
    // Taking the smaller span before adding keeps the stop time within `endTime`: at 90000 it is
    // 100000 for an `endTime` of 100000, and 690000 for one far off.
    const int stopTime = round.PassedTime() + std::min(ENDLESS_CASCADE_MS, endTime - round.PassedTime());
    const auto hasWork = [&api = round.Api()] {
        return api.timeLine->HasTasks() || api.GetNearestKeyTimeStamp() != NO_TIME_STAMP;
    };
    while (!IsFinished() && hasWork() && round.PassedTime() < stopTime)
        Step(stopTime);
    return Report();
}

void Simulation::Start(int seed) {
    round.Clear();
    level.replay.LoadForRecord();
    level.LoadRandomSeed(seed);
    Load();
}

void Simulation::Settle() {
    const int startTime = round.PassedTime();
    while (!IsFinished() && round.Api().timeLine->HasTasks() && round.PassedTime() - startTime < ENDLESS_CASCADE_MS)
        Step();
}

Outcome Simulation::Report() const {
    const MechApi& api = round.Api();
    Outcome outcome{.finish = api.finishMech->ReportedReason(),
                    .timeMs = round.PassedTime(),
                    .moves = static_cast<int>(std::ranges::count_if(round.GetReplay()->inputActionLogItems, IsMove)),
                    .turnsLeft = api.turnMech->TurnsCountBalance().LeftCount(),
                    .stateHash = StateHash(api),
                    .replay = round.GetEncodedReplay()};
    for (const Goal& goal : api.goalMech->roundGoals)
        outcome.goals.emplace_back(goal.progress.currentCount, goal.progress.totalCount);
    for (const BoardCell* cell : api.BoardCells()) {
        // Relies on the cells coming row by row, with no `leftCell` at the start of a row. The
        // very first cell must open a row, as `back()` on an empty vector is undefined.
        if (!cell->leftCell)
            outcome.board.emplace_back();
        outcome.board.back().push_back(cell->fixedTile ? std::max(cell->fixedTile->colorId, 0) : 0);
    }
    return outcome;
}

void Simulation::Load() {
    M3Exception::ForgetFirstError();
    // Both are static and outlast a load, so they are reset for `DescribeRefusal` to name only
    // what this load blamed.
    LevelLoadingResultCode::param = {};
    LevelLoadingResultCode::params.clear();
    if (const int code = round.Load(level); code != 0)
        throw std::runtime_error("The level does not load: " + DescribeRefusal(code));
    round.Api().startBoostMech->AllowStart();
}

bool Simulation::IsFinished() const {
    return round.Api().finishMech->ReportedReason().has_value();
}

bool Simulation::Step(int limit) {
    const MechApi& api = round.Api();
    const int stamp = std::min({api.timeLine->GetNearestTaskTimeStamp(), api.GetNearestKeyTimeStamp(), limit});
    if (stamp == NO_TIME_STAMP)
        return false;
    // At least 1 ms is passed on even when the stamp is already due, so that the loops waiting on
    // `PassedTime` get ahead.
    round.Update(std::max(stamp - round.PassedTime(), 1));
    return true;
}

} // namespace tallowby::sim

/*
 * Builds the rows of the "levels" table from the level given by the caller and the state of the
 * round being played. The constructor reads that state once, so the turn counts and the boost flag
 * belong together, and appends the caller's fields last. Place and GoalRatios make single fields
 * for callers to pass in. Absent rounds, levels and mechanics become zeros or a marker value, so
 * the columns stay in place.
 */
#include "game/analytics/events/LevelEvents.h"

#include <algorithm>
#include <stdexcept>

#include "game/analytics/IRunningLevel.h"
#include "game/analytics/Readings.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "match3/rules/Level.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechId.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/shuffle/ShuffleMech.h"
#include "match3/rules/turn/TurnLevelMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::game {
namespace {

using match3::MechId;

// NameOf indexes these two lists by enumerator, so a new name goes where its enumerator stands.
constexpr std::array STATUS_NAMES{"start", "failed", "complete", "boost_buy", "bank_buy", "boost_spend"};
constexpr std::array PLACE_NAMES{"start_level", "inside_level", "fail_level"};

/// The columns of "cond_array".
constexpr std::array GOAL_MECH_IDS{
    MechId::BOX,        MechId::SAND,       MechId::ROPE,        MechId::CAULDRON,   MechId::CLOUD,
    MechId::ORANGE_BOX, MechId::HELM,       MechId::MASK_BOX,    MechId::COCONUT,    MechId::RUNE,
    MechId::WALL,       MechId::TOTEM,      MechId::SAND_CASTLE, MechId::COCKTAIL,   MechId::SUITCASE,
    MechId::LIFEBUOY,   MechId::PIRATE_BOX, MechId::METAL_BOX,   MechId::SEA_BATTLE,
};
// Lies apart from 0, so a goal without progress can be told from a goal that the level does not
// have.
constexpr float NO_GOAL = -1000;

IRunningLevel::State RunningLevel() {
    const IRunningLevel* source = IRunningLevel::TryInstance();
    return source ? source->RunningLevelState() : IRunningLevel::State{};
}

// Serves rounds and levels alike: the mechanic is named by the caller and the owner's type is
// deduced. A null owner gives null, so callers need only one check.
template <class TMech, class TOwner>
const TMech* FindMech(const TOwner* roundOrLevel) {
    return roundOrLevel ? roundOrLevel->template FindMech<TMech>() : nullptr;
}

const char* GetLevelTypeByLevel(const BaseLevelLibItem& level) {
    // The library type decides the cast, which is not checked at run time. Any type but these two
    // throws, and since this happens inside the LevelEvent constructor, no event comes into being.
    switch (level.LibType()) {
    case ELevelLibType::Level: return static_cast<const LevelLibItem&>(level).IsPvp() ? "pvp" : "level";
    case ELevelLibType::LevelTime: return "timer";
    default: throw std::invalid_argument("invalid level type!");
    }
}

EventFields TurnFields(const IRunningLevel::State& running) {
    const auto* turns = FindMech<match3::TurnMech>(running.round);
    // False without a round, without a turn mechanic or with its counter disabled; the three
    // counts are then 0. "turns_max" comes from the level's own limit, so a limit of 20 is still
    // reported as 20.
    const bool isCounting = turns && !turns->CounterIsDisabled();
    const auto* limit = FindMech<match3::TurnLevelMech>(running.level);
    const auto* shuffles = FindMech<match3::ShuffleMech>(running.round);
    return {
        {"turns_done", isCounting ? turns->TurnsCountBalance().currentCount : 0},
        {"turns_left", isCounting ? std::max(0, turns->TurnsCountBalance().LeftCount()) : 0},
        {"turns_bought", isCounting ? turns->ExtraTurnsCount() : 0},
        {"turns_max", limit ? limit->turnCount : 0},
        {"reshuffles", shuffles ? shuffles->ShuffleCount() : 0},
    };
}

// Takes the first goal that the mechanic provides. A total of 0 is treated as no goal, as there is
// nothing to measure progress against.
float GoalRatio(const match3::GoalMech* goals, int mechId) {
    if (!goals)
        return NO_GOAL;
    const auto goal = std::ranges::find(goals->roundGoals, mechId, &match3::Goal::providerMechId);
    return goal == goals->roundGoals.end() || goal->progress.totalCount == 0 ? NO_GOAL : goal->progress.NormalRatio();
}

} // namespace

LevelEvent::LevelEvent(const BaseLevelLibItem& level, LevelStatus status, const EventFields& ownFields)
    : AnalyticsEvent("levels") {
    const IRunningLevel::State running = RunningLevel();
    Add({{"type", GetLevelTypeByLevel(level)}, {"status", NameOf(status, STATUS_NAMES)}});
    Add(TurnFields(running));
    if (status == LevelStatus::Start || status == LevelStatus::Failed || status == LevelStatus::Complete)
        Add({{"boost_status", running.boostSpendOccured ? 1 : 0}});
    // The attempt comes from the level controller, which may be used only once the player has
    // loaded; before that it is 0.
    const Player* player = readings::LoadedPlayer();
    Add({{"attempt", player ? player->Level().CurrentAttemptNum() : 0}});
    Add(ownFields);
}

EventField LevelEvent::Place(PlaceType place) {
    return {"place", NameOf(place, PLACE_NAMES)};
}

// The array has one entry for each id in GOAL_MECH_IDS, in that order, so a column is known only
// by its position and an id inserted midway would shift those after it. If SAND is the only goal
// and its ratio is 0.5, the array begins -1000, 0.5, -1000.
EventField LevelEvent::GoalRatios() {
    const auto* goals = FindMech<match3::GoalMech>(RunningLevel().round);
    std::vector<float> ratios;
    for (const int mechId : GOAL_MECH_IDS)
        ratios.push_back(GoalRatio(goals, mechId));
    return {"cond_array", ratios};
}

} // namespace tallowby::game

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "match3/rules/Level.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/finish/FinishMech.h"

namespace tallowby::sim {

/// How a round stood when it finished or was stopped.
struct Outcome {
    std::optional<match3::FinishReason> finish;
    int timeMs = 0;
    /// The swipes and taps that the round accepted.
    int moves = 0;
    int turnsLeft = 0;
    /// Current and total counts.
    std::vector<std::pair<int, int>> goals;
    /// Rows of colour ids, 0 for none.
    std::vector<std::vector<int>> board;
    std::string stateHash;
    std::string replay;

    /// One line.
    std::string ToJson() const;

    bool operator==(const Outcome&) const = default;
};

/// Plays rounds of one level without a screen, as a level screen would host them. The process must have its `M3`.
/// Everything here throws for a level or replay that cannot be played.
class Simulation {
public:
    /// The name is what errors about the level call it.
    explicit Simulation(std::string_view levelText, std::string levelName = {});

    /// Lets the bot play a round. It moves on a board at rest, and no sooner than `paceMs` after its last move.
    Outcome Play(int seed, int paceMs = 0);
    /// Plays until the round finishes, nothing more can happen, or the round's time is `untilMs`.
    Outcome Replay(std::string_view replayText, std::optional<int> untilMs = std::nullopt);

    /// Starts a round for the caller to play.
    void Start(int seed);
    /// Runs the round until its timeline is empty or it finishes.
    void Settle();
    Outcome Report() const;

    match3::Level level;
    match3::LevelRound round;

private:
    void Load();
    bool IsFinished() const;
    /// Runs the round to its next task or timer, or to `limit` if that is sooner. False when there is none of them.
    bool Step(int limit = match3::NO_TIME_STAMP);
};

} // namespace tallowby::sim

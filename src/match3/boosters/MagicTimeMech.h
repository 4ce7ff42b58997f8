#pragma once

#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/goal/GoalMech.h"

namespace tallowby::match3 {

struct BoardCell;
class BoostTile;
class Tile;

/// `turnsLeft` is how many turns are still to be converted after this one.
class IMagicTimeMechListener {
public:
    virtual ~IMagicTimeMechListener() = default;
    virtual void OnMagicTimeStart() {}
    /// The board has settled and the pause begins.
    virtual void OnPrepareMagicTime() {}
    virtual void OnTurnsConvertStart() {}
    virtual void OnStartConvertTurn(int /*turnsLeft*/, BoardCell&) {}
    virtual void OnKillTileForSpawnPlace(int /*turnsLeft*/, Tile&) {}
    virtual void OnStartBoostSpawn(int /*turnsLeft*/, BoostTile&) {}
    virtual void OnEndConvertTurns() {}
    /// Just before the victory is reported.
    virtual void OnMagicTimeDone() {}
};

/// The end of a level won on turns: after a pause each turn left becomes a booster, all boosters fire, and the round
/// is a victory. The turn counter itself is not lowered.
class MagicTimeMech : public Mech, public IGoalReactMech, public ISystemStabilizationReactMech {
public:
    /// All times are in ms.
    static constexpr int PREPARE_TIMEOUT = 3800;
    static constexpr int TURN_CONVERT_PERIOD = 150;
    static constexpr int PRE_AUTO_TRIGGER_PERIOD = 600;
    static constexpr int AUTO_TRIGGER_PERIOD = 200;
    /// A board that will not settle is given up on this long after the last firing, or after the first.
    static constexpr int AUTO_TRIGGER_STEP_TIMEOUT = 7000;
    static constexpr int AUTO_TRIGGER_PHASE_TIMEOUT = 60000;

    int StartOrder() const override { return 25; }
    void Start() override { ReactOnRoundGoalProgressChanged(); }
    void ReactOnRoundGoalProgressChanged() override;
    int SystemStabilizationReactOrder() const override { return 0; }
    void ReactOnSystemStabilization() override;

    void Disable() { _isDisabled = true; }
    bool IsDisabled() const { return _isDisabled; }
    bool MagicTimeIsStarted() const { return _magicTimeIsStarted; }
    /// From the end of the pause to the victory.
    bool SkipActionAllowed() const { return _skipActionAllowed; }
    bool ReactOnSkipAction();

    /// Both as they were when the conversion began.
    int turnCountLeftOnMagicTimeStart = 0;
    std::vector<BoostTileType> boardBoostTileTypesOnMagicTimeStart;
    IMagicTimeMechListener* listener = nullptr;

private:
    void StartConversion();
    void PerformConversionStep(int turnCountToConvert);
    void ConvertTurn(BoardCell& cell, int turnsLeft);
    void StartFiring();
    void PerformFiringStep();
    BoostTile* FindBoosterToFire() const;
    void FinishMagicTime();

    bool _isDisabled = false;
    bool _magicTimeIsStarted = false;
    bool _isWaitingForPreStabilization = false;
    bool _skipActionAllowed = false;
    bool _isSkipped = false;
    int _startAutoTriggerTimeStamp = 0;
    int _lastAutoTriggerTimeStamp = 0;
};

} // namespace tallowby::match3

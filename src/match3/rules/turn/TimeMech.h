#pragma once

#include "match3/boosters/effects/ColorAim.h"
#include "match3/core/grid/GridRect.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/goal/GoalMech.h"

namespace tallowby::match3 {

class BaseLevel;

class ITimeMechListener {
public:
    virtual ~ITimeMechListener() = default;
    /// The round still ends through the timer; the view may run the clock faster.
    virtual void OnTimeMechForcedLoseForDebug() {}
    virtual void OnTimeMechEnd() {}
};

/// Puts a level on the clock instead of on turns. The outcome is reported only once the board has settled, and goals
/// completed during that last cascade still win.
class TimeMech : public Mech, public ISystemStabilizationReactMech, public IGoalReactMech {
public:
    /// In seconds.
    static constexpr int TIMEOUT = 60;
    static constexpr GridRect MAX_BOARD_AREA{0, 0, 9, 9};

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;

    /// Both in ms.
    float GetLeftTime(float roundPassedTime) const;
    void OnTimerOut() { Decide(FinishReason::Fail); }
    bool TestQuitAllowed() const { return !_needFinishAfterStabilization; }
    /// The goals are complete; the victory may still wait for the board to settle before it is reported.
    bool IsVictoryDecided() const { return _finishReason == FinishReason::Victory; }
    bool TryForceLoseForDebug();

    int SystemStabilizationReactOrder() const override { return 20; }
    void ReactOnSystemStabilization() override;
    void ReactOnRoundGoalProgressChanged() override;

    ITimeMechListener* listener = nullptr;

private:
    void Decide(FinishReason reason);

    FinishReason _finishReason = FinishReason::Fail;
    bool _needFinishAfterStabilization = false;
    bool _forcedToLoseForDebug = false;
};

} // namespace tallowby::match3

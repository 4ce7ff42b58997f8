#pragma once

#include <optional>

#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

enum class FinishReason { Victory = 1, Fail = 2, Quit = 3 };

class IFinishMechListener {
public:
    virtual ~IFinishMechListener() = default;
    /// Once a round, from inside an update or an action: do not clear the round here.
    virtual void OnLevelRoundFinished(FinishReason reason) = 0;
};

/// Ends the round, and makes the prolong offer when the turns have run out with goals still open.
class FinishMech : public Mech, public ISystemStabilizationReactMech, public ITurnReactMech {
public:
    /// Won or lost; a quit does not count.
    bool IsFinished() const { return _isFinished; }
    /// What the listener has been told, if anything yet.
    std::optional<FinishReason> ReportedReason() const { return _reportedReason; }
    void FinishWithReason(FinishReason reason);

    bool IsQuitAllowed() const;
    /// Does nothing unless allowed.
    void DoQuit();

    void OnTurnSpend() override;
    int SystemStabilizationReactOrder() const override { return 20; }
    void ReactOnSystemStabilization() override;

    IFinishMechListener* listener = nullptr;

private:
    void HandleProlongDecisionReceived(bool prolonged);
    void Report(FinishReason reason);

    bool _isWaitingForStabilization = false;
    bool _isFinished = false;
    std::optional<FinishReason> _reportedReason;
};

} // namespace tallowby::match3

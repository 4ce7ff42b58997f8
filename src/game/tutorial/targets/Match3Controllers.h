#pragma once

#include "game/tutorial/targets/InterfaceControllers.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::game {

class TutorialMechView;

/// The face of one of the level's scripted steps. The model decides which move is allowed, and when the step is over.
class Match3StepController final : public TutorialActionObjectController {
public:
    /// Throws unless the round is playing a scripted step.
    Match3StepController();

    bool TryGetReady() override;
    bool LocksUiWhileWaiting() const override { return true; }
    std::vector<TutorialHiderHoleData> EnumerateHolesForHider() const override;

    bool NeedNonUiInteractionForAction() const override { return true; }
    bool IsActionDone() const override;
    void EndActionTracking() override;

private:
    /// Ends the step as cancelled if the round can no longer go on with it.
    void RequireOpenRound() const;

    /// Lasts as long as the mech and its step.
    Ref<TutorialMechView> _view;
    const match3::TutorialMech* _mech;
    const match3::TutorialMech::Step* _step = nullptr;
};

/// Points at a booster of the level's bar and makes it free, until a scripted step with booster marks has ended.
class InGameBoostButtonController final : public ButtonController {
public:
    explicit InGameBoostButtonController(BoostType boostType);

    bool LocksUiWhileWaiting() const override { return true; }
};

} // namespace tallowby::game

#pragma once

#include "game/app/TutorialLink.h"
#include "game/tutorial/TutorialTriggerController.h"
#include "platform/async/Task.h"

namespace tallowby::game {

class BaseScreen;
class TutorialActionObjectController;
class TutorialArrow;
class TutorialBubble;
class TutorialHider;
class TutorialObjectController;

/// Plays the library's tutorial steps, one at a time, when screens and windows raise their triggers. However a step
/// ends, by an error or by its screen being left too, nothing stays locked. See docs/tutorial.md.
class TutorialController final : public Object, public TutorialLink {
public:
    /// Throws for the first step of the library that is not valid.
    TutorialController();

    /// Throws unless the step has a trigger, and something to show or to wait for.
    static void CheckStep(const TutorialStepLibItem& step);

private:
    using Step = LibPtr<TutorialStepLibItem>;
    using Target = std::shared_ptr<TutorialObjectController>;

    void OnTrigger(TutorialTrigger trigger) override;
    Step PlayingStep() const override { return _playingStep; }

    /// A chain ends at the action it leads to; once the player has made that action on their own, nothing of it
    /// is left to show.
    static bool IsChainMadeAlready(const Step& step);
    /// Records the chain of `step` as finished.
    static void CloseChain(const Step& step);

    Task<> PlayStep(Step step);
    Task<> WaitForTarget(Target target);
    /// Holes are cut once, so their window must have finished opening.
    static Task<> WaitUntilWindowRests(Target target);
    Task<> ShowStepGfx(Step step, Target target);
    Task<> WaitForAction(std::shared_ptr<TutorialActionObjectController> target);
    Task<> WaitForTap();
    /// Ends the step as cancelled if its screen stops working meanwhile.
    Task<> WaitOnScreen(std::function<bool()> condition);
    void EndStep();
    void FinishStepPlaying(const Step& step);

    std::vector<std::pair<Step, TutorialTriggerController>> _steps;
    Ref<TutorialHider> _hider;
    Ref<TutorialBubble> _bubble;
    Ref<TutorialArrow> _arrow;

    Step _playingStep;
    Step _lastFinishedStep;
    Ref<BaseScreen> _stepScreen;
    bool _isSkippedForDebug = false;
};

} // namespace tallowby::game

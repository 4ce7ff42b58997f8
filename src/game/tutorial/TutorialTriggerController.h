#pragma once

#include "game/data/library/TutorialStepLibrary.h"

namespace tallowby::game {

/// Decides whether a step may start when its trigger is raised.
class TutorialTriggerController {
public:
    /// Throws for an unknown trigger, and for a parameter that is not the number which the trigger needs.
    explicit TutorialTriggerController(const TutorialStepLibItem::Trigger& trigger);

    /// `lastFinishedStep` may be null.
    bool IsActivationAllowed(const TutorialStepLibItem* lastFinishedStep) const;

private:
    TutorialTrigger _type;
    /// A step's id, a main level's order or a meta level's id.
    int _number = 0;
};

} // namespace tallowby::game

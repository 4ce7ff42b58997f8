#pragma once

#include "game/data/library/TutorialStepLibrary.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// The tutorial as screens and windows see it. Until the tutorial has been loaded, nothing is playing and triggers
/// are ignored.
class TutorialLink : public Singleton<TutorialLink> {
public:
    /// Starts the first open step that waits for this trigger, unless a step is playing.
    static void ActivateTrigger(TutorialTrigger trigger) {
        if (TutorialLink* link = TryInstance())
            link->OnTrigger(trigger);
    }
    /// Null while none is playing.
    static LibPtr<TutorialStepLibItem> CurrentStep() { return TryInstance() ? Instance().PlayingStep() : nullptr; }
    static bool IsPlaying() { return CurrentStep() != nullptr; }

protected:
    virtual ~TutorialLink() = default;

private:
    virtual void OnTrigger(TutorialTrigger trigger) = 0;
    virtual LibPtr<TutorialStepLibItem> PlayingStep() const = 0;
};

} // namespace tallowby::game

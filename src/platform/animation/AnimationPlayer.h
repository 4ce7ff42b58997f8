#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

/// A component that is advanced in the animation phase of every frame in which it runs.
class AnimationPlayer : public Component {
protected:
    /// In scaled time. One that is enabled too late for this frame's phase is advanced by 0 before it is drawn.
    virtual void Advance(float seconds) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription _everyFrame;
    Subscription _firstPose;
};

} // namespace tallowby::platform

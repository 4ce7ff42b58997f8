/*
 * Subscribes a player to the frame loop while it is enabled.
 */
#include "platform/animation/AnimationPlayer.h"

#include "platform/async/FrameLoop.h"

namespace tallowby::platform {

void AnimationPlayer::OnEnable() {
    // Whichever phase comes first drops `_firstPose`, so that one serves only the first advance
    // after enabling.
    const auto advance = [this](float seconds) {
        _firstPose.Reset();
        Advance(seconds);
    };
    FrameLoop& loop = FrameLoop::Instance();
    _everyFrame = loop.On(Phase::Animation).Subscribe([advance] { advance(Time::Delta()); });
    _firstPose = loop.On(Phase::LateUpdate).Subscribe([advance] { advance(0); });
}

void AnimationPlayer::OnDisable() {
    _everyFrame.Reset();
    _firstPose.Reset();
}

} // namespace tallowby::platform

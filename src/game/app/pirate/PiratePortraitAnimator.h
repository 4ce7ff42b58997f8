#pragma once

#include "platform/scene/Component.h"

namespace tallowby::platform {
class Animator;
}

namespace tallowby::game {

/// Switches the pirate's rig between its animations, each of which is named after its emotion. Fields: `animator`.
class PiratePortraitAnimator final : public Component {
public:
    enum class EmotionType { Idle, Happy, Sad, Combo, Scary };

    /// The emotion that is playing already is not restarted.
    void PlayEmotion(EmotionType emotion);

    void Bind(Fields& fields) override;

private:
    Ref<Animator> _animator;
};

using PirateEmotion = PiratePortraitAnimator::EmotionType;

} // namespace tallowby::game

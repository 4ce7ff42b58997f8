/*
 * Fires the animator trigger named after an emotion, unless that state is already playing.
 */
#include "game/app/pirate/PiratePortraitAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(PiratePortraitAnimator);

void PiratePortraitAnimator::PlayEmotion(EmotionType emotion) {
    // Must keep the order of EmotionType, whose value is the index; at() throws for one past the
    // end.
    static constexpr std::array<std::string_view, 5> NAMES{"Idle", "Happy", "Sad", "Combo", "Scary"};
    const std::string_view name = NAMES.at(static_cast<size_t>(emotion));
    if (_animator->StateName() != name)
        _animator->SetTrigger(name);
}

void PiratePortraitAnimator::Bind(Fields& fields) {
    fields("animator", _animator);
}

} // namespace tallowby::game

/*
 * Plays a named state on the node's text by laying the text out afresh and then altering its
 * visible characters, each one starting a little later than the one before. Play copies the chosen
 * state and draws its first frame at time zero. OnUpdate then advances the clock and redraws until
 * the state's total time is reached, and stops. The modifiers are read from content as slots, and
 * a state with an empty slot is refused when it is played.
 */
#include "game/app/text/TextCharAnimator.h"

#include <algorithm>

#include "game/app/text/TextVertexModifier.h"
#include "platform/async/FrameLoop.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "services/logging/Debug.h"

namespace tallowby::game {

REGISTER_COMPONENT(TextCharAnimator);

namespace {

struct ModifierData {
    void Bind(Fields& fields) { fields("gradient", gradient)("transform", transform); }

    std::optional<Gradient> gradient;
    std::optional<TextTransformModifier> transform;
};

} // namespace

TextCharAnimatorState::Slot TextCharAnimatorState::Slot::Read(const DataReader& data) {
    if (data.IsNull())
        return {};
    const auto [gradient, transform] = data.As<ModifierData>();
    // The flags are equal when both effects or neither were given, so this leaves exactly one. A
    // null entry has already returned an empty slot, which IsValid reports later.
    if (gradient.has_value() == transform.has_value())
        throw DataError("expected either a gradient or a transform");
    if (gradient)
        return {std::make_shared<TextColorGradientModifier>(*gradient)};
    return {std::make_shared<TextTransformModifier>(*transform)};
}

bool TextCharAnimatorState::IsValid() const {
    return std::ranges::all_of(modifiers, [](const Slot& slot) { return slot.modifier != nullptr; });
}

// Counts one delay for each character, although the last one waits one delay less. With a duration
// of 0.5, a delay of 0.1 and 3 characters this gives 0.8, while the last letter finishes at 0.7.
float TextCharAnimatorState::TotalTime(int charactersCount) const {
    return duration + characterDelay * static_cast<float>(charactersCount);
}

// With a duration of 0.5 and a delay of 0.1, character 2 at time 0.45 has run for 0.25 and stands
// at 0.5.
float TextCharAnimatorState::Progress(int character, float time) const {
    const float elapsed = time - characterDelay * static_cast<float>(character);
    if (elapsed < 0)
        return 0;
    // A zero duration must not be divided by: the character jumps to its end once its delay has
    // passed.
    return duration > 0 ? Clamp01(elapsed / duration) : 1;
}

void TextCharAnimatorState::Bind(Fields& fields) {
    fields.Required("name", name)("characterDelay", characterDelay)("duration", duration)("modifiers", modifiers);
}

void TextCharAnimator::Play(std::string_view stateName) {
    if (IsPlaying())
        Stop();
    const auto state = std::ranges::find(_states, stateName, &TextCharAnimatorState::name);
    if (state == _states.end())
        return;
    if (!state->IsValid()) {
        Debug::LogError("TextCharAnimatorState: some modifiers are null in state '{}'", state->name);
        return;
    }
    _currentState = *state;
    _currentAnimationTime = 0;
    // This frame's update may be over, and the plain text must not flash up before its letters come in.
    if (const Ref<Text> text = GetNode().Get<Text>())
        ApplyModifiers(*text);
}

// Clearing the state is what makes IsPlaying false. A call while nothing plays still rebuilds the
// text if the reset flag is set.
void TextCharAnimator::Stop() {
    _currentState.reset();
    if (const Ref<Text> text = GetNode().Get<Text>(); text && resetMeshAfterPlaying)
        text->Rebuild();
}

void TextCharAnimator::Bind(Fields& fields) {
    fields("states", _states)("resetMeshAfterPlaying", resetMeshAfterPlaying)("playOnEnable", _playOnEnable);
}

void TextCharAnimator::OnEnable() {
    if (!_playOnEnable.empty())
        Play(_playOnEnable);
}

void TextCharAnimator::OnUpdate() {
    const Ref<Text> text = IsPlaying() ? GetNode().Get<Text>() : nullptr;
    if (!text)
        return;
    _currentAnimationTime += Time::Delta();
    // Counted anew on each update, so the end time follows a text whose visible characters change
    // while the state plays.
    const auto visibleCount = std::ranges::count(text->Characters(), true, &TextCharacter::visible);
    if (_currentAnimationTime >= _currentState->TotalTime(static_cast<int>(visibleCount)))
        Stop();
    else
        ApplyModifiers(*text);
}

void TextCharAnimator::ApplyModifiers(Text& text) const {
    // The modifiers write into the characters, so each frame starts from the plain layout;
    // otherwise its changes would pile up on those of the last frame.
    text.Rebuild();
    int number = 0;
    for (TextCharacter& character : text.Characters()) {
        if (!character.visible)
            continue;
        const TextCharacter plain = character;
        // The number rises for visible characters only, so a hidden one adds no pause between its
        // neighbours.
        const float progress = _currentState->Progress(number++, _currentAnimationTime);
        for (const auto& slot : _currentState->modifiers)
            slot.modifier->ModifyCharacter(character, plain, progress);
    }
}

} // namespace tallowby::game

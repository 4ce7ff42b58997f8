#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tallowby::platform {
class DataReader;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class TextVertexModifier;

/// A named animation. Each visible character runs the modifiers for `duration`, `characterDelay` after the one before.
struct TextCharAnimatorState {
    /// In content: `{gradient: COLOURS}` or `{transform: FIELDS}`.
    struct Slot {
        static Slot Read(const DataReader& data);

        std::shared_ptr<const TextVertexModifier> modifier;
    };

    bool IsValid() const;
    float TotalTime(int charactersCount) const;
    /// From 0 to 1, for the visible character of that number.
    float Progress(int character, float time) const;
    void Bind(Fields& fields);

    std::string name;
    float characterDelay = 0;
    float duration = 0;
    std::vector<Slot> modifiers;
};

/// Animates the `Text` of its node letter by letter. The template "AnimatedTitle" has the states "In" and "Out".
/// Fields: `states`, `resetMeshAfterPlaying`, and `playOnEnable`, a state's name, for a text that a timeline shows.
class TextCharAnimator final : public Component {
public:
    /// Plays a state once, from its start. An unknown name only stops what was playing.
    void Play(std::string_view stateName);
    void Stop();
    bool IsPlaying() const { return _currentState.has_value(); }

    void Bind(Fields& fields) override;

    /// Whether the text goes back to its plain look when a state ends, instead of keeping the last frame.
    bool resetMeshAfterPlaying = false;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void ApplyModifiers(Text& text) const;

    std::vector<TextCharAnimatorState> _states;
    std::string _playOnEnable;
    std::optional<TextCharAnimatorState> _currentState;
    float _currentAnimationTime = 0;
};

} // namespace tallowby::game

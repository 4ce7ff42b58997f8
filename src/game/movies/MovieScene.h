#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "services/audio/AudioTypes.h"

namespace tallowby::platform {
class Animator;
class Drawable;
} // namespace tallowby::platform

namespace tallowby::audio {
class AudioDatabase;
}

namespace tallowby::game {

/// Which ending a movie plays.
enum class EndCondition { Win, Fail };
FIELD_ENUM(EndCondition, "win", "fail");

/// When and where the scene's one text is shown.
struct TextState {
    void Bind(Fields& fields);

    /// Seconds of movie time.
    float time = 0;
    /// Its world position, and its rotation about z alone.
    Ref<Node> position;
};

struct ObjectStateDefinition;

/// One later change of an object's active state.
struct ObjectState {
    enum class ChangeType { Time, EndCondition };

    void Bind(Fields& fields);

    bool state = false;
    ChangeType type = ChangeType::Time;
    /// For `EndCondition` changes: the ending it belongs to.
    EndCondition endCondition = EndCondition::Win;
    /// Seconds of movie time, or seconds since the ending began.
    float timeToChangeState = 0;
    /// The definition that owns this change; set each time the movie returns to its default state.
    const ObjectStateDefinition* definition = nullptr;
};

/// An object that is switched on and off.
struct ObjectStateDefinition {
    void Bind(Fields& fields);

    bool defaultState = false;
    Ref<Node> object;
    std::vector<ObjectState> states;
};

/// A move of the parent of an animator's node, started and stopped by that animator's states.
struct ObjectMoveDirection {
    enum class MoveType { EvaluateTimeCurve, ToPosition };

    void Bind(Fields& fields);

    std::string startTrigger;
    /// May be empty.
    std::string endTrigger;
    MoveType type = MoveType::EvaluateTimeCurve;
    /// World x and y against seconds since the start.
    Curve moveCurveX;
    Curve moveCurveY;
    Ref<Node> toTransform;
    /// World units a second.
    float toPositionSpeed = 1;
    /// Whose `ObjectMoveTriggerBehaviour`s start and stop the move. Its node's parent is what moves.
    Ref<Animator> object;
    /// Whether the animator gets the trigger "AfterMove" when the move ends.
    bool fireAfterMoveTrigger = false;
};

/// A material of a drawable. Drawables have one material each, so the only valid index is 0.
struct MaterialReference {
    void Bind(Fields& fields);

    Ref<Drawable> object;
    int materialId = 0;
};

/// A float of some materials that changes when an animator says so.
struct MaterialPropertyDefinition {
    enum class ChangeType { EvaluateTimeCurve, ToValue };

    void Bind(Fields& fields);

    /// An inactive definition is ignored entirely.
    bool isActive = true;
    std::string startTrigger;
    /// May be empty.
    std::string endTrigger;
    std::string shaderVariable;
    ChangeType type = ChangeType::EvaluateTimeCurve;
    /// The value against seconds since the start.
    Curve changeCurve;
    float toValue = 0;
    /// Value units a second.
    float toValueSpeed = 1;
    std::vector<MaterialReference> references;
};

/// A sound that an animator's state starts and, optionally, another one stops.
struct AudioClipDefinition {
    void Bind(Fields& fields);

    std::string startTrigger;
    /// May be empty.
    std::string endTrigger;
    std::string clipName;
    /// Seconds of running movie clock between the trigger and the start.
    float delay = 0;
    bool loop = false;
    audio::FadingType fadingType = audio::FadingType::None;
};

/// What a movie scene hands to the movie player: everything it drives. Sits on a root node of the scene.
///
/// Fields: `viewport`, `animators`, `objectsStateDefinitions`, `objectsMoveDirections`, `materialPropertyDefinitions`,
/// `cameraShakeTimes`, `textScale`, `textStates`, `audioDatabases`, `audioClipDefinitions`.
class MovieScene final : public Component {
public:
    void Bind(Fields& fields) override;

    /// What the movie camera is fitted to.
    Ref<Node> viewport;
    /// Every animator that the player pauses, resumes and sends "Default", "Win" and "Fail" to, and whose states'
    /// behaviours it listens to.
    std::vector<Ref<Animator>> animators;
    std::vector<ObjectStateDefinition> objectsStateDefinitions;
    std::vector<ObjectMoveDirection> objectsMoveDirections;
    std::vector<MaterialPropertyDefinition> materialPropertyDefinitions;
    /// Seconds of movie time at which the movie camera shakes.
    std::vector<float> cameraShakeTimes;
    /// Multiplies the font size of the scene text.
    float textScale = 1;
    std::vector<TextState> textStates;
    /// Registered with the audio controller while the movie is loaded.
    std::vector<std::shared_ptr<audio::AudioDatabase>> audioDatabases;
    std::vector<AudioClipDefinition> audioClipDefinitions;
};

} // namespace tallowby::game

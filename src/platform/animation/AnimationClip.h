#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Curve.h"
#include "platform/core/Json.h"

namespace tallowby::platform {

class Fields;
class Sprite;

/// How one property of one node changes. Content writes it as `Path.property: keys`; see docs/animation.md.
struct AnimationChannel {
    /// How a keyed value combines with the value that the property had before it was animated.
    enum class Mode { Set, Add, Multiply };

    /// A key whose value cannot be blended: a sprite, or else anything that the field can read.
    struct Switch {
        float time;
        std::optional<std::shared_ptr<Sprite>> sprite;
        std::shared_ptr<const Json> value;
    };

    /// `duration` and `ease` are the clip's, where it names them.
    static AnimationChannel Read(std::string_view label, const DataReader& data, std::optional<float> duration,
                                 std::optional<Ease> ease);

    float LastKeyTime() const;
    const Switch& SwitchAt(float time) const;

    std::string path;
    /// Whether the node may be missing.
    bool optional = false;
    std::string property;
    Mode mode = Mode::Set;

    /// One for each number of the value. A channel has either these or switches.
    std::vector<Curve> curves;
    std::vector<Switch> switches;
};

/// Channels that play together. It names its nodes by path, so that any number of objects can share it.
struct AnimationClip {
    /// Reads a map in which every key with a dot is a channel. Its other keys are "duration", "loop", "ease" and
    /// those of `otherFields`.
    static AnimationClip Read(const DataReader& data, Fields otherFields);

    /// The place within the clip after `time` seconds of playing it.
    float TimeWithin(double time) const;

    float duration = 0;
    bool loop = false;
    std::vector<AnimationChannel> channels;
};

} // namespace tallowby::platform

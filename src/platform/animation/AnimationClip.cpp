/*
 * Reads clips and their channels from content, and finds where in a clip a playing time falls. A
 * clip's settings are read before its channels, which need the duration to place keys without
 * times and the ease for keys without their own. A channel's label gives the node, the property
 * and the way to combine, and its first key decides whether it holds curves, one per number, or
 * switches that jump from value to value.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation/Keys.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

bool StripSuffix(std::string_view& text, char suffix) {
    const bool found = text.ends_with(suffix);
    text.remove_suffix(found ? 1 : 0);
    return found;
}

// For "Body?.scale*", the sign goes first and gives Multiply, the last dot parts "Body?" from
// "scale", and the question mark then makes "Body" optional. The path of ".scale" is empty.
void ReadLabel(AnimationChannel& channel, std::string_view label) {
    if (StripSuffix(label, '+'))
        channel.mode = AnimationChannel::Mode::Add;
    else if (StripSuffix(label, '*'))
        channel.mode = AnimationChannel::Mode::Multiply;
    const size_t dot = label.rfind('.');
    std::string_view path = label.substr(0, dot);
    channel.optional = StripSuffix(path, '?');
    channel.path = path;
    channel.property = label.substr(dot + 1);
}

bool IsFlag(const DataReader& value) {
    return value.Raw().is_boolean();
}

// Text that parses as a colour can be blended and is no switch. Nor is a boolean, which becomes a
// stepped curve.
bool IsSwitch(const DataReader& value) {
    return value.IsNull() || (value.IsText() && !ParseColor(value.AsText()));
}

// nlohmann's `size()` is 1 for a number or boolean and the element count for a list.
int NumberCount(const DataReader& value) {
    return value.IsText() ? Color::length() : static_cast<int>(value.Raw().size());
}

std::vector<Curve> ReadCurves(const std::vector<KeyData>& keys, std::optional<Ease> clipEase) {
    int count = 1;
    for (const KeyData& key : keys)
        count = std::max(count, NumberCount(key.value));

    std::vector<std::vector<Curve::Key>> lanes(count);
    for (const KeyData& key : keys) {
        const bool flag = IsFlag(key.value);
        const Vec4 value = flag ? Vec4(key.value.AsBool()) : key.value.AsVec4();
        // A plain number may stand among keys of several numbers; a boolean may not.
        if (!key.value.IsNumber() && NumberCount(key.value) != count)
            throw DataError("the keys differ in how many numbers they have");
        for (int lane = 0; lane < count; ++lane)
            lanes[lane].push_back({key.time, value[lane], flag ? Ease::Step : key.ease ? key.ease : clipEase});
    }
    return {lanes.begin(), lanes.end()};
}

AnimationChannel::Switch ReadSwitch(const KeyData& key, std::string_view property) {
    if (property == "sprite" || property.ends_with("/sprite"))
        return {key.time, key.value.As<std::shared_ptr<Sprite>>()};
    return {key.time, std::nullopt, std::make_shared<const Json>(key.value.Raw())};
}

/// The span of values without times. Those that do not blend each get an equal share, the last one included.
std::optional<float> SpreadSpan(const DataReader& data, std::optional<float> duration) {
    const std::vector<DataReader> values = data.IsList() ? data.Items() : std::vector<DataReader>();
    if (!duration || values.empty() || !(IsSwitch(values.front()) || IsFlag(values.front())))
        return duration;
    // Four flags in 2 seconds span 2 * (1 - 1/4) = 1.5, which leaves 0.5 for the last.
    return *duration * (1 - 1 / static_cast<float>(values.size()));
}

} // namespace

AnimationChannel AnimationChannel::Read(std::string_view label, const DataReader& data, std::optional<float> duration,
                                        std::optional<Ease> ease) {
    AnimationChannel channel;
    ReadLabel(channel, label);
    const std::vector<KeyData> keys = ReadKeys(data, SpreadSpan(data, duration));
    if (IsSwitch(keys.front().value)) {
        for (const KeyData& key : keys)
            channel.switches.push_back(ReadSwitch(key, channel.property));
    } else {
        channel.curves = ReadCurves(keys, ease);
    }
    return channel;
}

float AnimationChannel::LastKeyTime() const {
    // The curves of a channel are built from the same keys, so the first speaks for all.
    return curves.empty() ? switches.back().time : curves.front().LastKeyTime();
}

// Needs at least one switch, sorted by time. A switch holds from its own time on, and the first
// also covers the time before it.
const AnimationChannel::Switch& AnimationChannel::SwitchAt(float time) const {
    const auto next = std::ranges::upper_bound(switches, time, {}, &Switch::time);
    return next == switches.begin() ? *next : *std::prev(next);
}

AnimationClip AnimationClip::Read(const DataReader& data, Fields otherFields) {
    AnimationClip clip;
    std::optional<float> duration;
    std::optional<Ease> ease;
    otherFields("duration", duration)("loop", clip.loop)("ease", ease);

    std::vector<std::pair<std::string, DataReader>> channels;
    for (const auto& [key, value] : data.Members()) {
        if (const Field* field = otherFields.Find(key))
            DataReader::Within(key, [&] { field->type->read(field->address, value); });
        else if (key.find('.') != std::string::npos)
            channels.emplace_back(key, value);
        else
            throw DataError("\"" + key + "\" is neither a setting nor a channel such as \"Body.scale\" or \".scale\"");
    }

    for (const auto& [label, keys] : channels) {
        DataReader::Within(label,
                           [&] { clip.channels.push_back(AnimationChannel::Read(label, keys, duration, ease)); });
        clip.duration = std::max(clip.duration, clip.channels.back().LastKeyTime());
    }
    // A given duration wins even over later keys, and a negative one becomes 0.
    clip.duration = std::max(duration.value_or(clip.duration), 0.0f);
    return clip;
}

// At 5 seconds, a clip of 2 gives 1 if it loops and 2 if not. A duration of 0 must not reach
// `fmod`, which would give NaN.
float AnimationClip::TimeWithin(double time) const {
    const double played = std::max(time, 0.0);
    return static_cast<float>(loop && duration > 0 ? std::fmod(played, duration) : std::min<double>(played, duration));
}

} // namespace tallowby::platform

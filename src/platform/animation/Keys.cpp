/*
 * Turns the spellings of a key list into timed keys, leaving the values unread for the caller. The
 * first item of a list alone decides which spelling is expected.
 */
#include "platform/animation/Keys.h"

#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

KeyData ReadTimedKey(const DataReader& data) {
    const std::vector<DataReader> parts = data.Items();
    if (parts.size() != 2 && parts.size() != 3)
        throw DataError("a key is [time, value] or [time, value, ease]");
    return {parts[0].As<float>(), parts[1], parts.size() == 3 ? std::optional(parts[2].As<Ease>()) : std::nullopt};
}

std::vector<KeyData> Spread(const std::vector<DataReader>& values, float span) {
    // At least 1, so a single value lands on time 0 instead of dividing by zero. Three values over
    // a span of 2 get the times 0, 1 and 2.
    const float steps = std::max(static_cast<float>(values.size()) - 1, 1.0f);
    std::vector<KeyData> keys;
    for (const DataReader& value : values)
        keys.push_back({span * (static_cast<float>(keys.size()) / steps), value});
    return keys;
}

} // namespace

std::vector<KeyData> ReadKeys(const DataReader& data, std::optional<float> span) {
    if (!data.IsList())
        return {{0, data}};
    const std::vector<DataReader> items = data.Items();
    if (items.empty())
        throw DataError("there are no keys");
    if (!items.front().IsList()) {
        if (!span)
            throw DataError("values without times need a \"duration\" to be spread over");
        return Spread(items, *span);
    }

    std::vector<KeyData> keys;
    std::ranges::transform(items, std::back_inserter(keys), ReadTimedKey);
    // Equal times pass, which is how a curve gets its jumps.
    if (!std::ranges::is_sorted(keys, {}, &KeyData::time))
        throw DataError("the keys are not in order of time");
    return keys;
}

} // namespace tallowby::platform

/*
 * Reads typed fields out of a parsed JSON object and reports a wrong shape as `JsonError`. Each
 * getter looks its key up through `Field`, which gives a null for a missing one, and a converter
 * then maps null to zero or to an empty result. Nested records share ownership of the whole parsed
 * tree, so they may outlive the record they came from.
 */
#include "match3/core/level/JsonRecord.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tallowby::match3 {

namespace {

using Json = nlohmann::json;

void Require(bool isRightType, std::string_view key, std::string_view type) {
    if (!isRightType)
        throw JsonError(fmt::format("Invalid JSON: '{}' must be {}", key, type));
}

double AsNumber(const Json& value, std::string_view key, double lowest, double highest) {
    Require(value.is_null() || value.is_number(), key, "a number");
    const double number = value.is_null() ? 0 : value.get<double>();
    // Must come before the callers' narrowing casts, as converting an out-of-range double is
    // undefined.
    Require(lowest <= number && number <= highest, key, "within range");
    return number;
}

int AsInt(const Json& value, std::string_view key) {
    const double number = AsNumber(value, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // 2.0 passes as 2, while 2.5 is refused.
    Require(number == std::trunc(number), key, "a whole number");
    return static_cast<int>(number);
}

float AsFloat(const Json& value, std::string_view key) {
    return static_cast<float>(
        AsNumber(value, key, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
}

template <class Read>
auto AsList(const Json& value, std::string_view key, Read readItem) {
    Require(value.is_null() || value.is_array(), key, "a list");
    std::vector<decltype(readItem(value, key))> items;
    // A null iterates zero times and gives an empty list. A null item still counts: [1,null,3]
    // read as ints gives 1, 0, 3.
    for (const Json& item : value)
        items.push_back(readItem(item, key));
    return items;
}

} // namespace

JsonRecord JsonRecord::Parse(std::string_view text) {
    // With exceptions off, a syntax error yields a discarded value. That is no object either, so
    // the check below covers both cases.
    auto root = std::make_shared<const Json>(Json::parse(text, nullptr, /*allow_exceptions=*/false));
    if (!root->is_object())
        throw JsonError("Invalid JSON: the text must hold an object");
    return JsonRecord(std::move(root));
}

const Json& JsonRecord::Field(std::string_view key) const {
    // Static because a reference to it is returned. A default-constructed value is null.
    static const Json MISSING;
    const auto found = _value->find(key);
    return found == _value->end() ? MISSING : *found;
}

JsonRecord JsonRecord::AsRecord(const Json& value, std::string_view key) const {
    Require(value.is_null() || value.is_object(), key, "an object");
    // The aliasing constructor points at the nested value but holds a share in the root. A record
    // made from null works too: each lookup in it finds nothing and reads as missing.
    return JsonRecord(std::shared_ptr<const Json>(_value, &value));
}

int JsonRecord::Int(std::string_view key) const {
    return AsInt(Field(key), key);
}

std::string JsonRecord::Text(std::string_view key) const {
    const Json& value = Field(key);
    Require(value.is_null() || value.is_string(), key, "a text");
    return value.is_null() ? std::string() : value.get<std::string>();
}

JsonRecord JsonRecord::Record(std::string_view key) const {
    return AsRecord(Field(key), key);
}
std::vector<int> JsonRecord::Ints(std::string_view key) const {
    return AsList(Field(key), key, AsInt);
}
std::vector<float> JsonRecord::Floats(std::string_view key) const {
    return AsList(Field(key), key, AsFloat);
}

std::vector<JsonRecord> JsonRecord::Records(std::string_view key) const {
    return AsList(Field(key), key, [this](const Json& item, std::string_view name) { return AsRecord(item, name); });
}

} // namespace tallowby::match3

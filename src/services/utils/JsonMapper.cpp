/*
 * Maps records to and from ordered JSON through one listing of their members. A mapper stands on a
 * single JSON value, with a source when reading or a target when writing. Member and Element make
 * a mapper for a nested value, and a record's Map leads back into Member, so nesting follows the
 * records. Mappers hold plain pointers, so the document must outlive them.
 */
#include "services/utils/JsonMapper.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "jsontext/JsonText.h"

namespace tallowby {
namespace {

using Document = nlohmann::ordered_json;

// A number is shown by its value and anything else by its type, as in "expected true or false,
// found string".
[[noreturn]] void Reject(const Document& json, std::string_view expected) {
    throw std::runtime_error(
        fmt::format("expected {}, found {}", expected, json.is_number() ? json.dump() : std::string(json.type_name())));
}

template <class T>
T ReadInteger(const Document& json) {
    // Unsigned comes first because is_number_integer holds for unsigned numbers too, and those
    // above the signed 64-bit maximum would not survive the other branch. A number with a fraction
    // part, even 1.0, fits neither and is rejected.
    if (json.is_number_unsigned()) {
        if (const auto number = json.get<std::uint64_t>(); std::in_range<T>(number))
            return static_cast<T>(number);
    } else if (json.is_number_integer()) {
        if (const auto number = json.get<std::int64_t>(); std::in_range<T>(number))
            return static_cast<T>(number);
    }
    Reject(json, fmt::format("an integer from {} to {}", std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Types are checked before get, whose own exceptions are not std::runtime_error: Member would not
// catch them to add its key.
template <class T>
T ReadScalar(const Document& json) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            Reject(json, "true or false");
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger<T>(json);
    } else if constexpr (std::is_floating_point_v<T>) {
        // The check is made after conversion to T, so 1e39 is refused for a float but accepted for
        // a double.
        if (!json.is_number() || !std::isfinite(json.get<T>()))
            Reject(json, "a number");
    } else if (!json.is_string()) {
        Reject(json, "a text");
    }
    return json.get<T>();
}

template <class T>
void MapScalar(const Document* source, Document* target, T& value) {
    if (target)
        *target = value;
    else if (!source->is_null())
        value = ReadScalar<T>(*source);
}

/// Copying a document recurses, so endless nesting would overflow the stack.
constexpr std::size_t MAX_DEPTH = 100;

// From {"level": {"min": "a", "max": 3}} this collects only "level.min" with "a"; numbers, lists
// and nulls are passed over.
void CollectTexts(const Document& group, const std::string& prefix, std::map<std::string, std::string>& texts) {
    for (const auto& [name, value] : group.items()) {
        // A name with a dot would be written back as a group, on top of a real one.
        if (name.find('.') != std::string::npos)
            continue;
        if (value.is_string())
            texts[prefix + name] = value;
        else if (value.is_object())
            CollectTexts(value, prefix + name + ".", texts);
    }
}

} // namespace

double ShortestDouble(float value) {
    const std::string digits = fmt::to_string(value);
    double wide = value;
    std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    return wide;
}

void JsonMapper::ReadText(std::string_view text, const Step& read) {
    const Document document = jsontext::ParseJson(text, MAX_DEPTH);
    if (!document.is_object())
        Reject(document, "an object");
    JsonMapper mapper(&document, nullptr);
    read(mapper);
}

std::string JsonMapper::WriteText(const Step& write) {
    Document document;
    JsonMapper mapper(nullptr, &document);
    write(mapper);
    // Bytes that are not valid UTF-8 become replacement characters; by default dump would throw on
    // them.
    return document.dump(-1, ' ', false, Document::error_handler_t::replace);
}

bool JsonMapper::IsReadingNull() const {
    return IsReading() && _source->is_null();
}

// A null source passes as a record without members, since find on it finds nothing. When writing,
// only a null target is turned into an object, so "level.min" and "level.max" end up in the same
// one.
void JsonMapper::BeginObject() {
    if (IsReading()) {
        if (!_source->is_object() && !_source->is_null())
            Reject(*_source, "an object");
    } else if (_target->is_null()) {
        *_target = Document::object();
    }
}

void JsonMapper::AllTexts(std::map<std::string, std::string>& texts) {
    if (!IsReading()) {
        // Only keys already in the map are written; a dotted key is split again by Member into
        // nested objects.
        for (auto& [key, text] : texts)
            (*this)(key, text);
        return;
    }
    texts.clear();
    CollectTexts(*_source, "", texts);
}

void JsonMapper::Member(std::string_view key, const Step& map) {
    // "level.min" opens "level" and maps "min" inside it, one dot per call. When reading, a
    // missing "level" ends it there.
    if (const auto dot = key.find('.'); dot != std::string_view::npos) {
        Member(key.substr(0, dot), [&](JsonMapper& nested) {
            nested.BeginObject();
            nested.Member(key.substr(dot + 1), map);
        });
        return;
    }
    if (!IsReading()) {
        // Indexing adds the key at once, so an empty optional is written as null. Adding another
        // member may move this one in memory, so the mapper must not be kept after map returns.
        JsonMapper member(nullptr, &(*_target)[std::string(key)]);
        map(member);
        return;
    }
    const auto found = _source->find(std::string(key));
    if (found == _source->end() || found->is_null())
        return;
    try {
        JsonMapper member(&*found, nullptr);
        map(member);
    } catch (const std::runtime_error& error) {
        // Each level puts its key in front, so a fault in "level.min" reads "level: min: expected
        // ...".
        throw std::runtime_error(fmt::format("{}: {}", key, error.what()));
    }
}

// A null source has size 0 and gives an empty list. When writing, the array is set even for size
// 0, which yields [] rather than null.
std::size_t JsonMapper::BeginArray(std::size_t size) {
    if (!IsReading()) {
        *_target = Document::array();
        return size;
    }
    if (!_source->is_array() && !_source->is_null())
        Reject(*_source, "a list");
    return _source->size();
}

JsonMapper JsonMapper::Element(std::size_t index) {
    // When reading, the index must be below the size from BeginArray, as this access is unchecked;
    // when writing, the array grows to take it.
    return IsReading() ? JsonMapper(&(*_source)[index], nullptr) : JsonMapper(nullptr, &(*_target)[index]);
}

void JsonMapper::Value(bool& value) {
    MapScalar(_source, _target, value);
}

void JsonMapper::Value(std::int32_t& value) {
    MapScalar(_source, _target, value);
}

void JsonMapper::Value(std::uint32_t& value) {
    MapScalar(_source, _target, value);
}

void JsonMapper::Value(std::int64_t& value) {
    MapScalar(_source, _target, value);
}

void JsonMapper::Value(std::uint64_t& value) {
    MapScalar(_source, _target, value);
}

void JsonMapper::Value(float& value) {
    // An infinite or NaN value is dumped as null, and so leaves the member as it was when read
    // back.
    if (IsReading())
        MapScalar(_source, _target, value);
    else
        *_target = ShortestDouble(value);
}

void JsonMapper::Value(double& value) {
    MapScalar(_source, _target, value);
}

void JsonMapper::Value(std::string& value) {
    MapScalar(_source, _target, value);
}

} // namespace tallowby

#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tallowby {

/// The double that prints as the float does, so that 0.99f is written as 0.99 rather than 0.9900000095367432.
double ShortestDouble(float value);

/// Reads and writes records whose JSON members are listed once:
///
///     void LivesData::Map(JsonMapper& json) { json("count", count)("maxCount", maxCount); }
///
/// A member is a number, bool, text, enumeration (stored as its integer), another record, or a vector, optional or
/// shared_ptr of these. Reading leaves a member that is missing or null as it was, and throws std::runtime_error,
/// naming the member, when its value has another type or does not fit. Writing keeps the listed order.
class JsonMapper {
public:
    template <class T>
    static void Read(const nlohmann::ordered_json& json, T& value) {
        JsonMapper(&json, nullptr).Value(value);
    }

    /// Throws when the text is not JSON, or is not an object.
    template <class T>
    static T Parse(std::string_view text) {
        T record{};
        ReadText(text, [&](JsonMapper& json) { json.Value(record); });
        return record;
    }

    template <class T>
    static std::string ToText(const T& record) {
        // One listing serves both directions, so it cannot be const; writing changes nothing.
        return WriteText([&](JsonMapper& json) { json.Value(const_cast<T&>(record)); });
    }

    /// Maps one member. A key with dots, such as "level.min", names a member of nested objects.
    template <class T>
    JsonMapper& operator()(std::string_view key, T& value) {
        Member(key, [&](JsonMapper& json) { json.Value(value); });
        return *this;
    }

    /// Maps every text below this record, at any depth, by its key with dots.
    void AllTexts(std::map<std::string, std::string>& texts);

private:
    using Step = std::function<void(JsonMapper&)>;

    JsonMapper(const nlohmann::ordered_json* source, nlohmann::ordered_json* target)
        : _source(source), _target(target) {}

    static void ReadText(std::string_view text, const Step& read);
    static std::string WriteText(const Step& write);

    bool IsReading() const { return _source != nullptr; }
    bool IsReadingNull() const;
    void BeginObject();
    void Member(std::string_view key, const Step& map);
    /// Answers how many elements there are to map: the stored array's when reading, else `size`.
    std::size_t BeginArray(std::size_t size);
    JsonMapper Element(std::size_t index);

    void Value(bool& value);
    void Value(std::int32_t& value);
    void Value(std::uint32_t& value);
    void Value(std::int64_t& value);
    void Value(std::uint64_t& value);
    void Value(float& value);
    void Value(double& value);
    void Value(std::string& value);

    template <class T>
        requires std::is_enum_v<T>
    void Value(T& value) {
        auto number = static_cast<std::int32_t>(value);
        Value(number);
        value = static_cast<T>(number);
    }

    template <class T>
        requires requires(T record, JsonMapper json) { record.Map(json); }
    void Value(T& record) {
        BeginObject();
        record.Map(*this);
    }

    template <class T>
    void Value(std::optional<T>& value) {
        if (IsReading() && !IsReadingNull())
            value = T{};
        if (value)
            Value(*value);
    }

    /// The pointer is never null after reading.
    template <class T>
    void Value(std::shared_ptr<T>& value) {
        if (IsReading())
            value = std::make_shared<T>();
        if (value)
            Value(*value);
    }

    template <class List>
        requires requires(List list) { list.emplace_back(); }
    void Value(List& list) {
        const std::size_t size = BeginArray(list.size());
        if (IsReading())
            list = List(size);
        for (std::size_t i = 0; i < size; ++i)
            Element(i).Value(list[i]);
    }

    const nlohmann::ordered_json* _source;
    nlohmann::ordered_json* _target;
};

} // namespace tallowby

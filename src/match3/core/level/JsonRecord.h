#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tallowby::match3 {

/// A text that is not JSON, or not of the expected shape.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a JSON object by key. A missing or null value reads as 0 or as empty; one of another type throws `JsonError`.
class JsonRecord {
public:
    /// The text must hold an object.
    static JsonRecord Parse(std::string_view text);

    int Int(std::string_view key) const;
    std::string Text(std::string_view key) const;
    JsonRecord Record(std::string_view key) const;
    std::vector<int> Ints(std::string_view key) const;
    std::vector<float> Floats(std::string_view key) const;
    std::vector<JsonRecord> Records(std::string_view key) const;

private:
    explicit JsonRecord(std::shared_ptr<const nlohmann::json> value) : _value(std::move(value)) {}

    const nlohmann::json& Field(std::string_view key) const;
    JsonRecord AsRecord(const nlohmann::json& value, std::string_view key) const;

    /// Points into the parsed text and keeps all of it alive.
    std::shared_ptr<const nlohmann::json> _value;
};

} // namespace tallowby::match3

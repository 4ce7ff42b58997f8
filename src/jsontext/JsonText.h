/// Reading JSON text from outside: saved records, a server's answers, content.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tallowby::jsontext {

/// Refuses a text that nests deeper than its reader allows.
class TooDeep : public std::runtime_error {
public:
    TooDeep() : std::runtime_error("the JSON nests too deeply") {}
};

/// Builds `text`, keeping each object's members in the order of the text, in time that grows with its length alone,
/// however many members an object has. A member named twice keeps its first place and its last value, as
/// `ordered_json::parse` has it. Throws `nlohmann::ordered_json::parse_error` for a text that is not JSON, with the
/// message that `parse` gives, and `TooDeep` for one whose arrays and objects nest deeper than `maxDepth`: copying,
/// comparing and writing JSON recurse.
nlohmann::ordered_json ParseJson(std::string_view text, std::size_t maxDepth);

} // namespace tallowby::jsontext

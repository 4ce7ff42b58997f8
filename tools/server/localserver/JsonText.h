/// Reading the JSON that the server is sent and keeps.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tallowby::localserver {

/// Keeps each object's members in the order of the text, as the game wrote them.
using Json = nlohmann::ordered_json;

/// Builds `text` in time that grows with its length alone, however many members an object has. A member named twice
/// keeps its first place and its last value. Throws `Json::exception` for a text that is not JSON, and `ApiError` for
/// one that nests deeper than `maxDepth`, since copying and writing JSON recurse.
Json ParseJson(std::string_view text, size_t maxDepth);

} // namespace tallowby::localserver

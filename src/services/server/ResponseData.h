/// The envelope around every answer of the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "services/utils/JsonMapper.h"

namespace tallowby::server {

/// A block that has any member, even an empty one, reports an error.
struct ErrorData {
    int code = 0;
    std::optional<std::string> message;
    std::optional<std::vector<std::string>> stack;

    bool operator==(const ErrorData&) const = default;
    void Map(JsonMapper& json) { json("code", code)("message", message)("stack", stack); }
};

struct RedirectData {
    std::string project;
    std::string host;
    std::string pid;

    void Map(JsonMapper& json) { json("project", project)("host", host)("pid", pid); }
};

struct SystemData {
    std::string host;
    int pid = 0;
    /// The server's clock in UTC milliseconds.
    uint64_t time = 0;
    float generation = 0;
    std::string origin;

    void Map(JsonMapper& json) {
        json("host", host)("pid", pid)("time", time)("generation", generation)("origin", origin);
    }
};

template <class T>
struct ResponseData {
    ErrorData error;
    RedirectData redirect;
    T response{};
    SystemData system;

    void Map(JsonMapper& json) {
        json("error", error)("redirect", redirect)("system", system);
        if constexpr (!std::is_empty_v<T>)
            json("response", response);
    }
};

} // namespace tallowby::server

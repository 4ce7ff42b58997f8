#pragma once

#include <string>

namespace tallowby::server {

/// Who is asking, and where. Every URL is built from the values of its moment.
struct AuthData {
    std::string project;
    std::string serverKey;
    std::string platform;
    /// Empty for a player whom the server has not registered yet.
    std::string platformId;
    /// A host without scheme, perhaps with a path; empty for the project's default host.
    std::string apiUrl;
    std::string staticUrl;
    /// A path segment that the server assigns.
    std::string pid;
    std::string origin;
    std::string locale;
};

} // namespace tallowby::server

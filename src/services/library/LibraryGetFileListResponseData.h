#pragma once

#include <string>
#include <vector>

namespace tallowby {
class JsonMapper;
}

namespace tallowby::library {

/// The index of the library files shipped with the game, one for each locale.
struct LibraryGetFileListResponseData {
    struct File {
        std::string locale;
        std::string fileName; ///< The library's address on the static content host.

        void Map(JsonMapper& json);
    };

    struct Response {
        std::vector<File> files;
        std::string localeDefault;
    } response;

    void Map(JsonMapper& json);
};

} // namespace tallowby::library

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/data/library/LibraryFwd.h"

namespace tallowby::game {

enum class LibrarySource { Undefined, Server, Cache, Embed };

/// Keeps a copy of the game library in the player's folder, so that the game can start without the server.
class LocalLibraryProvider {
public:
    /// The preference that holds the cached library's address. Without it the cache counts as absent.
    static constexpr const char* LIBRARY_URL_PLAYER_PREFS_KEY = "localLibraryUrl";
    static constexpr const char* LIBRARY_PERSISTENT_FOLDER = "Library";
    static constexpr const char* LIBRARY_PERSISTENT_FILENAME = "Library.txt";
    static constexpr const char* LIBRARY_LIST_STREAMING_ASSETS_FILENAME = "LibraryList.txt";

    struct LocalLibrary {
        std::shared_ptr<LibrariesData> data;
        std::string url;
        LibrarySource source = LibrarySource::Undefined;
    };

    /// The cached library. A cache that is missing, damaged or older than the application is first restored from the
    /// shipped files, which throws when those are unusable.
    static std::optional<LocalLibrary> TryGetLibrariesData();

    /// A failed write is logged, and leaves the earlier cache in force.
    static void SaveLibrariesData(const LibrariesData& data, const std::string& sourceUrl);
};

} // namespace tallowby::game

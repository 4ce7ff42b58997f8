#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "services/assets/CacheInfo.h"

namespace tallowby::match3 {
class Level;
}

namespace tallowby::game {

/// A level file that is nowhere to be had, or is not a level.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Finds a level file and imports it. It looks among the shipped files, then in the cache of downloaded levels, then on
/// the static content host, and last for whatever file the shipped index names for the level's order.
class LevelImporterFactory {
public:
    /// The order of a level that the index cannot stand in for.
    static constexpr int NO_ORDER = -1;
    static constexpr int DOWNLOAD_TIMEOUT_MS = 10'000;

    /// The first text found decides; throws `LevelFileError` if it does not import. Only a download that did is cached,
    /// and a cached file that does not is deleted.
    Task<std::shared_ptr<match3::Level>> LoadLevelAsync(std::string fileName, int levelOrder, CancellationToken token);

private:
    std::optional<std::string> TryLoadJsonUsingLevelOrder(int levelOrder);

    /// Read at the first need.
    std::optional<assets::LevelsCacheInfo> _levelsCache;
};

} // namespace tallowby::game

#include "game/data/library/LocalLibraryProvider.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "game/data/common/GameStorageController.h"
#include "game/data/common/Text.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LibraryList.h"
#include "game/data/player/Player.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "services/device/OperatingSystem.h"
#include "services/library/LibraryGetFileListResponseData.h"
#include "services/logging/Debug.h"
#include "services/storage/UniversalFile.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

using Provider = LocalLibraryProvider;
using FileList = library::LibraryGetFileListResponseData;
using storage::UniversalFile;

std::filesystem::path CacheFile() {
    return Folders::Instance().persistent / Provider::LIBRARY_PERSISTENT_FOLDER / Provider::LIBRARY_PERSISTENT_FILENAME;
}

/// Goes to the disk at once, so that a crash does not pair the new file with the old address.
void StoreCacheUrl(const std::string& url) {
    GameStorageController::LocalStorage().Save(Provider::LIBRARY_URL_PLAYER_PREFS_KEY, url);
}

int GetAppVersionCode() {
    return ParseInt(device::OperatingSystem::ReleaseCode()).value();
}

/// A cache file whose bytes can't be had at all, which is no sign of damage to what it holds.
class UnreadableCache : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Empty when no address goes with the cache; throws `UnreadableCache` when its file can't be read, and another error
/// when what it holds is damaged.
std::optional<Provider::LocalLibrary> ReadCache(LibrarySource source) {
    const std::string url = Preferences::Instance().GetString(Provider::LIBRARY_URL_PLAYER_PREFS_KEY);
    if (url.empty())
        return std::nullopt;
    std::error_code error;
    const std::string text = UniversalFile::LoadText(CacheFile(), error);
    if (error)
        throw UnreadableCache(
            fmt::format("the cached library {} cannot be read: {}", CacheFile().string(), error.message()));
    auto data = LibrariesData::FromJson(text);
    LibraryList::Instance().PostLoadData(*data);
    return Provider::LocalLibrary{std::move(data), url, source};
}

std::optional<Provider::LocalLibrary> TryReadCache(LibrarySource source) {
    try {
        return ReadCache(source);
    } catch (const UnreadableCache& error) {
        Debug::LogError("{}", error.what());
        return std::nullopt;
    } catch (const std::exception& error) {
        Debug::LogError("the cached library is damaged: {}", error.what());
        return std::nullopt;
    }
}

FileList::Response ReadShippedFileList() {
    const auto path = Folders::Instance().shipped / Provider::LIBRARY_LIST_STREAMING_ASSETS_FILENAME;
    std::error_code unreadable;
    const std::string text = UniversalFile::LoadText(path, unreadable);
    if (unreadable)
        throw std::runtime_error(
            fmt::format("the list of shipped libraries {} cannot be read: {}", path.string(), unreadable.message()));
    try {
        return JsonMapper::Parse<FileList>(text).response;
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("the list of shipped libraries {} is damaged: {}", path.string(), error.what()));
    }
}

/// Why the cache cannot be written: a folder on its way that is not one (the nearest one there must be a folder), or
/// else the system's reason, of making the cache's folder when that failed and of the write when not.
std::string CacheWriteFailure(std::error_code folderError, std::error_code writeError) {
    const std::filesystem::path file = CacheFile();
    std::error_code error;
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto status = std::filesystem::status(folder, error);
        if (std::filesystem::is_directory(status))
            break;
        if (std::filesystem::exists(status))
            return fmt::format("{} is not a folder", folder.string());
        if (folder == folder.parent_path())
            break;
    }
    if (folderError)
        return fmt::format("Can't make the folder {} for the game library: {}", file.parent_path().string(),
                           folderError.message());
    return fmt::format("Can't write the game library to {}: {}", file.string(), writeError.message());
}

/// Nothing when the cache was written; else why not.
std::optional<std::string> WriteCacheFile(std::string_view text) {
    const std::error_code folderError = UniversalFile::CreateDirectory(CacheFile().parent_path());
    std::error_code writeError;
    if (UniversalFile::Save(CacheFile(), text, writeError))
        return std::nullopt;
    return CacheWriteFailure(folderError, writeError);
}

/// Puts the shipped library of the player's language in the cache, and returns its file.
std::filesystem::path RestoreShippedLibrary() {
    SettingsController& settings = Player::Instance().Settings();
    const FileList::Response list = ReadShippedFileList();
    const auto entryOf = [&](const std::string& code) {
        return std::ranges::find(list.files, code, &FileList::File::locale);
    };

    std::string locale = ToLower(settings.Locale());
    if (entryOf(locale) == list.files.end()) {
        locale = list.localeDefault;
        settings.SetLocale(locale);
    }

    Preferences::Instance().DeleteKey(Provider::LIBRARY_URL_PLAYER_PREFS_KEY);
    const auto shippedFile = Folders::Instance().shipped / fmt::format("Library_{}.bin", locale);
    const auto packed = ReadFile(shippedFile);
    const auto text = packed ? Gunzip(*packed) : std::nullopt;
    if (!text)
        throw std::runtime_error(fmt::format("the shipped library {} cannot be read", shippedFile.string()));
    if (const std::optional<std::string> failure = WriteCacheFile(*text))
        throw std::runtime_error(*failure);

    settings.SetLibVersionCode(GetAppVersionCode());
    if (const auto entry = entryOf(locale); entry != list.files.end() && !entry->fileName.empty())
        StoreCacheUrl(entry->fileName);
    return shippedFile;
}

} // namespace

std::optional<Provider::LocalLibrary> LocalLibraryProvider::TryGetLibrariesData() {
    if (Player::Instance().Settings().LibVersionCode() >= GetAppVersionCode()) {
        if (auto cached = TryReadCache(LibrarySource::Cache))
            return cached;
    }
    const std::filesystem::path shippedFile = RestoreShippedLibrary();
    std::optional<Provider::LocalLibrary> restored;
    try {
        restored = ReadCache(LibrarySource::Embed);
    } catch (const UnreadableCache&) {
        throw;
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("the shipped library {} is damaged: {}", shippedFile.string(), error.what()));
    }
    if (!restored)
        throw std::runtime_error(
            fmt::format("the list of shipped libraries {} names no file for {}",
                        (Folders::Instance().shipped / LIBRARY_LIST_STREAMING_ASSETS_FILENAME).string(),
                        shippedFile.filename().string()));
    return restored;
}

void LocalLibraryProvider::SaveLibrariesData(const LibrariesData& data, const std::string& sourceUrl) {
    if (const std::optional<std::string> failure = WriteCacheFile(data.ToJson()); !failure)
        StoreCacheUrl(sourceUrl);
}

} // namespace tallowby::game

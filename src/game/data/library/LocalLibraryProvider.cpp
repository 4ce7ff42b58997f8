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

bool WriteCacheFile(std::string_view text) {
    UniversalFile::CreateDirectory(CacheFile().parent_path());
    return UniversalFile::Save(CacheFile(), text);
}

/// Goes to the disk at once, so that a crash does not pair the new file with the old address.
void StoreCacheUrl(const std::string& url) {
    GameStorageController::LocalStorage().Save(Provider::LIBRARY_URL_PLAYER_PREFS_KEY, url);
}

int GetAppVersionCode() {
    return ParseInt(device::OperatingSystem::ReleaseCode()).value();
}

/// Empty when no address goes with the cache; throws when the cache is damaged.
std::optional<Provider::LocalLibrary> ReadCache(LibrarySource source) {
    const std::string url = Preferences::Instance().GetString(Provider::LIBRARY_URL_PLAYER_PREFS_KEY);
    if (url.empty())
        return std::nullopt;
    auto data = LibrariesData::FromJson(UniversalFile::LoadText(CacheFile()));
    LibraryList::Instance().PostLoadData(*data);
    return Provider::LocalLibrary{std::move(data), url, source};
}

std::optional<Provider::LocalLibrary> TryReadCache(LibrarySource source) {
    try {
        return ReadCache(source);
    } catch (const std::exception& error) {
        Debug::LogError("the cached library is damaged: {}", error.what());
        return std::nullopt;
    }
}

FileList::Response ReadShippedFileList() {
    const auto path = Folders::Instance().shipped / Provider::LIBRARY_LIST_STREAMING_ASSETS_FILENAME;
    try {
        return JsonMapper::Parse<FileList>(UniversalFile::LoadText(path)).response;
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("the list of shipped libraries {} is damaged: {}", path.string(), error.what()));
    }
}

/// Why the cache cannot be written, where a folder on its way tells: the nearest one there must be a folder.
std::string CacheWriteFailure() {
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
    return fmt::format("Can't write the game library to {}", file.string());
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
    if (!WriteCacheFile(*text))
        throw std::runtime_error(CacheWriteFailure());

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
    if (WriteCacheFile(data.ToJson()))
        StoreCacheUrl(sourceUrl);
}

} // namespace tallowby::game

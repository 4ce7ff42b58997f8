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

std::optional<Provider::LocalLibrary> TryReadCache(LibrarySource source) {
    const std::string url = Preferences::Instance().GetString(Provider::LIBRARY_URL_PLAYER_PREFS_KEY);
    if (url.empty())
        return std::nullopt;
    try {
        auto data = LibrariesData::FromJson(UniversalFile::LoadText(CacheFile()));
        LibraryList::Instance().PostLoadData(*data);
        return Provider::LocalLibrary{std::move(data), url, source};
    } catch (const std::exception& error) {
        Debug::LogError("the cached library is damaged: {}", error.what());
        return std::nullopt;
    }
}

FileList::Response ReadShippedFileList() {
    try {
        const auto path = Folders::Instance().shipped / Provider::LIBRARY_LIST_STREAMING_ASSETS_FILENAME;
        return JsonMapper::Parse<FileList>(UniversalFile::LoadText(path)).response;
    } catch (const std::exception&) {
        throw std::runtime_error("failed to get library list from streaming assets!");
    }
}

void RestoreShippedLibrary() {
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
        throw std::runtime_error(fmt::format("library file recovering failed! Can't read {}", shippedFile.string()));
    if (!WriteCacheFile(*text))
        throw std::runtime_error(fmt::format("library file recovering failed! Can't write {}", CacheFile().string()));

    settings.SetLibVersionCode(GetAppVersionCode());
    if (const auto entry = entryOf(locale); entry != list.files.end() && !entry->fileName.empty())
        StoreCacheUrl(entry->fileName);
}

} // namespace

std::optional<Provider::LocalLibrary> LocalLibraryProvider::TryGetLibrariesData() {
    if (Player::Instance().Settings().LibVersionCode() >= GetAppVersionCode()) {
        if (auto cached = TryReadCache(LibrarySource::Cache))
            return cached;
    }
    RestoreShippedLibrary();
    return TryReadCache(LibrarySource::Embed);
}

void LocalLibraryProvider::SaveLibrariesData(const LibrariesData& data, const std::string& sourceUrl) {
    if (WriteCacheFile(data.ToJson()))
        StoreCacheUrl(sourceUrl);
}

} // namespace tallowby::game

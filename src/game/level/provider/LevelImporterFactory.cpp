/*
 * Turns a level's file name into an imported level, trying one source of text after another until
 * one has it. A source that has nothing returns an empty optional and the search goes on, while
 * text that fails to import ends it with an exception. Downloaded text is written to the cache
 * only after its import, and the shipped index is parsed once and kept in the factory.
 */
#include "game/level/provider/LevelImporterFactory.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/common/InternetChecker.h"
#include "game/data/server/GameRequestController.h"
#include "game/level/views/seabattle/ShipView.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/level/LevelImporterFactory.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/seabattle/SeaBattleBlock.h"
#include "match3/rules/Level.h"
#include "match3/rules/MechId.h"
#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/net/HttpClient.h"
#include "services/assets/AssetNames.h"
#include "services/logging/Debug.h"
#include "services/storage/UniversalFile.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

namespace fs = std::filesystem;

/// The name comes from a library that may have been downloaded, and must not lead out of the cache.
bool IsSafeFileName(const std::string& fileName) {
    const fs::path path(fileName);
    // Refuses empty and absolute names, backslashes, NUL characters and any ".." component.
    // "a/../b.json" is refused, but "a..b.json" passes because the dots are only part of a name.
    // The explicit length 2 keeps the NUL in the searched set.
    return !fileName.empty() && path.is_relative() &&
           fileName.find_first_of(std::string_view("\\\0", 2)) == fileName.npos &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

std::optional<std::string> TryLoadShippedText(const std::string& fileName) {
    return ReadFile(Folders::Instance().shipped / assets::FlattenPath(fileName));
}

Task<std::optional<std::string>> TryLoadJsonFromServerAsync(std::string fileName, CancellationToken token) {
    if (!InternetChecker::IsConnectionAvailable())
        co_return std::nullopt;
    // Linked to the caller's token, so the request ends at the caller's cancellation or after 10
    // seconds, whichever comes first.
    auto timeout = CancellationSource::Linked({token});
    timeout.CancelAfter(LevelImporterFactory::DOWNLOAD_TIMEOUT_MS);
    try {
        const HttpRequest request{.url = GameRequestController::Instance().GetFullStaticUrl(fileName)};
        HttpResponse response = co_await HttpClient::Instance().SendAsync(request, timeout.Token());
        if (response.IsSuccess())
            co_return std::move(response.body);
    } catch (const CancelledError&) {
        // The timeout and the caller's cancellation arrive as the same exception. Only the
        // caller's is passed on; a timeout falls through to the empty result, so the shipped index
        // still gets its turn.
        token.ThrowIfCancelled();
    }
    co_return std::nullopt;
}

/// The sea battle shows its pages one after another, so a ship without looks on a later page would stop the round
/// halfway.
void CheckEveryShipCanBeDrawn(const match3::Level& level) {
    using SeaBattleLevelMech = match3::BlockLevelMech<match3::SeaBattleBlock>;
    // A level without this mech has no ships to check and passes.
    const auto* seaBattle = level.FindMech<SeaBattleLevelMech>(match3::MechId::SEA_BATTLE);
    if (!seaBattle)
        return;
    const auto& pages = seaBattle->block.pages;
    for (size_t page = 0; page < pages.size(); ++page)
        for (size_t ship = 0; ship < pages[page].size(); ++ship)
            if (!ShipView::CanDraw(pages[page][ship].type))
                throw std::invalid_argument(
                    fmt::format("unsupported view ship type in seaBattle mech! Page {}, ship {} has the type {}",
                                page + 1, ship + 1, static_cast<int>(pages[page][ship].type)));
}

std::shared_ptr<match3::Level> Import(const std::string& json, const std::string& fileName) {
    try {
        const auto level = std::make_shared<match3::Level>();
        level->Import(*match3::LevelImporterFactory::CreateImporterFromJsonText(json, fileName));
        CheckEveryShipCanBeDrawn(*level);
        return level;
    } catch (const std::exception& error) {
        // Every standard exception becomes a LevelFileError, but the whole text is logged only
        // when it was not valid JSON.
        const auto* engineError = dynamic_cast<const match3::M3Exception*>(&error);
        if (engineError && engineError->Code() == match3::LevelImportErrorCode::INVALID_JSON)
            Debug::LogError("FAULT JSON: " + json);
        throw LevelFileError(fmt::format("{}: {}", fileName, error.what()));
    }
}

std::shared_ptr<match3::Level> ImportOrDelete(const std::string& json, const std::string& fileName,
                                              const fs::path& cachePath) {
    // Runs when Import throws, so the broken file is gone and the next request can download it
    // again. The present request still fails.
    ScopeGuard deleteFile([&] { fs::remove(cachePath); });
    auto level = Import(json, fileName);
    deleteFile.Dismiss();
    return level;
}

} // namespace

Task<std::shared_ptr<match3::Level>> LevelImporterFactory::LoadLevelAsync(std::string fileName, int levelOrder,
                                                                          CancellationToken token) {
    if (!IsSafeFileName(fileName))
        throw LevelFileError(fmt::format("Invalid level file name: '{}'", fileName));
    co_await NextFrame(token);

    if (const auto json = TryLoadShippedText(fileName))
        co_return Import(*json, fileName);

    const fs::path cachePath = Folders::Instance().persistent / "Levels" / fileName;
    // An empty cached file counts as missing, so a download can replace it.
    if (const auto json = ReadFile(cachePath); json && !json->empty())
        co_return ImportOrDelete(*json, fileName, cachePath);

    if (const auto json = co_await TryLoadJsonFromServerAsync(fileName, token)) {
        const auto level = Import(*json, fileName);
        // The file name may contain folders of its own, so the parent is created before saving.
        storage::UniversalFile::CreateDirectory(cachePath.parent_path());
        storage::UniversalFile::Save(cachePath, *json);
        co_return level;
    }

    // The text may come from a differently named file, but errors still name the one that was
    // asked for.
    if (const auto json = TryLoadJsonUsingLevelOrder(levelOrder))
        co_return Import(*json, fileName);
    throw LevelFileError(fmt::format("Failed to load json for file={}, order={}", fileName, levelOrder));
}

std::optional<std::string> LevelImporterFactory::TryLoadJsonUsingLevelOrder(int levelOrder) {
    using assets::LevelsCacheInfo;
    // A missing index is not remembered, so the next call looks for it again.
    if (!_levelsCache) {
        const auto text = TryLoadShippedText(LevelsCacheInfo::FILE_NAME);
        if (!text)
            return std::nullopt;
        _levelsCache = JsonMapper::Parse<LevelsCacheInfo>(*text);
        _levelsCache->Init();
    }
    const auto entry = std::ranges::find(_levelsCache->levels, levelOrder, &LevelsCacheInfo::LevelInfo::level);
    // An entry whose file is not shipped gives the same empty result as no entry.
    return entry == _levelsCache->levels.end() ? std::nullopt : TryLoadShippedText(entry->fileName);
}

} // namespace tallowby::game
